// Sound effects on the six effect players, and the looping music track.
#include "core/fs.h"
#include "game/game.h"

namespace tevra {

namespace {

constexpr float MUSIC_DB = -12.0f;

}  // namespace

void Game::_load_sounds() {
    for (const std::string_view name : SOUND_NAMES) load_sound(std::string(name));
    load_sound("music");
}

bool Game::load_sound(const std::string& name) {
    const std::string path = asset_path("sfx/" + name + ".wav");
    // Headless runs never play music, so its track is not even loaded.
    if (name == "music") return !env_.platform.headless && env_.audio.load_music(path, MUSIC_DB);
    return env_.audio.load_effect(name, path);
}

void Game::play(Sound sound) {
    const std::string name(sound_name(sound));
    // An effect whose file did not load stays silent.
    if (!sound_on || !env_.audio.has_effect(name)) return;
    for (int p = 0; p < Audio::EFFECT_PLAYERS; ++p) {
        if (env_.audio.player_busy(p)) continue;
        env_.audio.play_on(p, name, static_cast<float>(sfx_rng_.uniform(0.96, 1.04)));
        return;
    }
}

void Game::apply_volumes() {
    // Loudness follows the square of the slider, so its middle sounds about half as loud.
    const auto gain = [](int percent) {
        const float f = static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f;
        return f * f;
    };
    env_.audio.set_volumes(gain(prefs.music_volume), gain(prefs.effects_volume));
}

void Game::update_music() {
    Audio& a = env_.audio;
    if (!a.has_music()) return;
    const bool wanted = sound_on && !env_.platform.headless;
    if (wanted && !a.music_playing())
        a.start_music();
    else if (!wanted && a.music_playing())
        a.stop_music();
}

}  // namespace tevra
