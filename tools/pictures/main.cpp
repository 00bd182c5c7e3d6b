// tevra-pictures: renders named situations off-screen and writes them as PNG files.
//   tevra-pictures --list
//   tevra-pictures [--out DIR] [--size WxH] [NAME...]
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/command_line.h"
#include "core/fs.h"
#include "render/gl_context.h"
#include "situation.h"

namespace {

const char* USAGE =
    "Usage: tevra-pictures --list\n"
    "       tevra-pictures [--out DIR] [--size WxH] [NAME...]\n"
    "\n"
    "Renders named situations of the game off-screen and writes each as DIR/NAME.png\n"
    "(every situation when none is named).\n"
    "\n"
    "  --list        print the situations' names\n"
    "  --out DIR     where the pictures go (default pictures)\n"
    "  --size WxH    picture size (default 1280x720)\n"
    "  --help        show this text\n"
    "  --version     show the version\n";

// Returns the exit status as well, so the argument loop can leave main with a single return.
int usage() {
    std::fputs(USAGE, stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tevra;
    if (const auto answered = answer_help_or_version(argc, argv, {"tevra-pictures", USAGE}))
        return *answered;
    pictures::Situations situations;
    // Filled before the arguments are read, because --list prints from it inside the loop.
    pictures::add_all_situations(situations);

    std::string out_dir = "pictures";
    int width = 1280, height = 720;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Acts as soon as it is met: later arguments are not read, and no folder or GL context is
        // made.
        if (a == "--list") {
            for (const auto& s : situations.all())
                std::printf("%-24s %s\n", s.name.c_str(), s.about.c_str());
            return 0;
        } else if (a == "--out" && i + 1 < argc) {
            out_dir = argv[++i];
        } else if (a == "--size" && i + 1 < argc) {
            // Both numbers must convert, so "1280x720" passes and "1280" alone, which yields one,
            // is refused. Each side must lie between 1 and 8192.
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width < 1 || height < 1 ||
                width > 8192 || height > 8192)
                return usage();
        } else if (!a.empty() && a[0] == '-') {
            // Also reached by --out or --size as the last argument, since their branches need a
            // value after them.
            return usage();
        } else {
            names.push_back(a);
        }
    }
    if (names.empty())
        for (const auto& s : situations.all()) names.push_back(s.name);
    // All names are checked before anything is drawn, so a typo in the last one costs no
    // rendering. The shooting loop relies on this when it uses the result of find without a test.
    for (const auto& n : names) {
        if (!situations.find(n)) {
            std::fprintf(stderr, "tevra-pictures: no situation named '%s' (see --list)\n",
                         n.c_str());
            return 2;
        }
    }
    if (!make_dirs(out_dir)) {
        std::fprintf(stderr, "tevra-pictures: cannot create %s\n", out_dir.c_str());
        return 1;
    }
    std::string err;
    auto ctx = render::HeadlessContext::create(&err);
    if (!ctx) {
        std::fprintf(stderr, "tevra-pictures: no GL context: %s\n", err.c_str());
        return 1;
    }
    int failed = 0;
    {
        // The renderer lives in a block of its own, so it is gone before the GL context is.
        render::Renderer renderer;
        if (!renderer.init(&err)) {
            std::fprintf(stderr, "tevra-pictures: renderer: %s\n", err.c_str());
            return 1;
        }
        for (const auto& n : names) {
            pictures::Shot shot{renderer, width, height};
            render::Image img = situations.find(n)->shoot(shot);
            std::string path = path_join(out_dir, n + ".png");
            // A failed picture is counted and the loop goes on, so the others are still written
            // and the exit status becomes 1 at the end.
            if (img.empty() || !render::write_png(path, img)) {
                std::fprintf(stderr, "tevra-pictures: %s failed\n", n.c_str());
                ++failed;
                continue;
            }
            // Standard output carries just the paths written; failures go to standard error.
            std::printf("%s\n", path.c_str());
        }
        // Reported once after all the shots, without changing the exit status.
        if (!renderer.shader_error().empty())
            std::fprintf(stderr, "tevra-pictures: shader: %s\n", renderer.shader_error().c_str());
    }
    return failed ? 1 : 0;
}
