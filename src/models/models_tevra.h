#pragma once
// Pieces shared by the modernist landmark recipes.
#include "models/library.h"

namespace tevra::models::tevra_parts {

inline const glm::vec4 BRICK = rgb(0xb0583a);
inline const glm::vec4 DARK_OPENING = rgb(0x1c2326);
// Tile colours of the mosaics.
inline const glm::vec4 GREEN_TILE = rgb(0x2f8f4e), YELLOW_TILE = rgb(0xf0c419),
                       RED_TILE = rgb(0xc8352f), BLUE_TILE = rgb(0x2f6fb8),
                       WHITE_TILE = rgb(0xf7f4ec);

// An arched opening on a front wall at z: a dark door w wide and h high with a round top.
void arch_door(ModelKit& k, Node& p, const glm::vec3& base, float w, float h,
               const glm::vec4& c = DARK_OPENING);
// A band of mosaic wrapped round a w x d block at height y.
void band(ModelKit& k, Node& p, float w, float d, float y, float h, const MaterialPtr& m,
          const glm::vec3& centre = {});
// A cylinder lying along z (its round face looking at the street).
Node* disc(ModelKit& k, Node& p, float r, float depth, const glm::vec3& centre, const glm::vec4& c,
           int segs = 14);

}  // namespace tevra::models::tevra_parts

namespace tevra::models {

void casa_calvet(ModelKit& k, Node& root, float w, float d);
void cripta_guell(ModelKit& k, Node& root, float w, float d);
void casa_botines(ModelKit& k, Node& root, float w, float d);
void el_capricho(ModelKit& k, Node& root, float w, float d);
void pavellons_guell(ModelKit& k, Node& root, float w, float d);

}  // namespace tevra::models
