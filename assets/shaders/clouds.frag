// The cloud layer: the same pattern that shades the ground, drawn at its height. Clouds
// close to the camera thin out so the city under them stays in sight when zoomed in.
in vec3 v_world;
in float v_pattern;

uniform float opacity;  // of the heart of a cloud

out vec4 frag_colour;

void main() {
    // The edge is drawn per pixel from the blended pattern, so the puffs stay round.
    float d = tevra_cloud_thickness(v_pattern);
    float dist = distance(v_world, u_camera_pos);
    float a = d * opacity * smoothstep(12.0, 34.0, dist) * (1.0 - smoothstep(150.0, 190.0, dist));
    if (a < 0.01) discard;
    // Sunlit white tops; thick storm clouds turn slate grey.
    vec3 base = mix(vec3(0.95), vec3(0.3, 0.33, 0.38), u_cloud_dark * d);
    // A lightning flash lights them up, but never to a glare over the whole picture.
    vec3 sun = min(u_sun_colour, vec3(0.9));
    vec3 lit = sun * (0.35 + 0.65 * max(u_sun_dir.y, 0.0)) + tevra_ambient(vec3(0.0, 1.0, 0.0));
    // Puffed up in their hearts: the thick middle catches more light than the thin rims.
    lit *= 0.8 + 0.3 * d;
    frag_colour = vec4(tevra_fog(base * lit, v_world), a);
}
