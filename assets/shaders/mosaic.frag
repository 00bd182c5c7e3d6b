// Broken-tile mosaic: irregular shards of four colours in cells of `cell` units, set in pale
// grout, each shard tilted a little so the sun glints off some of them.
in vec3 v_world;
in vec3 v_normal;
in vec3 v_local;
in vec3 v_local_normal;

uniform vec3 c1;  // sRGB tile colours
uniform vec3 c2;
uniform vec3 c3;
uniform vec3 c4;
uniform float cell;

out vec4 frag_colour;

vec2 hash22(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * vec3(0.1031, 0.1030, 0.0973));
    q += dot(q, q.yzx + 33.33);
    return fract((q.xx + q.yz) * q.zy);
}

void main() {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    // The shards lie in the plane the surface faces most.
    vec3 an = abs(v_local_normal);
    vec2 p = an.x > an.y && an.x > an.z ? v_local.zy : (an.y > an.z ? v_local.xz : v_local.xy);
    p /= max(cell, 0.01);
    vec2 g = floor(p);
    float d1 = 8.0, d2 = 8.0;
    vec2 id = g;
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            vec2 c = g + vec2(float(x), float(y));
            vec2 site = c + 0.15 + 0.7 * hash22(c);
            float d = distance(p, site);
            if (d < d1) {
                d2 = d1;
                d1 = d;
                id = c;
            } else if (d < d2) {
                d2 = d;
            }
        }
    }
    vec2 h = hash22(id + 17.0);
    float pick = h.x * 4.0;
    vec3 tile = pick < 1.0 ? c1 : pick < 2.0 ? c2 : pick < 3.0 ? c3 : c4;
    tile = tevra_to_linear(tile) * (0.85 + 0.3 * h.y);
    float grout = 1.0 - smoothstep(0.03, 0.09, d2 - d1);
    vec2 tilt = (hash22(id + 3.0) - 0.5) * 0.35;
    vec3 tn = normalize(n + vec3(tilt.x, 0.0, tilt.y) * (1.0 - grout));
    float sunlit = tevra_sunlit(v_world, n);  // one shadow lookup for tiles and grout
    vec3 col = mix(tevra_light_in(tile, tn, v_world, 0.28, 0.05, sunlit),
                   tevra_light_in(vec3(0.78, 0.75, 0.7), n, v_world, 0.95, 0.0, sunlit), grout);
    col = tevra_fog(col, v_world);
    frag_colour = vec4(col, 1.0);
}
