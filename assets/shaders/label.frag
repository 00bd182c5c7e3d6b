// 3D text from the signed-distance atlas with a smooth edge at any size. An outline is the
// same glyph grown by its width and drawn first in the outline colour. Nothing is drawn
// under the HUD's panels (rounded rectangles in target pixels), which lie over the world.
in vec2 v_uv;
in vec4 v_colour;
in vec2 v_label;  // growth in atlas pixels, light factor
uniform sampler2D u_atlas;
uniform float u_spread;  // distance range of the atlas in pixels
uniform int u_covers;
uniform vec4 u_cover[32];  // min x, min y, max x, max y
uniform float u_cover_round[32];
out vec4 frag_colour;

bool covered(vec2 p) {
    for (int i = 0; i < u_covers; ++i) {
        vec4 c = u_cover[i];
        float r = min(u_cover_round[i], 0.5 * min(c.z - c.x, c.w - c.y));
        vec2 q = abs(p - 0.5 * (c.xy + c.zw)) - 0.5 * (c.zw - c.xy) + r;
        if (length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r < 0.0) return true;
    }
    return false;
}

void main() {
    float d = (texture(u_atlas, v_uv).a - 0.5) * 2.0 * u_spread + v_label.x;  // > 0 inside
    float w = max(fwidth(d) * 0.7, 0.05);  // derivatives before any discard
    float a = smoothstep(-w, w, d) * v_colour.a;
    if (a <= 0.004 || covered(gl_FragCoord.xy)) discard;
    frag_colour = vec4(v_colour.rgb * v_label.y, a);
}
