/*
 * Plays named sound effects and one looping music track through OpenAL. A factory opens the device
 * and context and hands both to the object, whose constructor creates the sources. Loading turns a
 * WAV file into a buffer, and playing attaches that buffer to a source. OpenAL refuses to delete a
 * buffer that a source still holds, so reloading and teardown both free the sources first.
 */
#include "platform/openal_audio.h"

#include <algorithm>
#include <cmath>

#include "platform/wav.h"

namespace tevra {

std::unique_ptr<OpenAlAudio> OpenAlAudio::open(const Log& log) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        if (log) log("Audio: no output device, sound off");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        if (log) log("Audio: cannot create an OpenAL context, sound off");
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not reach it. From here on the object
    // owns the device and context.
    std::unique_ptr<OpenAlAudio> audio(new OpenAlAudio(device, context));
    if (log) log("Audio: " + audio->device_name_);
    return audio;
}

OpenAlAudio::OpenAlAudio(ALCdevice* device, ALCcontext* context)
    : device_(device), context_(context) {
    if (const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER)) device_name_ = name;
    alGenSources(EFFECT_PLAYERS, players_.data());
    alGenSources(1, &music_source_);
    alSourcei(music_source_, AL_LOOPING, AL_TRUE);
    // Sounds are not placed in space: keep every source on the listener.
    for (ALuint s : players_) alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcei(music_source_, AL_SOURCE_RELATIVE, AL_TRUE);
}

// Order matters: sources go before the buffers they hold, the context is made non-current before
// it is destroyed, and the device closes last.
OpenAlAudio::~OpenAlAudio() {
    alSourceStopv(EFFECT_PLAYERS, players_.data());
    alSourceStop(music_source_);
    alDeleteSources(EFFECT_PLAYERS, players_.data());
    alDeleteSources(1, &music_source_);
    for (auto& [name, buffer] : effects_) alDeleteBuffers(1, &buffer);
    if (music_buffer_) alDeleteBuffers(1, &music_buffer_);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

// Returns 0, which is no valid buffer name, when the file does not load, has no samples or is
// refused by OpenAL.
ALuint OpenAlAudio::make_buffer(const std::string& path) {
    const auto wav = load_wav(path);
    if (!wav || wav->samples.empty()) return 0;
    // Clears any older error, so the check below reports on these calls alone.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const ALenum format = wav->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // The size is in bytes: 1000 samples of 16 bits make 2000.
    alBufferData(buffer, format, wav->samples.data(),
                 static_cast<ALsizei>(wav->samples.size() * sizeof(std::int16_t)), wav->rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

bool OpenAlAudio::load_effect(const std::string& name, const std::string& path) {
    // The new buffer is built before the old one is touched, so a failed reload leaves the old
    // effect playable.
    const ALuint buffer = make_buffer(path);
    if (!buffer) return false;
    if (const auto it = effects_.find(name); it != effects_.end()) {
        // A buffer still queued on a source cannot be deleted: release it first.
        for (ALuint s : players_) {
            ALint b = 0;
            alGetSourcei(s, AL_BUFFER, &b);
            if (static_cast<ALuint>(b) == it->second) {
                alSourceStop(s);
                alSourcei(s, AL_BUFFER, 0);
            }
        }
        alDeleteBuffers(1, &it->second);
    }
    effects_[name] = buffer;
    return true;
}

bool OpenAlAudio::has_effect(const std::string& name) const {
    return effects_.count(name) > 0;
}

bool OpenAlAudio::playing(ALuint source) const {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

bool OpenAlAudio::player_busy(int player) const {
    return player >= 0 && player < EFFECT_PLAYERS && playing(players_[player]);
}

void OpenAlAudio::play_on(int player, const std::string& name, float pitch) {
    const auto it = effects_.find(name);
    if (it == effects_.end() || player < 0 || player >= EFFECT_PLAYERS) return;
    const ALuint s = players_[player];
    // A playing source does not accept another buffer, so it is stopped first; this cuts off
    // whatever the player was sounding.
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(it->second));
    alSourcef(s, AL_PITCH, pitch > 0.0f ? pitch : 1.0f);
    alSourcePlay(s);
}

bool OpenAlAudio::load_music(const std::string& path, float gain_db) {
    const ALuint buffer = make_buffer(path);
    if (!buffer) return false;
    // Must be read before the stop below, which would make it false. A replaced track then starts
    // from its beginning.
    const bool was_playing = music_playing();
    alSourceStop(music_source_);
    alSourcei(music_source_, AL_BUFFER, 0);
    if (music_buffer_) alDeleteBuffers(1, &music_buffer_);
    music_buffer_ = buffer;
    alSourcei(music_source_, AL_BUFFER, static_cast<ALint>(buffer));
    // Decibels to linear gain: 0 dB gives 1.0, -20 dB gives 0.1.
    music_db_gain_ = std::pow(10.0f, gain_db / 20.0f);
    alSourcef(music_source_, AL_GAIN, music_db_gain_ * music_volume_);
    if (was_playing) alSourcePlay(music_source_);
    return true;
}

bool OpenAlAudio::music_playing() const {
    return music_buffer_ && playing(music_source_);
}

void OpenAlAudio::start_music() {
    // Playing a source that already plays would restart it, so a running track is left alone.
    if (music_buffer_ && !playing(music_source_)) alSourcePlay(music_source_);
}

void OpenAlAudio::stop_music() {
    alSourceStop(music_source_);
}

void OpenAlAudio::set_volumes(float music, float effects) {
    music_volume_ = std::clamp(music, 0.0f, 1.0f);
    alSourcef(music_source_, AL_GAIN, music_db_gain_ * music_volume_);
    // The gain stays on the sources, and starting an effect does not change it, so later effects
    // keep this volume.
    for (ALuint s : players_) alSourcef(s, AL_GAIN, std::clamp(effects, 0.0f, 1.0f));
}

}  // namespace tevra
