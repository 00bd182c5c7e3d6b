// tevra-sfxgen OUTDIR [NAME...]: writes the game's sounds as 16-bit mono WAV files.
#include <cstdio>
#include <fstream>
#include <string>

#include "core/command_line.h"
#include "synth/sounds.h"

namespace {

// Each requested name goes from main through write, which synthesises the sound in memory, encodes
// it and fills one file. A failed sound is reported on stderr and the rest still run.
const char* USAGE =
    "Usage: tevra-sfxgen OUTDIR [NAME...]\n"
    "\n"
    "Synthesises Tevra's sound effects and music as 16-bit mono WAV files in OUTDIR\n"
    "(every sound when none is named).\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

bool write(const std::string& dir, const std::string& name) {
    const tevra::sfx::Buffer b = tevra::sfx::make_sound(name);
    // Checked before the file is opened, so a mistyped name leaves no empty WAV behind.
    if (b.empty()) {
        std::fprintf(stderr, "tevra-sfxgen: unknown sound %s\n", name.c_str());
        return false;
    }
    const std::string path = dir + "/" + name + ".wav";
    // Binary mode stops newline translation from corrupting samples on Windows; a missing
    // directory isn't created, so the open fails and the check below reports it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string bytes = tevra::sfx::wav_bytes(b);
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
        // write stands left of && so it still runs once ok is false; one failure makes the exit
        // status 1.
        for (const auto& name : tevra::sfx::sound_names()) ok = write(dir, name) && ok;
    } else {
        for (int i = 2; i < argc; ++i) ok = write(dir, argv[i]) && ok;
    }
    return ok ? 0 : 1;
}
