// The sea around the island: turquoise shallows that deepen to blue away from the beach, a
// band of foam washing against the sand, rolling swell and ripples that mirror the sky.
in vec3 v_world;
in vec3 v_normal;

uniform vec2 island_center;  // x, z
uniform float island_half;   // half width of the island plus its beach
uniform float night;         // 0 by day, 1 at full night

out vec4 frag_colour;

void main() {
    vec2 p = v_world.xz;
    // Distance outside the island's square, rounded at the corners.
    vec2 q = abs(p - island_center) - vec2(island_half - 6.0);
    float shore = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - 6.0;

    vec2 d1 = normalize(vec2(1.0, 0.3)), d2 = normalize(vec2(-0.35, 1.0)), d3 = normalize(vec2(0.7, -0.8));
    vec2 slope = d1 * cos(dot(p, d1) * 0.35 + u_time * 0.9) * 0.06 +
                 d2 * cos(dot(p, d2) * 0.9 + u_time * 1.4) * 0.05 +
                 d3 * cos(dot(p, d3) * 2.3 + u_time * 2.2) * 0.03;
    vec3 n = normalize(vec3(-slope.x, 1.0, -slope.y));

    float depth = clamp(shore / 45.0, 0.0, 1.0);
    vec3 shallow = tevra_to_linear(vec3(0.36, 0.84, 0.80));
    vec3 mid = tevra_to_linear(vec3(0.12, 0.62, 0.78));
    vec3 deep = tevra_to_linear(vec3(0.07, 0.33, 0.60));
    vec3 water = depth < 0.25 ? mix(shallow, mid, depth / 0.25) : mix(mid, deep, (depth - 0.25) / 0.75);
    // Water takes its colour from the daylight it scatters: at night the turquoise goes, and
    // the sea turns a deep ink blue a shade darker than the land.
    float grey = dot(water, vec3(0.2126, 0.7152, 0.0722));
    water = mix(water, grey * vec3(0.35, 0.5, 0.9), night * 0.8) * (1.0 - 0.6 * night);

    vec3 v = normalize(u_camera_pos - v_world);
    float fres = 0.04 + 0.5 * pow(1.0 - max(dot(n, v), 0.0), 5.0);
    // One shadow lookup serves the water and its foam: a software rasteriser pays for each.
    float sunlit = tevra_sunlit(v_world, n);
    vec3 col = tevra_light_in(water, n, v_world, 0.1, 0.0, sunlit);
    // A low orange sun (its blue nearly gone) turns the sea into a mirror of the glowing sky,
    // pink and gold, with a broad glitter; a white or blue sun leaves it alone.
    float warm = smoothstep(0.6, 0.9, 1.0 - u_sun_colour.b / max(u_sun_colour.r, 1e-4));
    vec3 mirrored = mix(tevra_sky_colour(reflect(-v, n)), u_sun_colour * vec3(0.8, 0.55, 0.6),
                        0.6 * warm);
    col = mix(col, mirrored, fres + 0.35 * warm);
    vec3 hv = normalize(u_sun_dir + v);
    float ndh = max(dot(n, hv), 0.0);
    col += u_sun_colour * (pow(ndh, 240.0) * 0.5 + pow(ndh, 30.0) * 0.3 * warm);

    // Foam: a band at the waterline and a second one rolling in and out.
    float wash = 0.5 + 0.5 * sin(u_time * 0.8 + dot(p, vec2(0.05, 0.07)));
    float foam = (1.0 - smoothstep(0.0, 1.2 + wash, shore)) +
                 0.5 * (1.0 - smoothstep(0.0, 0.5, abs(shore - 2.5 - 1.5 * wash)));
    foam *= 0.65 + 0.35 * sin(p.x * 1.7 + p.y * 1.3 + u_time);
    col = mix(col, tevra_light_in(vec3(0.95), vec3(0.0, 1.0, 0.0), v_world, 0.9, 0.0, sunlit),
              clamp(foam, 0.0, 1.0) * 0.8);
    frag_colour = vec4(tevra_fog(col, v_world), 1.0);
}
