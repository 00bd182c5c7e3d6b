#pragma once
// The two questions every program of the game answers before it starts anything, so asking
// never founds a town, writes a file or opens a window.
#include <optional>
#include <string>

namespace tevra {

struct ProgramText {
    std::string name;   // the program's name, as typed
    std::string usage;  // the usage line, a short description and the options
};

// With --help (or -h) prints the usage on standard output; with --version, "NAME VERSION".
// Gives the exit status (0) when it answered, nothing when the program should go on.
std::optional<int> answer_help_or_version(int argc, char** argv, const ProgramText& program);

}  // namespace tevra
