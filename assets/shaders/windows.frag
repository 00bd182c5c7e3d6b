// Window facade: floors of windows in whole columns on every side of a block, a windowless
// ground band, glass that mirrors the sky by day and lights up warmly, window by window, at
// night. The pattern follows each face's own uv, so baking a block elsewhere keeps it.
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec3 v_local_normal;

uniform vec3 wall_color;   // sRGB
uniform vec3 glass_color;  // sRGB
uniform vec3 half_size;
uniform float floor_h;
uniform vec2 col_w;  // column width on the faces along z, then along x
uniform float glassiness;
uniform float base_h;
uniform float night;

out vec4 frag_colour;

float hash21(vec2 p) {
    p = fract(p * vec2(123.34, 456.21));
    p += dot(p, p + 45.32);
    return fract(p.x * p.y);
}

void main() {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 ln = normalize(v_local_normal);
    vec3 wall = tevra_to_linear(wall_color);
    // Roof and underside (plain wall, a little darker), pane, or wall between the panes: they
    // differ only in what is lit, and a software rasteriser runs every branch, so the light is
    // worked out once for whichever it is.
    bool roof = abs(ln.y) > 0.5;
    bool along_x = abs(ln.z) >= abs(ln.x);
    float width = 2.0 * (along_x ? half_size.x : half_size.z);
    float cw = max(along_x ? col_w.y : col_w.x, 0.05);
    float height = 2.0 * half_size.y;
    float s = v_uv.x * width;
    float h = (1.0 - v_uv.y) * height;
    float fl = max(floor_h, 0.1);
    float rel = (h - base_h) / fl;
    float storey = floor(rel);
    vec2 f = vec2(fract(s / cw), fract(rel));
    // More glass means slimmer frames, up to a curtain wall.
    float mx = mix(0.2, 0.04, glassiness);
    float my0 = mix(0.24, 0.05, glassiness), my1 = mix(0.82, 0.97, glassiness);
    bool fits = h > base_h && (storey + 1.0) * fl + base_h <= height - 0.12 * fl;
    float inside = step(mx, f.x) * step(f.x, 1.0 - mx) * step(my0, f.y) * step(f.y, my1);
    // Cornice line under each floor keeps the facade from looking flat.
    float band = fits ? 1.0 - 0.1 * step(f.y, 0.05) : 1.0;
    if (h <= base_h) band = 0.86;
    bool pane = !roof && fits && inside > 0.5;
    vec2 cell = vec2(floor(s / cw), storey) + (along_x ? vec2(0.0) : vec2(71.0, 13.0)) +
                sign(ln.x + ln.z) * vec2(37.0, 5.0);
    float r = hash21(cell);
    float shade = 0.85 + 0.3 * r;
    vec3 glass = tevra_to_linear(glass_color);
    vec3 albedo = roof ? tevra_snow(wall * 0.82, n, v_world) : pane ? glass * shade * 0.7 : wall * band;
    vec3 col = tevra_light(albedo, n, v_world, roof ? 0.9 : pane ? 0.18 : 0.85, pane ? 0.1 : 0.0);
    if (pane) {
        vec3 v = normalize(u_camera_pos - v_world);
        vec3 sky = tevra_sky_colour(reflect(-v, n));
        float fres = 0.25 + 0.6 * pow(1.0 - max(dot(n, v), 0.0), 3.0);
        col = mix(col, sky, fres * (0.55 + 0.4 * glassiness));
        // The pane darkens towards its sill and catches a faint diagonal sheen.
        float py = (f.y - my0) / max(my1 - my0, 0.01);
        float px = (f.x - mx) / max(1.0 - 2.0 * mx, 0.01);
        float sheen = smoothstep(0.12, 0.0, abs(px - py * 0.8 - 0.15));
        col *= 0.8 + 0.3 * py;
        col += sky * sheen * 0.18 * (1.0 - night);
        // A frame of mullions: thin darker lines inside big panes.
        float mull = step(abs(f.x - 0.5), 0.012) * step(0.5, glassiness);
        col *= 1.0 - 0.35 * mull;
        // At night most windows light up, each its own warm shade; the rest stay dark.
        float lit = step(r, 0.68);
        vec3 warm = mix(vec3(1.0, 0.62, 0.26), vec3(1.0, 0.82, 0.55), hash21(cell + 7.0));
        float dim = 0.55 + 0.45 * f.y;  // a lamp's light falls off towards the sill
        col = mix(col, col * 0.35, night * (1.0 - lit));
        col += warm * lit * night * 1.7 * dim;
    }
    col = tevra_fog(col, v_world);
    frag_colour = vec4(col, 1.0);
}
