#pragma once
// Walk mode's blind spot: what stands within a radius of the eye (horizontally) is not drawn,
// so nothing fills the picture from inside the walker's head. Shared by traffic and boats.
#include <glm/glm.hpp>
#include <optional>

namespace tevra::world {

class NearEye {
  public:
    void hide_near(const glm::vec3& eye, float radius) { eye_ = eye, radius_ = radius; }
    void show_all() { eye_.reset(); }
    // Whether something drawn at p is shown.
    bool shows(const glm::vec3& p) const {
        return !eye_ || glm::length(glm::vec2(p.x - eye_->x, p.z - eye_->z)) > radius_;
    }

  private:
    std::optional<glm::vec3> eye_;
    float radius_ = 0.0f;
};

}  // namespace tevra::world
