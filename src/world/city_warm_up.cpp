/*
 * Advances a step machine by one slice per frame() call, with render() doing GPU work when a slice
 * has raised ready_next_. Steps that need a drawn frame after them break out of the switch, while
 * the others fall through and share the same call. On the way it hangs models in the city's own
 * scene and overrides its weather and night factor, so Restore has to run before Uncover announces
 * the end. The caller must alternate frame() and render(): if a render is skipped, rain may
 * already have given way to snow by the next one.
 */
#include "world/city_warm_up.h"

#include <algorithm>
#include <cstdio>

#include "core/format.h"
#include "core/tr.h"
#include "data/catalog.h"
#include "world/city.h"

namespace tevra::world {

namespace {
constexpr int PER_ROW = 8;             // models per row in the holder, and per slice
constexpr float SPACING = 4.0f;        // holder units between models
constexpr float HOLDER_AHEAD = 12.0f;  // in front of the camera
// Scales the spacing too: models 4 holder units apart stand 4 * 0.25 = 1 unit apart in the scene.
constexpr float HOLDER_SCALE = 0.25f;
constexpr int SAGRADA_PHASES = 5;
}  // namespace

WarmUp::WarmUp(City& city) : city_(city), start_(Clock::now()) {
    city_.log(N_("Precarga: empieza"));
    status_ = tr("Cargando...");
    wait(1);  // the cover is drawn before the first slice
}

double WarmUp::elapsed_ms() const {
    return std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
}

void WarmUp::set_percent(int percent) {
    status_ = tr("Cargando...") + strf(" %d %%", percent);
    progress_ = static_cast<float>(percent) / 100.0f;
}

bool WarmUp::frame() {
    if (step_ == Step::Done) return true;
    // wait(n) stores n - 1 because returning from the current slice already lets one frame
    // through. So wait(1) skips no call, and wait(3) would skip two.
    if (skip_ > 0) {
        --skip_;
        return false;
    }
    switch (step_) {
        case Step::Holder:
            place_holder();
            step_ = Step::Items;
            [[fallthrough]];
        case Step::Items:
            // A false return keeps the step at Items, so the next call goes on from next_item_.
            if (!build_items()) break;
            step_ = Step::Sagrada;
            [[fallthrough]];
        case Step::Sagrada:
            // Only the cache is wanted: the copies go at once.
            for (int phase = 1; phase <= SAGRADA_PHASES; ++phase)
                city_.models_.build("sagrada_familia", phase);
            // The three marks count from start_, not from each other; finish() subtracts them to
            // get each stage's share.
            gen_ms_ = elapsed_ms();
            step_ = Step::Models;
            [[fallthrough]];
        case Step::Models:
            show_models();
            ready_next();  // every model is drawn once
            step_ = Step::Rain;
            break;
        case Step::Rain:
            // Read one slice after show_models(), so the draw that render() made in between counts
            // as model time.
            model_ms_ = elapsed_ms();
            set_percent(80);
            // Stays unset when there is no director, and Restore then has no weather to put back.
            if (city_.director_) weather_ = city_.director_->weather();
            apply_weather(WeatherId::Rain);
            step_ = Step::RainDrawn;  // a frame for the first drops to fall
            break;
        case Step::RainDrawn:
            ready_next();
            step_ = Step::Snow;
            break;
        case Step::Snow:
            apply_weather(WeatherId::Snow);
            step_ = Step::SnowDrawn;
            break;
        case Step::SnowDrawn:
            ready_next();
            step_ = Step::Night;
            break;
        case Step::Night:
            weather_ms_ = elapsed_ms();
            city_.models_.kit().set_night(1.0f);
            ready_next();  // the lit windows are drawn once
            step_ = Step::Restore;
            break;
        case Step::Restore:
            if (weather_) apply_weather(*weather_);
            if (city_.fx) city_.fx->resend_night();
            // The next light update sends the true night factor; until then, the one before.
            city_.models_.kit().set_night(std::max(0.0f, city_.night_));
            // Has to come after the line above, which still reads the factor being discarded.
            city_.night_ = -1.0f;
            // The root owns the node and holder_ only borrows it, so the pointer is cleared as
            // soon as the node is removed.
            if (holder_) city_.scene.root().remove(holder_);
            holder_ = nullptr;
            step_ = Step::Uncover;
            wait(1);
            break;
        case Step::Uncover:
            finish();
            break;
        case Step::Done:
            break;
    }
    return step_ == Step::Done;
}

void WarmUp::render(render::Renderer& r) {
    if (!ready_next_) return;
    // Cleared before the target is created: if creation fails, this request is dropped and the
    // warm-up carries on without its draw.
    ready_next_ = false;
    if (!target_.output().fbo && !target_.create(TARGET_W, TARGET_H, r.garbage())) return;
    view_.quality = city_.viewport.quality;
    // readied_ is still false on the first successful pass, which makes that one the full
    // readying; later passes add only what is new.
    r.prepare(view_, city_.scene, city_.rig.cam, city_.env, city_.sun, target_.output(), readied_);
    readied_ = true;
}

void WarmUp::place_holder() {
    const render::Camera& cam = city_.rig.cam;
    auto holder = std::make_unique<render::Node>("WarmUp");
    // The camera is read once, here, and the holder does not follow it afterwards.
    holder->position = cam.position + cam.forward() * HOLDER_AHEAD;
    holder->scale = glm::vec3(HOLDER_SCALE);
    holder_ = city_.scene.root().add(std::move(holder));
}

// Builds up to one row of models, then lets a frame be drawn; true when all are built.
bool WarmUp::build_items() {
    const auto& items = catalog::ITEMS();
    while (next_item_ < items.size()) {
        // Advanced before any way out of the loop body, so neither a skipped item nor the return
        // below makes a later slice build the same one again.
        const size_t i = next_item_++;
        const catalog::Item& it = items[i];
        if (it.cat == Category::Road || it.cat == Category::Water) continue;
        render::NodePtr model = city_.models_.build(it.id);
        if (!model) continue;
        // The cell comes from the catalogue index, so skipped items leave gaps. Index 10 gives
        // column 2, row 1, and so x = (2 - 4) * 4 = -8 and z = (1 - 3) * 4 = -8.
        const int col = static_cast<int>(i % PER_ROW), row = static_cast<int>(i / PER_ROW);
        model->position = {static_cast<float>(col - 4) * SPACING, 0.0f,
                           static_cast<float>(row - 3) * SPACING};
        kept_.push_back(std::move(model));
        if (col == PER_ROW - 1) {
            // Multiplies before dividing, as whole-number division would otherwise give 0. With 80
            // items, index 7 shows 490 / 80 = 6 %. The result stays below 70, under the 80 that
            // the Rain step sets.
            set_percent(static_cast<int>(i * 70 / items.size()));
            wait(1);
            return false;
        }
    }
    return true;
}

void WarmUp::show_models() {
    if (!holder_) return;
    for (render::NodePtr& m : kept_) holder_->add(std::move(m));
    // Only moved-from pointers are left here; the holder now owns the models.
    kept_.clear();
    city_.models_.kit().desokupa(*holder_, {0.0f, 0.0f, 18.0f});
}

void WarmUp::apply_weather(WeatherId id) {
    if (city_.fx) city_.fx->apply(id, true);
}

void WarmUp::finish() {
    // The step, the progress and the city's flag are set before the signal goes out, so its
    // listeners see a finished warm-up.
    step_ = Step::Done;
    progress_ = 1.0f;
    city_.warmed = true;
    city_.warm_up_done.emit();
    const double total = elapsed_ms();
    // Turns running marks into durations: marks of 900, 1400 and 2000 ms are logged as 900
    // generating, 500 drawing models and 600 for the weather.
    const std::string line =
        strf(N_("Precarga: %d ms (generar %d, dibujar modelos %d, clima %d)"),
             static_cast<int>(total), static_cast<int>(gen_ms_),
             static_cast<int>(model_ms_ - gen_ms_), static_cast<int>(weather_ms_ - model_ms_));
    city_.log(line);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

}  // namespace tevra::world
