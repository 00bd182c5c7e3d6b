# The web build: Emscripten (Debian's), with the libraries scripts/web-setup built from
# Debian's source packages into build/web-deps. Nothing here downloads: Emscripten's ports stay
# unused, and its cache is the one Debian ships.
set(TEVRA_WEB_DEPS ${CMAKE_SOURCE_DIR}/build/web-deps CACHE PATH "Output of scripts/web-setup")
set(TEVRA_WEB_SYSROOT ${TEVRA_WEB_DEPS}/sysroot)
if(NOT EXISTS ${TEVRA_WEB_SYSROOT}/lib/libSDL2.a OR NOT EXISTS ${TEVRA_WEB_SYSROOT}/lib/libcrypto.a)
  message(FATAL_ERROR "The web libraries are missing from ${TEVRA_WEB_DEPS}: run scripts/web-setup")
endif()

# Find the web libraries, never the desktop's.
list(APPEND CMAKE_FIND_ROOT_PATH ${TEVRA_WEB_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR} ${TEVRA_WEB_SYSROOT}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
set(glm_DIR ${TEVRA_WEB_SYSROOT}/lib/cmake/glm)
set(nlohmann_json_DIR ${TEVRA_WEB_SYSROOT}/lib/cmake/nlohmann_json)
set(TEVRA_IMGUI_BACKENDS ${TEVRA_WEB_SYSROOT}/share/imgui/backends)

# No fuzzers, tests or benchmarks in the browser; the desktop build runs those.
set(TEVRA_FUZZ_BRIEF OFF CACHE BOOL "" FORCE)
set(TEVRA_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(TEVRA_BUILD_BENCHMARKS OFF CACHE BOOL "" FORCE)

# The code catches library exceptions at its boundaries, so they must work here too.
add_compile_options(-fexceptions)
# emcc predefines the old `unix` macro, which takes the name from ordinary variables.
add_compile_options(-Uunix)
add_link_options(-fexceptions)

# WebGL 2 stands for the GL that libepoxy gives on the desktop.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)
target_include_directories(PkgConfig::EPOXY INTERFACE ${CMAKE_SOURCE_DIR}/src/platform/web/include)
target_link_options(PkgConfig::EPOXY INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
# Emscripten's own OpenAL over Web Audio.
add_library(PkgConfig::OPENAL INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::OPENAL INTERFACE -lopenal)

# SDL's web backend calls these from its JavaScript; a file keeps their '$' from the shell.
set(TEVRA_WEB_SDL_FUNCS ${CMAKE_BINARY_DIR}/sdl_js_functions.json)
file(WRITE ${TEVRA_WEB_SDL_FUNCS} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

# tevra_web_page(TARGET): the program as a page: TARGET.html, .js, .wasm and the packed assets.
function(tevra_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  set(shell ${CMAKE_SOURCE_DIR}/src/app/web/shell.html)
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sMAXIMUM_MEMORY=2147483648
    -sTOTAL_STACK=5242880
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free -sEXPORTED_RUNTIME_METHODS=ccall
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${TEVRA_WEB_SDL_FUNCS}
    # (Debian's emcc cannot run its HTML minifier.)
    -sMINIFY_HTML=0 --shell-file ${shell}
    # What the game reads; the sounds are made in the page (app/web_sounds).
    # (SHELL: keeps CMake from merging the repeated option.)
    "SHELL:--preload-file ${TEVRA_ASSET_OUT}/shaders@/assets/shaders"
    "SHELL:--preload-file ${TEVRA_ASSET_OUT}/fonts@/assets/fonts"
    "SHELL:--preload-file ${TEVRA_ASSET_OUT}/locale@/assets/locale")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${shell})
endfunction()
