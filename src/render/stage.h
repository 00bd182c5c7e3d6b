#pragma once
// A self-contained little world (scene, camera, environment, sun, viewport) that can be
// stepped and shot into a picture: off-screen pictures, thumbnails, tests and benchmarks.
#include "render/renderer.h"
#include "render/texture_image.h"

namespace tevra::render {

struct Stage {
    Scene scene;
    Camera camera;
    Environment env;
    Sun sun;
    Viewport viewport;

    // Advances the scene by `frames` steps of `dt` and draws each into an off-screen target of
    // width x height; returns the last picture (empty when the target could not be made).
    Image shoot(Renderer& r, int width, int height, int frames = 1, float dt = 1.0f / 60.0f);
};

// The renderer's showcase: lit, shadowed vertex-coloured shapes on a ground, an emissive part
// that glows, fog, the sky with the sun disc, an outlined 3D label, rain and a translucent box.
void build_showcase(Stage& stage);

}  // namespace tevra::render
