// Glow: tent-filtered upsampling added onto the next larger level.
in vec2 v_uv;
uniform sampler2D u_src;
uniform vec2 u_texel;
out vec4 frag_colour;

void main() {
    vec3 c = texture(u_src, v_uv).rgb * 4.0;
    c += texture(u_src, v_uv + u_texel * vec2(-1, 0)).rgb * 2.0;
    c += texture(u_src, v_uv + u_texel * vec2(1, 0)).rgb * 2.0;
    c += texture(u_src, v_uv + u_texel * vec2(0, -1)).rgb * 2.0;
    c += texture(u_src, v_uv + u_texel * vec2(0, 1)).rgb * 2.0;
    c += texture(u_src, v_uv + u_texel * vec2(-1, -1)).rgb;
    c += texture(u_src, v_uv + u_texel * vec2(1, -1)).rgb;
    c += texture(u_src, v_uv + u_texel * vec2(-1, 1)).rgb;
    c += texture(u_src, v_uv + u_texel * vec2(1, 1)).rgb;
    frag_colour = vec4(c / 16.0, 1.0);
}
