#include "core/platform.h"

#include <algorithm>
#include <cctype>

namespace tevra {

bool software_renderer(const std::string& adapter) {
    std::string gpu = adapter;
    std::transform(gpu.begin(), gpu.end(), gpu.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* part : {"llvmpipe", "softpipe", "swiftshader", "swrast", "software rasterizer",
                             "microsoft basic render", "gdi generic"})
        if (gpu.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace tevra
