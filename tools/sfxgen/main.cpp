// tevra-sfxgen OUTDIR [NAME...]: writes the game's sounds as 16-bit mono WAV files.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "core/command_line.h"
#include "sounds.h"

namespace {

const char* USAGE =
    "Usage: tevra-sfxgen OUTDIR [NAME...]\n"
    "\n"
    "Synthesises Tevra's sound effects and music as 16-bit mono WAV files in OUTDIR\n"
    "(every sound when none is named).\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

void put16(std::string& s, int v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>((v >> 8) & 0xff));
}

void put32(std::string& s, unsigned v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

std::string wav_bytes(const tevra::sfx::Buffer& b) {
    const unsigned data = static_cast<unsigned>(b.size() * 2);
    std::string s = "RIFF";
    put32(s, 36 + data);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);  // PCM
    put16(s, 1);  // mono
    put32(s, tevra::sfx::RATE);
    put32(s, tevra::sfx::RATE * 2);
    put16(s, 2);
    put16(s, 16);
    s += "data";
    put32(s, data);
    for (float x : b) {
        const long v = std::lround(std::fmax(-1.0f, std::fmin(1.0f, x)) * 32767.0f);
        put16(s, static_cast<int>(v));
    }
    return s;
}

bool write(const std::string& dir, const std::string& name) {
    const tevra::sfx::Buffer b = tevra::sfx::make_sound(name);
    if (b.empty()) {
        std::fprintf(stderr, "tevra-sfxgen: unknown sound %s\n", name.c_str());
        return false;
    }
    const std::string path = dir + "/" + name + ".wav";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string bytes = wav_bytes(b);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::fprintf(stderr, "tevra-sfxgen: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto answered = tevra::answer_help_or_version(argc, argv, {"tevra-sfxgen", USAGE}))
        return *answered;
    if (argc < 2) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = true;
    if (argc == 2) {
        for (const auto& name : tevra::sfx::sound_names()) ok = write(dir, name) && ok;
    } else {
        for (int i = 2; i < argc; ++i) ok = write(dir, argv[i]) && ok;
    }
    return ok ? 0 : 1;
}
