// Scales the finished 3D picture up into the output.
in vec2 v_uv;
uniform sampler2D u_src;
out vec4 frag_colour;
void main() { frag_colour = texture(u_src, v_uv); }
