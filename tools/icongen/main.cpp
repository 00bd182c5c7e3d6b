// tevra-icongen OUTDIR SIZE...: the application icon, drawn from the game's emblem, as
// OUTDIR/SIZExSIZE/apps/NAME.png for each size (the layout of an icon theme), and as
// OUTDIR/scalable/apps/NAME.svg when asked; --maskable draws the PNGs full-bleed, for the web
// page's manifest.
#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/loading_cover.h"
#include "core/command_line.h"
#include "core/fs.h"
#include "render/gl_context.h"
#include "ui/toolkit.h"

namespace {

// Printed by --help and, on standard error, when fewer than two arguments are left after the
// options.
const char* USAGE =
    "Usage: tevra-icongen [--name NAME] [--maskable] OUTDIR SIZE|svg...\n"
    "\n"
    "Draws Tevra's emblem off-screen as OUTDIR/SIZExSIZE/apps/NAME.png for each size,\n"
    "and as OUTDIR/scalable/apps/NAME.svg for svg (NAME defaults to tevra).\n"
    "\n"
    "  --maskable  fill the whole square and keep the emblem in its middle circle, for\n"
    "              launchers that crop icons to their own shape\n"
    "  --help      show this text\n"
    "  --version   show the version\n";

// The emblem as SVG: the very triangles the HUD draws it with, anti-aliasing off, each run of
// one colour a single path (so no seams show inside a shape) in the order they are painted.
std::string emblem_svg(tevra::ui::Toolkit& ui) {
    // The file's width and height come from SIDE, while its view box is the toolkit's viewport in
    // its own units. The drawing therefore fills the picture even where the two differ.
    constexpr int SIDE = 512;
    ui.set_target_size(SIDE, SIDE);
    ui.begin_frame(0.0f);
    const ImVec2 view = ui.viewport();
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    // ImGui's anti-aliasing adds fringe triangles that fade to transparent. The loop below reads
    // one colour for each triangle, so it could not carry that fade over.
    dl->Flags &= ~(ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedLinesUseTex |
                   ImDrawListFlags_AntiAliasedFill);
    tevra::draw_emblem(dl, {view.x * 0.5f, view.y * 0.5f}, std::min(view.x, view.y) * 0.96f);

    // The header, the path attributes and the triangles all use this one buffer, so each piece
    // must be appended to a string before the next snprintf overwrites it.
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
                  "viewBox=\"0 0 %g %g\">\n",
                  SIDE, SIDE, view.x, view.y);
    std::string svg = buf;
    // The colour of the triangles gathered in path. Zero matches no triangle that is kept, because
    // those with zero alpha are skipped, so the first one starts a new run and its flush finds an
    // empty path.
    ImU32 run = 0;
    std::string path;
    const auto flush = [&] {
        if (path.empty()) return;
        // ImGui packs red in the lowest byte and alpha in the highest. For example 0x800040ff
        // becomes #ff4000 with alpha 128, written as opacity 0.502.
        const unsigned a = run >> 24;
        // A hairline of the same colour closes the seams that renderers which paint each
        // triangle apart would leave.
        std::snprintf(buf, sizeof buf,
                      "<path fill=\"#%02x%02x%02x\" stroke=\"#%02x%02x%02x\" stroke-width=\"%g\" "
                      "stroke-linejoin=\"round\"",
                      run & 0xff, (run >> 8) & 0xff, (run >> 16) & 0xff, run & 0xff,
                      (run >> 8) & 0xff, (run >> 16) & 0xff, view.x / SIDE);
        svg += buf;
        // Opacity on the whole element fades fill and stroke together. Separate fill and stroke
        // opacities would show a darker rim where the hairline overlaps the fill.
        if (a < 255) {
            std::snprintf(buf, sizeof buf, " opacity=\"%.3f\"", a / 255.0);
            svg += buf;
        }
        svg += " d=\"" + path + "\"/>\n";
        path.clear();
    };
    for (const ImDrawCmd& cmd : dl->CmdBuffer) {
        // The test adds to i rather than subtracting from ElemCount, which is unsigned and would
        // wrap for a command with no elements.
        for (unsigned i = 0; i + 2 < cmd.ElemCount; i += 3) {
            ImDrawVert v[3];
            for (int k = 0; k < 3; ++k)
                v[k] = dl->VtxBuffer[static_cast<int>(
                    cmd.VtxOffset + dl->IdxBuffer[static_cast<int>(cmd.IdxOffset + i + k)])];
            // Twice the signed area. The points (0,0), (4,0), (0,3) give 12, and the same points
            // with the last two swapped give -12.
            const float area = (v[1].pos.x - v[0].pos.x) * (v[2].pos.y - v[0].pos.y) -
                               (v[2].pos.x - v[0].pos.x) * (v[1].pos.y - v[0].pos.y);
            if (std::abs(area) < 1e-4f || (v[0].col >> 24) == 0) continue;
            // One winding for all, so the triangles of a run add up under the nonzero rule.
            if (area < 0) std::swap(v[1], v[2]);
            // flush writes with the colour in run, so it has to come before run takes the new one.
            if (v[0].col != run) flush();
            run = v[0].col;
            std::snprintf(buf, sizeof buf, "M%.2f %.2fL%.2f %.2fL%.2f %.2fZ", v[0].pos.x,
                          v[0].pos.y, v[1].pos.x, v[1].pos.y, v[2].pos.x, v[2].pos.y);
            path += buf;
        }
    }
    // No colour change follows the last run, so it is written here.
    flush();
    svg += "</svg>\n";
    ui.end_frame();
    ui.set_target_size(0, 0);
    return svg;
}

}  // namespace

