#pragma once
// What the city scene tells the HUD: mode changes, the ghost's validity, the selection, the
// keys that open panels, land taps and area contracts. The HUD implements it; until one is
// attached the scene talks to this do-nothing default.
#include <cstdint>
#include <string>

#include "game/game.h"
#include "game/tile.h"

namespace tevra::world {

// The scene's interaction modes.
enum class Mode : std::uint8_t { None, Place, Move, Road, Contract, Walk };

class HudLink {
  public:
    virtual ~HudLink() = default;

    // After every change of the scene's mode (the HUD swaps its main buttons for the mode bar).
    virtual void on_mode_changed() {}
    // After every ghost update: the place button is enabled exactly when ok.
    virtual void on_ghost_moved(bool /*ok*/) {}
    // On every selection (0: none): opens or closes the info panel.
    virtual void show_info(int /*uid*/) {}
    // After a collect on the selected building.
    virtual void refresh_info() {}
    // Escape in NONE: hides the shop and the info panel.
    virtual void close_panels() {}
    // Key B.
    virtual void toggle_shop() {}
    // Key T: shows or hides every countdown.
    virtual void toggle_timers() {}
    // Key P: photo mode on or off.
    virtual void toggle_photo() {}
    // Empty land for sale was tapped.
    virtual void ask_chunk(Tile /*chunk*/) {}
    // After the brush signed an area contract.
    virtual void on_area_signed(const AreaSigning& /*result*/) {}
    // A message of the scene's own (walk mode without roads).
    virtual void toast(const std::string& /*text*/) {}
};

}  // namespace tevra::world
