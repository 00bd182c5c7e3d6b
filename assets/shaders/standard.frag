// Standard material: albedo (times vertex colour and texture), roughness, metalness,
// emission, alpha, unshaded, fog.
in vec3 v_world;
in vec3 v_normal;
in vec4 v_colour;
in vec2 v_uv;
in vec4 v_inst;

uniform vec4 u_albedo;  // sRGB
uniform float u_roughness;
uniform float u_metalness;
uniform vec3 u_emission;  // linear, times energy
uniform int u_vertex_colour;
uniform int u_unshaded;
uniform int u_use_texture;
uniform int u_fog_on;
uniform sampler2D u_texture;

out vec4 frag_colour;

void main() {
    vec4 c = u_albedo;
    // Instance colours always tint; vertex colours only when the material asks.
    if (u_vertex_colour != 0) c *= v_colour;
    c *= v_inst;
    if (u_use_texture != 0) c *= texture(u_texture, v_uv);
    vec3 albedo = tevra_to_linear(c.rgb);
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 col = u_unshaded != 0
                   ? albedo
                   : tevra_light(tevra_snow(albedo, n, v_world), n, v_world, u_roughness, u_metalness);
    col += u_emission;
    if (u_fog_on != 0) col = tevra_fog(col, v_world);
    frag_colour = vec4(col, c.a);
}
