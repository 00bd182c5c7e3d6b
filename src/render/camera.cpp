/*
 * Builds the view and projection matrices from the camera's fields; ray inverts their product, so
 * it follows the same image offsets as the picture.
 */
#include "render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

namespace tevra::render {

void Camera::look_at(const glm::vec3& target, const glm::vec3& up_dir) {
    glm::vec3 f = target - position;
    if (glm::length(f) < 1e-6f) return;
    f = glm::normalize(f);
    // Looking straight down with the default up leaves no defined right axis, so -z stands in once
    // the two are within about 2.6 degrees.
    glm::vec3 u =
        std::abs(glm::dot(f, glm::normalize(up_dir))) > 0.999f ? glm::vec3(0, 0, -1) : up_dir;
    rotation = glm::quatLookAt(f, u);
}

glm::mat4 Camera::view() const {
    glm::mat4 v =
        glm::mat4_cast(glm::conjugate(rotation)) * glm::translate(glm::mat4(1.0f), -position);
    return glm::translate(glm::mat4(1.0f), glm::vec3(-h_offset, -v_offset, 0.0f)) * v;
}

glm::mat4 Camera::projection(float aspect) const {
    return glm::perspective(glm::radians(fov_y_deg), aspect, near, far);
}

void Camera::ray(const glm::vec2& uv, float aspect, glm::vec3& origin, glm::vec3& dir) const {
    glm::mat4 inv = glm::inverse(projection(aspect) * view());
    // Picture y runs down and clip y up: uv (0.5, 0) becomes (0, 1), the top centre.
    glm::vec2 ndc(uv.x * 2.0f - 1.0f, 1.0f - uv.y * 2.0f);
    glm::vec4 a = inv * glm::vec4(ndc, -1.0f, 1.0f), b = inv * glm::vec4(ndc, 1.0f, 1.0f);
    origin = glm::vec3(a) / a.w;
    dir = glm::normalize(glm::vec3(b) / b.w - origin);
}

}  // namespace tevra::render
