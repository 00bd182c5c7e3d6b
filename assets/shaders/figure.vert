// Cars and pedestrians, drawn instanced. Each vertex's colour alpha tags its part (8 rigid,
// 7 wheel, 6 and 5 the two legs, 4 and 3 the two hands, 2 a lamp); wheels turn and limbs swing
// about the x axis through a pivot (y, z) carried in the uv. The instance's data (its colour
// slot) holds the wheel turn or walking phase in x and the stride (0 to 1) in y. Rigid parts
// carry (roughness, metalness) in the uv, lamps (roughness, emission energy).
in vec3 a_pos;
in vec3 a_normal;
in vec4 a_colour;
in vec2 a_uv;
in vec4 a_inst0;
in vec4 a_inst1;
in vec4 a_inst2;
in vec4 a_inst3;
in vec4 a_inst_colour;

uniform mat4 u_model;
uniform mat4 u_view_proj;

out vec3 v_world;
out vec3 v_normal;
out vec4 v_colour;
out vec3 v_surface;  // roughness, metalness, emission energy

void main() {
    int part = int(a_colour.a * 8.0 + 0.5);
    float swing = sin(a_inst_colour.x) * a_inst_colour.y;
    float angle = 0.0;
    if (part == 7) angle = a_inst_colour.x;
    else if (part == 6) angle = 0.7 * swing;
    else if (part == 5) angle = -0.7 * swing;
    else if (part == 4) angle = -0.6 * swing;
    else if (part == 3) angle = 0.6 * swing;
    vec3 p = a_pos;
    vec3 n = a_normal;
    if (part >= 3 && part <= 7) {
        float c = cos(angle);
        float s = sin(angle);
        mat2 r = mat2(c, s, -s, c);
        p.yz = a_uv + r * (p.yz - a_uv);
        n.yz = r * n.yz;
        v_surface = vec3(0.9, 0.0, 0.0);
    } else if (part == 2) {
        v_surface = vec3(a_uv.x, 0.0, a_uv.y);
    } else {
        v_surface = vec3(a_uv, 0.0);
    }
    mat4 m = u_model * mat4(a_inst0, a_inst1, a_inst2, a_inst3);
    vec4 w = m * vec4(p, 1.0);
    v_world = w.xyz;
    v_normal = mat3(m) * n;  // figures are only turned and scaled evenly
    v_colour = vec4(a_colour.rgb, 1.0);
    gl_Position = u_view_proj * w;
}
