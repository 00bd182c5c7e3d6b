# Every outside library is found here, once, and nowhere else. A missing one does not drop a
# part of the build: configuration stops and names the Debian packages to install (scripts/setup
# installs them all). Targets are PkgConfig::NAME for pkg-config modules, the packages' own
# targets otherwise.
include_guard(GLOBAL)

set(TEVRA_MISSING_PACKAGES)

# The web build finds the libraries scripts/web-setup built, never the desktop's.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/web.cmake)
endif()

# tevra_need_pkg(VAR MODULE DEBIAN_PACKAGE): pkg-config MODULE as the target PkgConfig::VAR.
macro(tevra_need_pkg var module deb)
  if(PKG_CONFIG_FOUND)
    pkg_check_modules(${var} QUIET IMPORTED_TARGET GLOBAL ${module})
  endif()
  if(NOT ${var}_FOUND)
    list(APPEND TEVRA_MISSING_PACKAGES "${deb} (${module})")
  endif()
endmacro()

# tevra_need_cmake(PACKAGE DEBIAN_PACKAGE): a package with its own CMake configuration.
macro(tevra_need_cmake name deb)
  find_package(${name} QUIET)
  if(NOT ${name}_FOUND)
    list(APPEND TEVRA_MISSING_PACKAGES "${deb} (${name})")
  endif()
endmacro()

# tevra_need_program(VAR PROGRAM DEBIAN_PACKAGE)
macro(tevra_need_program var program deb)
  find_program(${var} ${program})
  if(NOT ${var})
    list(APPEND TEVRA_MISSING_PACKAGES "${deb} (${program})")
  endif()
endmacro()

find_package(PkgConfig QUIET)
if(NOT PKG_CONFIG_FOUND)
  list(APPEND TEVRA_MISSING_PACKAGES "pkg-config")
endif()
find_package(Threads REQUIRED)

# The rules, the session log and the cloud client (headless, every platform).
tevra_need_cmake(nlohmann_json nlohmann-json3-dev)
tevra_need_pkg(INIH inih libinih-dev)
tevra_need_pkg(CRYPTO libcrypto libssl-dev)
tevra_need_pkg(ZSTD libzstd libzstd-dev)
tevra_need_pkg(ARGON2 libargon2 libargon2-dev)
tevra_need_program(MSGFMT msgfmt gettext)

# The desktop game: window, GL, HUD, fonts, pictures, sound, HTTP and the credential store.
# The web build brings its own SDL2, GL and HTTP and adds its branch here.
if(NOT EMSCRIPTEN)
  tevra_need_pkg(SDL2 sdl2 libsdl2-dev)
  tevra_need_pkg(EPOXY epoxy libepoxy-dev)
  tevra_need_cmake(glm libglm-dev)
  tevra_need_pkg(IMGUI imgui libimgui-dev)
  tevra_need_pkg(FREETYPE freetype2 libfreetype-dev)
  tevra_need_pkg(PNG libpng libpng-dev)
  tevra_need_pkg(OPENAL openal libopenal-dev)
  tevra_need_pkg(CURL libcurl libcurl4-openssl-dev)
  tevra_need_pkg(LIBSECRET libsecret-1 libsecret-1-dev)

  # The cloud-save server (and the loopback peer of the client's tests).
  tevra_need_pkg(HTTPLIB cpp-httplib libcpp-httplib-dev)
  tevra_need_pkg(SQLITE3 sqlite3 libsqlite3-dev)
  tevra_need_pkg(LIBPQ libpq libpq-dev)
  # Tells systemd when the server is ready (Type=notify).
  tevra_need_pkg(SYSTEMD libsystemd libsystemd-dev)
  # The server's event loop: standalone Asio, headers only (no pkg-config module).
  find_path(TEVRA_ASIO_INCLUDE asio.hpp)
  if(TEVRA_ASIO_INCLUDE)
    add_library(Asio::Asio INTERFACE IMPORTED GLOBAL)
    target_include_directories(Asio::Asio INTERFACE ${TEVRA_ASIO_INCLUDE})
    target_compile_definitions(Asio::Asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
  else()
    list(APPEND TEVRA_MISSING_PACKAGES "libasio-dev (asio.hpp)")
  endif()
else()
  # Built for the web by scripts/web-setup; GL (WebGL 2) and OpenAL come from Emscripten.
  tevra_need_pkg(SDL2 sdl2 "scripts/web-setup")
  tevra_need_cmake(glm "scripts/web-setup")
  tevra_need_pkg(IMGUI imgui "scripts/web-setup")
  tevra_need_pkg(FREETYPE freetype2 "scripts/web-setup")
  tevra_need_pkg(PNG libpng "scripts/web-setup")
endif()

if(TEVRA_BUILD_TESTS)
  tevra_need_cmake(GTest "libgtest-dev libgmock-dev")
  # The TLS tests make their own certificate.
  tevra_need_pkg(SSL libssl libssl-dev)
endif()
if(TEVRA_BUILD_BENCHMARKS)
  tevra_need_cmake(benchmark libbenchmark-dev)
endif()
# The cloud server's tests and benchmarks start a PostgreSQL cluster of their own (Debian keeps
# its programs off PATH).
if((TEVRA_BUILD_TESTS OR TEVRA_BUILD_BENCHMARKS) AND NOT EMSCRIPTEN)
  file(GLOB TEVRA_PG_BINDIRS /usr/lib/postgresql/*/bin)
  find_program(TEVRA_INITDB initdb HINTS ${TEVRA_PG_BINDIRS})
  if(NOT TEVRA_INITDB)
    list(APPEND TEVRA_MISSING_PACKAGES "postgresql (initdb)")
  endif()
endif()

# Dear ImGui's SDL2 and OpenGL3 backends are sources, not part of libimgui.a. Debian ships them
# only as examples under /usr/share/doc, which slim images leave out; scripts/setup then takes the
# same two files from the installed version's package archive into .deps/.
if(NOT EMSCRIPTEN)
  find_path(TEVRA_IMGUI_BACKENDS imgui_impl_opengl3.cpp
    PATHS /usr/share/doc/libimgui-dev/examples/backends ${CMAKE_SOURCE_DIR}/.deps/imgui-backends
    NO_DEFAULT_PATH)
  if(NOT TEVRA_IMGUI_BACKENDS OR NOT EXISTS ${TEVRA_IMGUI_BACKENDS}/imgui_impl_sdl.cpp)
    unset(TEVRA_IMGUI_BACKENDS CACHE)
    list(APPEND TEVRA_MISSING_PACKAGES
      "the Dear ImGui backend sources of libimgui-dev (scripts/setup fetches them)")
  endif()
endif()

if(TEVRA_MISSING_PACKAGES)
  list(JOIN TEVRA_MISSING_PACKAGES "\n  " missing)
  message(FATAL_ERROR "Missing build dependencies; install these Debian packages "
    "(or run scripts/setup):\n  ${missing}\n")
endif()
