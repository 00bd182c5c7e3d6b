// 3D text: glyph quads laid out in pixels, placed in the label's frame (or facing the camera).
in vec3 a_pos;   // x, y in pixels at the font size
in vec2 a_uv;
uniform mat4 u_view_proj;
uniform vec3 u_origin;
uniform vec3 u_axis_x;  // world vector of one pixel to the right
uniform vec3 u_axis_y;  // world vector of one pixel up
out vec2 v_uv;
void main() {
    v_uv = a_uv;
    vec3 w = u_origin + u_axis_x * a_pos.x + u_axis_y * a_pos.y;
    gl_Position = u_view_proj * vec4(w, 1.0);
}
