#include "render/environment.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace tevra::render {

glm::vec3 Sun::direction() const {
    glm::mat4 r = glm::rotate(glm::mat4(1.0f), glm::radians(yaw_deg), glm::vec3(0, 1, 0));
    r = glm::rotate(r, glm::radians(pitch_deg), glm::vec3(1, 0, 0));
    return glm::normalize(glm::vec3(r * glm::vec4(0, 0, -1, 0)));
}

Quality Quality::level(int q, bool mobile) {
    q = std::clamp(q, 0, 2);
    Quality out;
    out.shadows = q >= 1;
    out.shadow_blur = q == 2 ? 1.5f : 1.0f;
    out.shadow_splits = q == 2 ? 2 : 1;
    out.shadow_distance = q == 2 ? 160.0f : 110.0f;
    out.resolution_scale = q == 0 ? 0.6f : (q == 1 && mobile ? 0.75f : 1.0f);
    out.msaa = q == 2 ? 2 : 0;
    out.edge_aa = q == 2;
    // Where the shading is dear (shadows, and a software rasteriser's multisampling) the
    // depth drawn first pays for itself in a dense city; on the low level it costs more.
    out.depth_prepass = q == 2;
    out.glow = q == 2;
    // On the low level the occlusion pass costs a quarter of the frame on a software
    // renderer, for a shade the low resolution mostly blurs away.
    out.ssao = q >= 1;
    return out;
}

}  // namespace tevra::render
