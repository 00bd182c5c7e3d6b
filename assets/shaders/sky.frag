// Procedural sky dome: gradient from the top over the horizon to the ground, and the sun
// disc with a soft halo. Drawn behind everything.
in vec2 v_uv;
uniform mat4 u_inv_view_proj;
uniform vec3 u_sun_disc_colour;  // linear, times energy
uniform float u_sun_cos_min;
uniform float u_sun_cos_max;
uniform int u_fog_sky;
out vec4 frag_colour;

void main() {
    vec4 a = u_inv_view_proj * vec4(v_uv * 2.0 - 1.0, -1.0, 1.0);
    vec4 b = u_inv_view_proj * vec4(v_uv * 2.0 - 1.0, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    vec3 col = tevra_sky_colour(dir);
    float c = dot(dir, u_sun_dir);
    if (c > u_sun_cos_max) {
        float halo = (c - u_sun_cos_max) / max(1e-4, u_sun_cos_min - u_sun_cos_max);
        halo = clamp(halo, 0.0, 1.0);
        col += u_sun_disc_colour * pow(halo, 6.0) * 0.6;
        if (c > u_sun_cos_min) col += u_sun_disc_colour * 6.0;
    }
    if (u_fog_sky != 0) col = mix(col, u_fog_colour, 0.5);
    frag_colour = vec4(col, 1.0);
}
