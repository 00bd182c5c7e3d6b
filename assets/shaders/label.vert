// 3D text: glyph corners already placed in the world, with each label's colour and sizes.
in vec3 a_pos;  // world position
in vec2 a_uv;
in vec4 a_colour;  // sRGB, opacity in alpha
in vec2 a_label;   // growth of the glyph shape in atlas pixels, light factor (1 when unshaded)
uniform mat4 u_view_proj;
out vec2 v_uv;
out vec4 v_colour;
out vec2 v_label;
void main() {
    v_uv = a_uv;
    v_colour = a_colour;
    v_label = a_label;
    gl_Position = u_view_proj * vec4(a_pos, 1.0);
}
