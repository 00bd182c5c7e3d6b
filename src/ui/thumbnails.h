#pragma once
// The shop's pictures: every item for sale drawn once from the same baked models as the city,
// in a little world of its own, into a SIZE x SIZE picture with a transparent background. One
// item is shot every two drawn frames, so the catalogue fills in a few seconds while the game
// already plays; the pictures last as long as the scene (a restart makes a new renderer).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/signal.h"
#include "game/game.h"
#include "models/library.h"
#include "render/renderer.h"
#include "render/stage.h"

namespace tevra::ui {

class Thumbnails {
  public:
    static constexpr int SIZE = 192;
    static constexpr int FRAMES_PER_ITEM = 2;

    Thumbnails(render::Renderer& renderer, models::ModelLibrary& models, const Game& game);
    ~Thumbnails();
    Thumbnails(const Thumbnails&) = delete;
    Thumbnails& operator=(const Thumbnails&) = delete;

    // Once per drawn frame: draws the item being shot and moves on every two frames. Leaves
    // the framebuffer binding to the caller.
    void step();
    // The picture's GL texture (bottom row first, as GL keeps it); 0 until it is rendered.
    unsigned get_thumb(const std::string& id) const;
    // Every item of the queue has been shot.
    bool done() const { return next_ >= queue_.size() && !current_; }
    std::size_t count() const { return textures_.size(); }
    std::size_t queued() const { return queue_.size(); }
    // Video memory the pictures hold.
    long long bytes() const { return static_cast<long long>(count()) * SIZE * SIZE * 4; }
    // The item being drawn into its picture now, or the next one (tests compare with it).
    const std::vector<std::string>& queue() const { return queue_; }

    // Once per item, when its picture is ready.
    Signal<const std::string&, unsigned> ready_thumb;

    // Puts `id`'s model (or the road or river tile) into `holder` of `stage` and aims the
    // camera at it the way a thumbnail does; false when there is nothing to show.
    static bool pose(render::Stage& stage, models::ModelLibrary& models, const Game& game,
                     const std::string& id);
    // The light and quality every thumbnail is drawn with.
    static void light(render::Stage& stage);

  private:
    struct Shot;
    render::Renderer& renderer_;
    models::ModelLibrary& models_;
    const Game& game_;
    render::Stage stage_;
    std::vector<std::string> queue_;
    std::size_t next_ = 0;
    std::unique_ptr<Shot> current_;
    std::unordered_map<std::string, std::unique_ptr<render::RenderTarget>> textures_;

    void begin_next();
};

}  // namespace tevra::ui
