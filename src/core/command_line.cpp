/*
 * Walks the arguments in order and answers the first help or version flag it meets; any other
 * argument is passed over without complaint.
 */
#include "core/command_line.h"

#include <cstdio>
#include <cstring>

#include "core/version.h"

namespace tevra {

std::optional<int> answer_help_or_version(int argc, char** argv, const ProgramText& program) {
    // Element 0 is conventionally the program's name.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(program.usage.c_str(), stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s %s\n", program.name.c_str(), VERSION);
            return 0;
        }
    }
    return std::nullopt;
}

}  // namespace tevra
