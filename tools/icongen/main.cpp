// tevra-icongen OUTDIR SIZE...: the application icon, drawn from the game's emblem, as
// OUTDIR/SIZExSIZE/apps/NAME.png for each size (the layout of an icon theme).
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/loading_cover.h"
#include "core/command_line.h"
#include "core/fs.h"
#include "render/gl_context.h"
#include "ui/toolkit.h"

namespace {

const char* USAGE =
    "Usage: tevra-icongen [--name NAME] OUTDIR SIZE...\n"
    "\n"
    "Draws Tevra's emblem off-screen as OUTDIR/SIZExSIZE/apps/NAME.png for each size\n"
    "(NAME defaults to tevra).\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

}  // namespace

int main(int argc, char** argv) {
    using namespace tevra;
    if (const auto answered = answer_help_or_version(argc, argv, {"tevra-icongen", USAGE}))
        return *answered;
    int first = 1;
    std::string name = "tevra";
    if (argc > 2 && std::string(argv[1]) == "--name") {
        name = argv[2];
        first = 3;
    }
    if (argc - first < 2) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    const std::string out = argv[first];
    std::string err;
    auto ctx = render::HeadlessContext::create(&err);
    if (!ctx) {
        std::fprintf(stderr, "tevra-icongen: no GL context: %s\n", err.c_str());
        return 1;
    }
    ui::Toolkit ui;
    if (!ui.init(SDL_GL_GetCurrentWindow(), SDL_GL_GetCurrentContext())) {
        std::fprintf(stderr, "tevra-icongen: the HUD could not start (fonts?)\n");
        return 1;
    }
    for (int i = first + 1; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "tevra-icongen: bad size %s\n", argv[i]);
            return 2;
        }
        const std::string side = std::to_string(size);
        const std::string dir = path_join(out, side + "x" + side + "/apps");
        const render::Image img = emblem_picture(ui, size);
        if (img.empty() || !make_dirs(dir) ||
            !render::write_png(path_join(dir, name + ".png"), img)) {
            std::fprintf(stderr, "tevra-icongen: the %d px icon failed\n", size);
            return 1;
        }
    }
    return 0;
}
