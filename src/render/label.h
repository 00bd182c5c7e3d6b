#pragma once
// A 3D text label drawn from the signed-distance glyph atlas. Sizes follow the usual 3D-text
// convention: the text is laid out in pixels at `font_size` and each pixel is `pixel_size`
// world units; `outline` is in the same pixels.
#include <glm/glm.hpp>
#include <string>

namespace tevra::render {

// How a label meets the camera and the other labels; every rule is off by default, so a
// label draws as it is laid out. Sizes are in pixels of the output, distances in world units.
struct LabelFit {
    // Where two ranked labels of different groups would overlap on screen, the lower rank
    // (then the farther one) moves a little up or gives way. 0: never ranked.
    int rank = 0;
    long long group = 0;  // labels of one group are stacked by their owner: never compared
    // Limits of the font size on screen; between them the size follows the distance.
    float min_px = 0.0f, max_px = 0.0f;
    // Height above the stack's base (the node's y minus this), which grows and shrinks with
    // the label so a stack keeps its gaps at any size.
    float lift = 0.0f;
    // Fades out between these distances from the camera (fade_to 0: never).
    float fade_from = 0.0f, fade_to = 0.0f;
    // Beyond this distance, one of many labels of its kind in view is a small dot (0: never).
    int kind = 0;  // 1 to MAX_KINDS - 1
    float dot_from = 0.0f;
    // How much fog and night dim it, as they dim the world under it (0 none, 1 fully).
    float dim = 0.0f;
    // With empty text: a mesh of this size (world units) holds its place among the ranked
    // labels without being drawn (a coin between the texts).
    glm::vec2 spot{0.0f};
    static constexpr int MAX_KINDS = 16;
};

struct Label {
    std::string text;  // UTF-8; '\n' breaks lines; lines are centred
    float font_size = 32.0f;
    float pixel_size = 0.01f;
    glm::vec4 colour{1.0f};  // sRGB
    float outline = 0.0f;
    glm::vec4 outline_colour{0, 0, 0, 1};
    bool billboard = false;  // faces the camera; otherwise faces the node's +z
    bool shaded = false;     // lit by the sun and ambient light
    bool no_depth_test = false;
    bool double_sided = true;
    bool bold = false;
    int priority = 0;  // higher draws later (on top)
    float opacity = 1.0f;
    LabelFit fit;
};

// What a view asks of all its labels at once (walk mode: only the nearby ones, smaller).
struct LabelView {
    float reach = 0.0f;      // labels beyond this distance are faded out (0: no limit)
    float max_scale = 1.0f;  // of each label's largest size on screen
    int many = 12;           // labels of one kind in view, past their dot distance, that make dots
};

}  // namespace tevra::render
