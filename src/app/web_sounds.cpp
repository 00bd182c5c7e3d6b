#include "app/web_sounds.h"

#include <cstdio>
#include <fstream>

#include "core/fs.h"
#include "game/game.h"
#include "synth/sounds.h"

namespace tevra::web {

bool make_next_sound(Game& game) {
    static size_t next = 0;
    const auto& names = sfx::sound_names();
    if (next >= names.size()) return false;
    const std::string& name = names[next++];
    // Through a file, so the page reads its sounds as the desktop does; the file goes once
    // read, since the sound device holds its own copy.
    const std::string path = asset_path("sfx/" + name + ".wav");
    make_dirs(asset_path("sfx"));
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        const std::string bytes = sfx::wav_bytes(sfx::make_sound(name));
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    game.load_sound(name);
    std::remove(path.c_str());
    return next < names.size();
}

}  // namespace tevra::web
