#pragma once
// Sound through OpenAL Soft: one source per effect player plus one looping music source.
#include <AL/al.h>
#include <AL/alc.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "core/audio.h"

namespace tevra {

class OpenAlAudio final : public Audio {
  public:
    using Log = std::function<void(const std::string&)>;
    // Opens the default output device; nothing when none opens (use SilentAudio then).
    static std::unique_ptr<OpenAlAudio> open(const Log& log = {});
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    bool load_effect(const std::string& name, const std::string& path) override;
    bool has_effect(const std::string& name) const override;
    bool player_busy(int player) const override;
    void play_on(int player, const std::string& name, float pitch) override;

    bool load_music(const std::string& path, float gain_db) override;
    bool has_music() const override { return music_buffer_ != 0; }
    bool music_playing() const override;
    void start_music() override;
    void stop_music() override;
    void set_volumes(float music, float effects) override;

    // Name of the device in use, for the session log.
    const std::string& device_name() const { return device_name_; }

  private:
    OpenAlAudio(ALCdevice* device, ALCcontext* context);
    ALuint make_buffer(const std::string& path);
    bool playing(ALuint source) const;

    ALCdevice* device_;
    ALCcontext* context_;
    std::string device_name_;
    std::array<ALuint, EFFECT_PLAYERS> players_{};
    ALuint music_source_ = 0;
    ALuint music_buffer_ = 0;
    float music_db_gain_ = 1.0f;  // the track's own level, under the player's volume
    float music_volume_ = 1.0f;
    std::unordered_map<std::string, ALuint> effects_;
};

}  // namespace tevra
