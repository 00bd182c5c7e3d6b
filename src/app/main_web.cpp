// tevra in the browser: the data directory comes back from IndexedDB first, then the game
// starts and runs one pass of its loop per animation frame.
#include <emscripten.h>

#include <cstdio>
#include <exception>

#include "app/app.h"
#include "app/web_probe.h"
#include "app/web_sounds.h"
#include "core/fs.h"
#include "platform/web_storage.h"

namespace {

constexpr const char* DATA_DIR = "/tevra";
constexpr const char* ASSET_DIR = "/assets";  // packed beside the page

tevra::App* app = nullptr;  // lives as long as the page
bool sounds_pending = true;

void one_frame(void*) {
    // Made behind the loading cover, while the browser draws the frames of the warm-up.
    if (sounds_pending) sounds_pending = tevra::web::make_next_sound(app->game());
    // A page is never closed by the game: the quit button saves and stops the loop (closing
    // already saved; waiting for the upload would hang the page's only thread).
    if (!app->step()) emscripten_cancel_main_loop();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void tevra_data_ready() {
    tevra::set_file_replaced_hook(&tevra::web::flush_data_dir);
    tevra::AppOptions options;
    options.data_dir = DATA_DIR;
    options.asset_dir = ASSET_DIR;
    // The window is the page's inner size; SDL follows it when the page resizes.
    options.width = EM_ASM_INT({ return window.innerWidth; });
    options.height = EM_ASM_INT({ return window.innerHeight; });
    try {
        app = new tevra::App(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tevra: %s\n", e.what());
        return;
    }
    // The page tells the game when it goes away; the frame loop stops while it is hidden.
    // clang-format off
    EM_ASM({
        document.addEventListener("visibilitychange", function() {
            if (document.visibilityState === "hidden") Module["_tevra_page_hidden"]();
        });
        window.addEventListener("pagehide", function() { Module["_tevra_page_hidden"](); });
        Module.tevraStarted = true;
    });
    // clang-format on
    // 0 fps: the browser's animation frame paces the loop.
    emscripten_set_main_loop_arg(one_frame, nullptr, 0, false);
}

EMSCRIPTEN_KEEPALIVE void tevra_page_hidden() {
    if (app) app->page_hidden();
}

EMSCRIPTEN_KEEPALIVE const char* tevra_web_probe() {
    static std::string last;
    last = app ? tevra::web_probe(*app) : "{}";
    return last.c_str();
}
}

int main() {
    tevra::web::mount_data_dir(DATA_DIR);
    return 0;
}
