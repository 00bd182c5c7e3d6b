// 3D text from the signed-distance atlas: fill, outline and a smooth edge at any size.
in vec2 v_uv;
uniform sampler2D u_atlas;
uniform vec4 u_colour;          // sRGB, opacity in alpha
uniform vec4 u_outline_colour;
uniform float u_outline;        // in atlas pixels
uniform float u_spread;         // distance range of the atlas in pixels
uniform float u_shade;          // light factor for shaded labels, 1 for unshaded
out vec4 frag_colour;
void main() {
    float d = (texture(u_atlas, v_uv).a - 0.5) * 2.0 * u_spread;  // > 0 inside
    float w = max(fwidth(d) * 0.7, 0.05);
    float fill = smoothstep(-w, w, d);
    float shape = u_outline > 0.0 ? smoothstep(-w, w, d + u_outline) : fill;
    vec4 c = mix(u_outline_colour, u_colour, fill);
    float a = shape * c.a;
    if (a <= 0.004) discard;
    frag_colour = vec4(c.rgb * u_shade, a);
}
