#pragma once
// Sound output seen by the rules: six effect players and one looping music player.
#include <string>

namespace tevra {

class Audio {
  public:
    virtual ~Audio() = default;
    static constexpr int EFFECT_PLAYERS = 6;

    // Loads a sound; false when the asset is missing or unreadable (that sound stays silent).
    virtual bool load_effect(const std::string& name, const std::string& path) = 0;
    virtual bool has_effect(const std::string& name) const = 0;
    virtual bool player_busy(int player) const = 0;
    virtual void play_on(int player, const std::string& name, float pitch) = 0;

    virtual bool load_music(const std::string& path, float gain_db) = 0;
    virtual bool has_music() const = 0;
    virtual bool music_playing() const = 0;
    virtual void start_music() = 0;
    virtual void stop_music() = 0;
    // Gains from 0 to 1 for the music and for every effect player (1 by default).
    virtual void set_volumes(float music, float effects) {}
};

// No device (a server, CI): nothing loads, nothing plays.
class SilentAudio final : public Audio {
  public:
    bool load_effect(const std::string&, const std::string&) override { return false; }
    bool has_effect(const std::string&) const override { return false; }
    bool player_busy(int) const override { return false; }
    void play_on(int, const std::string&, float) override {}
    bool load_music(const std::string&, float) override { return false; }
    bool has_music() const override { return false; }
    bool music_playing() const override { return false; }
    void start_music() override {}
    void stop_music() override {}
};

}  // namespace tevra
