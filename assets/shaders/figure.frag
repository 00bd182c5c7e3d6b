// Cars and pedestrians: vertex colours lit like the standard material, with the roughness,
// metalness and lamp glow the vertex stage hands on per part.
in vec3 v_world;
in vec3 v_normal;
in vec4 v_colour;
in vec3 v_surface;

uniform int u_fog_on;

out vec4 frag_colour;

void main() {
    vec3 albedo = tevra_to_linear(v_colour.rgb);
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 col = tevra_light(albedo, n, v_world, v_surface.x, v_surface.y) + albedo * v_surface.z;
    if (u_fog_on != 0) col = tevra_fog(col, v_world);
    frag_colour = vec4(col, 1.0);
}
