#pragma once
// A GL context without a visible window, for the pictures tool, tests and benchmarks. Tries
// SDL's off-screen video driver (Mesa's EGL, no display needed) and falls back to a hidden
// window on the regular driver (an X server or xvfb).
#include <memory>
#include <string>

namespace tevra::render {

class HeadlessContext {
  public:
    ~HeadlessContext();
    // OpenGL 3.3 core, or OpenGL ES 3.0 (what mobile and web builds get) to check that the
    // renderer keeps to the common subset.
    enum class Api { Desktop, Gles };
    // Nothing (and the reason in `error`) when no context can be made.
    static std::unique_ptr<HeadlessContext> create(std::string* error = nullptr,
                                                   Api api = Api::Desktop);
    void make_current();

  private:
    HeadlessContext() = default;
    void* window_ = nullptr;
    void* context_ = nullptr;
    bool quit_video_ = false;
};

}  // namespace tevra::render