// Returns 0 when every icon is written, 2 for bad arguments and 1 when drawing or writing fails.
// The first failure ends the run, and icons written before it stay on disk.
int main(int argc, char** argv) {
    using namespace tevra;
    if (const auto answered = answer_help_or_version(argc, argv, {"tevra-icongen", USAGE}))
        return *answered;
    int first = 1;
    std::string name = "tevra";
    bool maskable = false;
    // Options count only ahead of OUTDIR, as the first argument that is not one ends the loop.
    // With "--name x --maskable out 16", first moves from 1 to 3 to 4, which is out.
    for (;;) {
        const std::string opt = first < argc ? argv[first] : "";
        if (opt == "--name" && first + 1 < argc) {
            name = argv[first + 1];
            first += 2;
        } else if (opt == "--maskable") {
            maskable = true;
            ++first;
        } else {
            break;
        }
    }
    if (argc - first < 2) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    const std::string out = argv[first];
    std::string err;
    // Declared before the toolkit, so it is destroyed after it. The toolkit's init also needs the
    // context to be current already.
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
        // Tested before the number is parsed, since atoi would turn the word into 0 and the size
        // check would refuse it. The maskable flag does not reach this branch.
        if (std::string(argv[i]) == "svg") {
            const std::string dir = path_join(out, "scalable/apps");
            std::ofstream f;
            // If the folder cannot be made the stream stays closed and the insertion below fails,
            // so one test covers folder, opening and writing. The flush brings out write errors
            // still hidden in the buffer.
            if (make_dirs(dir)) f.open(path_join(dir, name + ".svg"));
            if (!(f << emblem_svg(ui)) || !f.flush()) {
                std::fprintf(stderr, "tevra-icongen: the SVG icon failed\n");
                return 1;
            }
            continue;
        }
        // Text that is not a number gives 0, which the lower bound refuses.
        const int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "tevra-icongen: bad size %s\n", argv[i]);
            return 2;
        }
        const std::string side = std::to_string(size);
        const std::string dir = path_join(out, side + "x" + side + "/apps");
        // The picture is drawn before the folder is made, so a failed drawing leaves no empty
        // folder behind.
        const render::Image img = emblem_picture(ui, size, maskable);
        if (img.empty() || !make_dirs(dir) ||
            !render::write_png(path_join(dir, name + ".png"), img)) {
            std::fprintf(stderr, "tevra-icongen: the %d px icon failed\n", size);
            return 1;
        }
    }
    return 0;
}
