#pragma once
// A 3D text label drawn from the signed-distance glyph atlas. Sizes follow the usual 3D-text
// convention: the text is laid out in pixels at `font_size` and each pixel is `pixel_size`
// world units; `outline` is in the same pixels.
#include <glm/glm.hpp>
#include <string>

namespace tevra::render {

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
};

}  // namespace tevra::render
