// The cloud layer's grid: the smooth pattern is worked out at its corners and blended
// across, so the wide sheet costs next to nothing per pixel.
in vec3 a_pos;

uniform mat4 u_model;
uniform mat4 u_view_proj;

out vec3 v_world;
out float v_pattern;

void main() {
    vec4 w = u_model * vec4(a_pos, 1.0);
    v_world = w.xyz;
    v_pattern = tevra_cloud_pattern(w.xz);
    gl_Position = u_view_proj * w;
}
