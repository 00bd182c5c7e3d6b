// Composite: HDR colour times blurred ambient occlusion plus glow, then filmic tone mapping
// with a white point, brightness/contrast/saturation, and sRGB encoding. Alpha passes through
// so transparent backgrounds survive. TEVRA_AO, TEVRA_GLOW and TEVRA_EDGE_AA (smoothing of
// edges in place of multisampling) select the variant.
in vec2 v_uv;
uniform sampler2D u_colour;
uniform sampler2D u_ao;
uniform sampler2D u_glow;
uniform float u_glow_intensity;
uniform vec2 u_texel;  // of the occlusion target
uniform vec2 u_pixel;  // of the colour target
uniform int u_filmic;
uniform float u_exposure;
uniform float u_white;
uniform int u_adjust;
uniform vec3 u_bcs;  // brightness, contrast, saturation
out vec4 frag_colour;

vec3 filmic(vec3 x) {
    const float A = 0.15, B = 0.50, C = 0.10, D = 0.20, E = 0.02, F = 0.30;
    return ((x * (A * x + C * B) + D * E) / (x * (A * x + B) + D * F)) - E / F;
}

#if TEVRA_EDGE_AA
// Brightness as the eye sees it after a rough tone map, so a bright sky beside a dark wall
// counts as the edge the picture will show.
float edge_luma(vec3 c) {
    return dot(c / (1.0 + c), vec3(0.299, 0.587, 0.114));
}

// The colour smoothed along an edge through this pixel: the diagonal neighbours give the
// edge's direction, and two or four taps along it blend the stair steps away. Flat areas
// give no direction and keep their own colour.
vec4 smoothed_colour() {
    vec4 m = texture(u_colour, v_uv);
    float nw = edge_luma(texture(u_colour, v_uv + u_pixel * vec2(-1.0, -1.0)).rgb);
    float ne = edge_luma(texture(u_colour, v_uv + u_pixel * vec2(1.0, -1.0)).rgb);
    float sw = edge_luma(texture(u_colour, v_uv + u_pixel * vec2(-1.0, 1.0)).rgb);
    float se = edge_luma(texture(u_colour, v_uv + u_pixel * vec2(1.0, 1.0)).rgb);
    float lm = edge_luma(m.rgb);
    float lo = min(lm, min(min(nw, ne), min(sw, se)));
    float hi = max(lm, max(max(nw, ne), max(sw, se)));
    // Shading and texture inside a face stay sharp: only a step the eye reads as an edge.
    if (hi - lo < max(0.04, hi * 0.125)) return m;
    vec2 dir = vec2((sw + se) - (nw + ne), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * (0.25 / 8.0), 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), vec2(-2.0), vec2(2.0)) * u_pixel;
    vec4 a = 0.5 * (texture(u_colour, v_uv - dir * (1.0 / 6.0)) +
                    texture(u_colour, v_uv + dir * (1.0 / 6.0)));
    vec4 b = 0.5 * a + 0.25 * (texture(u_colour, v_uv - dir * 0.5) +
                               texture(u_colour, v_uv + dir * 0.5));
    float lb = edge_luma(b.rgb);
    return lb < lo || lb > hi ? a : b;
}
#endif

void main() {
#if TEVRA_EDGE_AA
    vec4 src = smoothed_colour();
#else
    vec4 src = texture(u_colour, v_uv);
#endif
    vec3 c = src.rgb;
    // Edges over a transparent background come out premultiplied: undo that for straight alpha.
    if (src.a > 0.0 && src.a < 1.0) c /= src.a;
#if TEVRA_AO
    // The occlusion target is half size: four bilinear taps make a soft 4x4 blur.
    float ao = texture(u_ao, v_uv + u_texel * vec2(-1.0, -1.0)).r;
    ao += texture(u_ao, v_uv + u_texel * vec2(1.0, -1.0)).r;
    ao += texture(u_ao, v_uv + u_texel * vec2(-1.0, 1.0)).r;
    ao += texture(u_ao, v_uv + u_texel * vec2(1.0, 1.0)).r;
    c *= ao * 0.25;
#endif
#if TEVRA_GLOW
    c += texture(u_glow, v_uv).rgb * u_glow_intensity;
#endif
    c *= u_exposure;
    if (u_filmic != 0) {
        c = filmic(c * 2.0) / filmic(vec3(u_white)).x;
    }
    c = clamp(c, 0.0, 1.0);
    c = mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));
    if (u_adjust != 0) {
        c *= u_bcs.x;
        c = mix(vec3(0.5), c, u_bcs.y);
        c = mix(vec3(dot(c, vec3(0.299, 0.587, 0.114))), c, u_bcs.z);
    }
    frag_colour = vec4(clamp(c, 0.0, 1.0), src.a);
}
