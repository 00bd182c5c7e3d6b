#pragma once
// The session log: one timestamped line per event in logs/session.log, written straight to the
// file so it survives an abrupt end. A mark file tells the next start whether this run died in
// the foreground; if so, that start turns the end of the old log into a crash report.
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <vector>
#include <version>
#ifdef __cpp_lib_source_location
#include <source_location>
#endif

#include "core/clock.h"
#include "core/platform.h"
#include "core/signal.h"

namespace tevra {

class Game;

// Where a warning or error was raised, taken at the caller. std::source_location where the
// standard library offers it; clang 14 with libstdc++ lacks it, so the older builtins stand in.
struct CodePlace {
    const char* file = "";
    int line = 0;
    const char* function = "";

#ifdef __cpp_lib_source_location
    static constexpr CodePlace current(std::source_location l = std::source_location::current()) {
        return {l.file_name(), static_cast<int>(l.line()), l.function_name()};
    }
#else
    static constexpr CodePlace current(const char* file = __builtin_FILE(),
                                       int line = __builtin_LINE(),
                                       const char* function = __builtin_FUNCTION()) {
        return {file, line, function};
    }
#endif
};

// Figures of the running program that only the app shell and the renderer know. Zero means
// unknown.
struct RunFacts {
    long long memory_available = 0;  // bytes the device has free
    long long memory_physical = 0;   // bytes the device has in all
    long long video_bytes = 0;       // video memory in use
    int objects = 0;                 // live scene objects
    int nodes = 0;                   // nodes of the scene graph
    int draw_calls = 0;              // draw calls of the last frame, every pass
    long long triangles = 0;         // triangles of the last frame, every pass
};

class CrashLog {
  public:
    static constexpr int MAX_LINES = 4000;  // lines written before the log is trimmed
    static constexpr int TAIL = 120;        // lines of a log quoted in a report
    static constexpr double STATUS_EVERY = 10.0;

    struct Options {
        std::string version = "?";        // the program's version text
        std::string runtime = "?";        // name and version of the runtime, e.g. "SDL 2.26.5"
        std::function<RunFacts()> facts;  // see set_facts; may be left empty
    };

    // Opens the session: moves the old log aside, marks the run "running" and, when the last
    // run died while marked so, builds the crash report.
    CrashLog(const Platform& platform, const Clock& clock, Options options);
    CrashLog(const Platform& platform, const Clock& clock) : CrashLog(platform, clock, {}) {}
    // A normal exit: "Cierre normal" and the mark "closed" (not when an exception unwinds).
    ~CrashLog();
    CrashLog(const CrashLog&) = delete;
    CrashLog& operator=(const CrashLog&) = delete;

    // Appends one line (main thread only); line breaks in `text` become " | " so every entry
    // stays one line.
    void add(const std::string& text);

    // End of every frame: writes the warnings and errors reported since the last frame, then
    // the status line every STATUS_EVERY seconds of frame time.
    void update(double dt);

    // Warnings and errors, safe from any thread; the line is written at the next update().
    // `place` is a backtrace (line breaks allowed) or "file:line function".
    void warning(const std::string& message, CodePlace where = CodePlace::current());
    void error(const std::string& message, CodePlace where = CodePlace::current());
    void problem(bool is_error, const std::string& message, const std::string& place);

    // Lifecycle of the application.
    void close_requested();
    void paused();
    void resumed();
    void low_memory();
    void scene_changed(const std::string& path);

    // Where the renderer and the shell report their figures for the status line.
    void set_facts(std::function<RunFacts()> facts) { facts_ = std::move(facts); }

    // Hooking into the game and the director, at the end of the first frame. Calling again
    // replaces the earlier hook.
    void attach_game(Game& game);
    template <typename DirectorT>
    void attach_director(DirectorT& director) {
        director_hooks_.clear();
        director_hooks_.push_back(director.event_started.connect(
            [this](const auto& id, const auto&) { event_started(id); }));
    }
    void event_started(const std::string& id);

    // The status and memory texts in the player's language; the log writes them in Spanish.
    std::string stats_line() const;
    std::string memory_text() const;
    // A report of this session, for the clipboard.
    std::string current_report() const;

    // The crash report of the previous run; "" when there was none or once dismissed.
    const std::string& report() const { return report_; }
    const std::string& report_path() const { return report_path_; }
    void dismiss_report() { report_.clear(); }

    bool tracking() const { return tracking_; }
    std::string dir() const { return dir_; }
    int lines() const { return count_; }

  private:
    std::string session_path() const;
    std::string prev_path() const;
    void mark(const char* word) const;
    void write_headers();
    void make_report();
    void trim();
    void flush_problems();
    double elapsed() const;
    RunFacts facts() const;
    using Lookup = const char* (*)(const char*);
    std::string stats_line(Lookup text) const;
    std::string memory_text(const RunFacts& f, Lookup text) const;

    const Platform& platform_;
    const Clock& clock_;
    Options options_;
    std::string dir_;
    bool tracking_ = true;
    bool closed_ = false;  // "Cierre normal" written at the close request, not again at teardown
    double start_ = 0.0;   // on the clock's steady time: a device clock set back changes no span
    std::FILE* file_ = nullptr;
    int count_ = 0;
    double status_acc_ = 0.0;
    std::string report_;
    std::string report_path_;
    std::function<RunFacts()> facts_;
    std::vector<Connection> game_hooks_;
    std::vector<Connection> director_hooks_;

    struct Problem {
        bool is_error;
        std::string message;
        std::string place;
    };
    std::mutex problems_mutex_;
    std::vector<Problem> problems_;
};

// "#12 casita (8,9) giro 0 working", or just "#12" when the building is gone.
std::string describe_building(const Game& game, int uid);

// The last `n` non-empty lines of the file at `path`, joined by line ends;
// "(sin registro)" when the file does not exist.
std::string tail_of_file(const std::string& path, int n);

}  // namespace tevra
