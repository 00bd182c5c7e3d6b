/*
 * Runs a Game with its time, sound and files under the test's control. make() wires the fixture's
 * clock, directory and log into each Game, along with the audio device the test passes or a silent
 * one. A test then steers through the clock and the device's fields, and checks the recorded
 * calls, the log lines or the files left in the directory. The log callback points back to the
 * fixture, so a Game must not outlive it.
 */
#pragma once
// Shared test scaffolding: a temporary data directory, a manual clock, a recording audio
// device and a seeded Game built on them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/audio.h"
#include "core/clock.h"
#include "core/fs.h"
#include "game/game.h"
#include "support/temp_dir.h"

namespace tevra::testing {

// Remembers what was loaded and played; players can be marked busy.
class RecordingAudio final : public Audio {
  public:
    struct Play {
        int player;
        std::string name;
        float pitch;
    };
    // Repeated loads of one name are all kept, in order, so a test can count them.
    std::vector<std::pair<std::string, std::string>> effects;  // name, path
    std::vector<Play> plays;
    // Set by the test alone: play_on() doesn't mark a player busy. The index is unchecked and must
    // be below EFFECT_PLAYERS.
    bool busy[EFFECT_PLAYERS] = {};
    std::string music_path;
    float music_db = 0.0f;
    bool playing = false;

    bool load_effect(const std::string& name, const std::string& path) override {
        effects.emplace_back(name, path);
        return true;
    }
    bool has_effect(const std::string& name) const override {
        for (const auto& e : effects)
            if (e.first == name) return true;
        return false;
    }
    bool player_busy(int p) const override { return busy[p]; }
    // Records every call, even for a busy player or a name never loaded, so a wrong choice by the
    // caller shows up in plays.
    void play_on(int p, const std::string& name, float pitch) override {
        plays.push_back({p, name, pitch});
    }
    // Keeps only the latest track and doesn't start it. An empty path also reports success but
    // leaves has_music() false.
    bool load_music(const std::string& path, float db) override {
        music_path = path;
        music_db = db;
        return true;
    }
    bool has_music() const override { return !music_path.empty(); }
    bool music_playing() const override { return playing; }
    void start_music() override { playing = true; }
    void stop_music() override { playing = false; }
    float music_volume = -1.0f, effects_volume = -1.0f;  // none handed over yet
    void set_volumes(float m, float e) override { music_volume = m, effects_volume = e; }
};

class GameTest : public ::testing::Test {
  protected:
    TempDir dir;
    ManualClock clock{1'700'000'000.0};
    SilentAudio silent;
    std::vector<std::string> log;

    PlatformInfo platform(bool debug = false) const {
        PlatformInfo p;
        p.debug_build = debug;
        return p;
    }
    // A device passed in stays the caller's and must live as long as the Game.
    std::unique_ptr<Game> make(Audio* audio = nullptr, PlatformInfo p = {}) {
        return std::make_unique<Game>(GameEnv{clock, audio ? *audio : silent, dir.path(), p, 42,
                                              [this](const std::string& l) { log.push_back(l); }});
    }
    void write_save(const std::string& text) {
        // A failed ASSERT here leaves only this helper; the calling test carries on, already
        // marked as failed.
        ASSERT_TRUE(write_file_atomic(dir.file("tevra.json"), text));
    }
    // The names come in no particular order, so sort them before comparing more than one.
    std::vector<std::string> broken_files() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            const auto n = e.path().filename().string();
            if (n.rfind("tevra.broken-", 0) == 0) out.push_back(n);
        }
        return out;
    }
};

}  // namespace tevra::testing
