// Standard vertex shader: node transform times the per-instance transform (identity for a
// single draw); vertex and instance colours go on to the fragment shader.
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
uniform vec2 u_uv_scale;

out vec3 v_world;
out vec3 v_normal;
out vec4 v_colour;
out vec2 v_uv;
out vec4 v_inst;
// The vertex in the mesh's own space, for custom surface shaders that pattern a shape.
out vec3 v_local;
out vec3 v_local_normal;
// The depth pre-pass and the main pass must put a vertex at the very same depth.
invariant gl_Position;

void main() {
    mat4 m = u_model * mat4(a_inst0, a_inst1, a_inst2, a_inst3);
    vec4 w = m * vec4(a_pos, 1.0);
    v_world = w.xyz;
    // The cofactors point normals as the inverse transpose does (the fragment stage
    // normalises), without a per-vertex inverse; the sign keeps mirrored copies right.
    mat3 r = mat3(m);
    mat3 cof = mat3(cross(r[1], r[2]), cross(r[2], r[0]), cross(r[0], r[1]));
    v_normal = cof * a_normal * sign(dot(r[0], cof[0]));
    v_colour = a_colour;
    v_inst = a_inst_colour;
    v_uv = a_uv * u_uv_scale;
    v_local = a_pos;
    v_local_normal = a_normal;
    gl_Position = u_view_proj * w;
}
