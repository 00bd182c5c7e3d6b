// Screen-space ambient occlusion from the depth buffer: eight samples in a view-space disc
// around each point, compared against the depth they land on.
in vec2 v_uv;
uniform sampler2D u_depth;
uniform mat4 u_proj;
uniform float u_radius;
uniform float u_intensity;
out vec4 frag_colour;

// View-space position from the depth buffer, with the projection's own terms.
vec3 view_pos(vec2 uv) {
    float d = texture(u_depth, uv).r;
    float z = -u_proj[3][2] / (d * 2.0 - 1.0 + u_proj[2][2]);
    vec2 xy = (uv * 2.0 - 1.0) * -z / vec2(u_proj[0][0], u_proj[1][1]);
    return vec3(xy, z);
}

void main() {
    float d = texture(u_depth, v_uv).r;
    if (d >= 1.0) {
        frag_colour = vec4(1.0);
        return;
    }
    vec3 p = view_pos(v_uv);
    vec3 n = normalize(cross(dFdx(p), dFdy(p)));
    // A 4x4 tile of pattern rotations, which the 4x4 blur of the composite averages away.
    vec2 cell = mod(floor(gl_FragCoord.xy), 4.0);
    float ang = (cell.x * 4.0 + mod(cell.y * 5.0 + cell.x, 4.0)) / 16.0 * 6.2831;
    float occ = 0.0;
    for (int i = 0; i < 8; ++i) {
        float fi = float(i);
        float a = ang + fi * 2.39996;
        float r = u_radius * (0.25 + 0.75 * fract(fi * 0.618 + 0.3));
        vec3 t = normalize(cross(n, abs(n.y) < 0.9 ? vec3(0, 1, 0) : vec3(1, 0, 0)));
        vec3 bt = cross(n, t);
        vec3 s = p + (t * cos(a) + bt * sin(a)) * r * 0.8 + n * r * 0.5;
        vec4 q = u_proj * vec4(s, 1.0);
        vec2 suv = q.xy / q.w * 0.5 + 0.5;
        if (suv.x < 0.0 || suv.x > 1.0 || suv.y < 0.0 || suv.y > 1.0) continue;
        float scene_z = view_pos(suv).z;
        float range = smoothstep(0.0, 1.0, u_radius / max(1e-3, abs(p.z - scene_z)));
        // The margin grows with distance, as the depth buffer loses precision.
        occ += (scene_z >= s.z + 0.02 + 0.004 * -p.z ? 1.0 : 0.0) * range;
    }
    float ao = clamp(1.0 - occ / 8.0 * u_intensity * 0.6, 0.0, 1.0);
    frag_colour = vec4(ao, ao, ao, 1.0);
}
