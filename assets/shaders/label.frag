// 3D text from the signed-distance atlas: fill, outline and a smooth edge at any size.
in vec2 v_uv;
in vec4 v_colour;
in vec4 v_outline_colour;
in vec2 v_label;  // outline width in atlas pixels, light factor
uniform sampler2D u_atlas;
uniform float u_spread;  // distance range of the atlas in pixels
out vec4 frag_colour;
void main() {
    float d = (texture(u_atlas, v_uv).a - 0.5) * 2.0 * u_spread;  // > 0 inside
    float w = max(fwidth(d) * 0.7, 0.05);
    float fill = smoothstep(-w, w, d);
    float shape = v_label.x > 0.0 ? smoothstep(-w, w, d + v_label.x) : fill;
    vec4 c = mix(v_outline_colour, v_colour, fill);
    float a = shape * c.a;
    if (a <= 0.004) discard;
    frag_colour = vec4(c.rgb * v_label.y, a);
}
