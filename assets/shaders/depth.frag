// Shadow map pass: depth only.
out vec4 frag_colour;
void main() { frag_colour = vec4(1.0); }
