// 3D text from the signed-distance atlas with a smooth edge at any size. An outline is the
// same glyph grown by its width and drawn first in the outline colour.
in vec2 v_uv;
in vec4 v_colour;
in vec2 v_label;  // growth in atlas pixels, light factor
uniform sampler2D u_atlas;
uniform float u_spread;  // distance range of the atlas in pixels
out vec4 frag_colour;
void main() {
    float d = (texture(u_atlas, v_uv).a - 0.5) * 2.0 * u_spread + v_label.x;  // > 0 inside
    float w = max(fwidth(d) * 0.7, 0.05);
    float a = smoothstep(-w, w, d) * v_colour.a;
    if (a <= 0.004) discard;
    frag_colour = vec4(v_colour.rgb * v_label.y, a);
}
