#pragma once
// The web build's stand-in for libepoxy: the browser's WebGL 2 is OpenGL ES 3.0, whose entry
// points Emscripten links directly, so the renderer and the HUD keep their one GL include.
#include <GLES3/gl3.h>

// Extension names, after the core header that defines what they build on.
#include <GLES2/gl2ext.h>

static inline bool epoxy_is_desktop_gl(void) {
    return false;
}
static inline int epoxy_gl_version(void) {
    return 30;
}
static inline bool epoxy_has_gl_extension(const char*) {
    return false;
}
