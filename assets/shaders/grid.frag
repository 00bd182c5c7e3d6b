// Tile grid over an unlocked chunk: thin soft lines along the 2-unit tiles, anti-aliased by
// their screen footprint so they stay crisp near and fade instead of shimmering far.
in vec3 v_world;
in vec3 v_normal;

out vec4 frag_colour;

void main() {
    vec2 cell = v_world.xz / 2.0;
    vec2 w = fwidth(cell);
    vec2 d = abs(fract(cell - 0.5) - 0.5) / max(w, vec2(1e-4));
    float line = 1.0 - min(min(d.x, d.y) / 1.2, 1.0);
    float fade = 1.0 - smoothstep(0.08, 0.4, max(w.x, w.y));
    float a = line * 0.45 * fade;
    if (a < 0.01) discard;
    frag_colour = vec4(tevra_to_linear(vec3(1.0, 1.0, 0.92)), a);
}
