#pragma once
// Private caches of the toolkit: the shared rounded-box meshes.
#include <map>
#include <string>

#include "models/models.h"

namespace tevra::models {

struct ModelKit::Impl {
    std::map<std::string, MeshPtr> rbox_meshes;  // keyed by size and roundness
};

// Geometry helpers shared by the primitives.
render::MeshData prism_data(float w, float h, float d, bool ridge_x);
render::MeshData rounded_box_data(const glm::vec3& size, float roundness);

}  // namespace tevra::models
