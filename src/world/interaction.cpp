#include <optional>

#include "world/city.h"

// The interaction modes; filled in step by step.
namespace tevra::world {

void City::start_place(const std::string&) {}
void City::start_move(int) {}
void City::start_road(const std::string& id) {
    paint_id = id;
}
void City::start_area_contract(int) {}
void City::apply_area_contract() {}
bool City::start_walk() {
    return false;
}
void City::cancel_mode() {}
void City::rotate_ghost() {}
bool City::confirm_ghost() {
    return false;
}
bool City::ghost_valid() const {
    return false;
}
void City::select(int uid) {
    selected = uid;
    hud->show_info(uid);
}
std::optional<Tile> City::screen_tile(const glm::vec2&) const {
    return std::nullopt;
}
int City::pick_building(const glm::vec2&) const {
    return 0;
}

}  // namespace tevra::world
