#pragma once
// Included ahead of Dear ImGui's OpenGL3 backend: GL entry points come from libepoxy, as in
// the renderer. One build serves GL 3.3 core and GLES 3.0 contexts, so the backend must not
// reach for desktop-only state the HUD never uses: polygon mode (GLES has no such call at
// all) and primitive restart (an invalid enum on GLES 3.1 and later).
#include <epoxy/gl.h>
#undef GL_POLYGON_MODE
#undef GL_VERSION_3_1
