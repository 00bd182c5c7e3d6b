#pragma once
// Perspective camera. The image offsets shift the picture without moving the camera
// (used for camera shake).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tevra::render {

struct Camera {
    glm::vec3 position{0.0f, 10.0f, 10.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // looks along its -z
    float fov_y_deg = 60.0f;
    float near = 0.05f;
    float far = 2000.0f;
    float h_offset = 0.0f, v_offset = 0.0f;  // world units along the camera's right and up

    void look_at(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});
    glm::vec3 forward() const { return rotation * glm::vec3(0, 0, -1); }
    glm::vec3 right() const { return rotation * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation * glm::vec3(0, 1, 0); }
    glm::mat4 view() const;
    glm::mat4 projection(float aspect) const;
    // World-space ray through a point of the picture given in 0..1 (top left is 0, 0).
    void ray(const glm::vec2& uv, float aspect, glm::vec3& origin, glm::vec3& dir) const;
};

}  // namespace tevra::render
