// Glow: bright parts (and a little of everything for the bloom) blurred down a chain of
// half-size targets.
in vec2 v_uv;
uniform sampler2D u_src;
uniform vec2 u_texel;
uniform int u_first;
uniform float u_threshold;
uniform float u_bloom;
out vec4 frag_colour;

void main() {
    vec3 c = texture(u_src, v_uv + u_texel * vec2(-1, -1)).rgb;
    c += texture(u_src, v_uv + u_texel * vec2(1, -1)).rgb;
    c += texture(u_src, v_uv + u_texel * vec2(-1, 1)).rgb;
    c += texture(u_src, v_uv + u_texel * vec2(1, 1)).rgb;
    c *= 0.25;
    if (u_first != 0) c = max(c - vec3(u_threshold), vec3(0.0)) + c * u_bloom;
    frag_colour = vec4(min(c, vec3(64.0)), 1.0);
}
