#include "crash_log/crash_log.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "core/format.h"
#include "core/fs.h"
#include "core/tr.h"
#include "crash_log/log_text.h"

namespace tevra {

namespace {

constexpr const char* SEP = " · ";

// The log is written through to the system at every line, so it survives the process dying;
// "e" keeps it from leaking into child processes.
std::FILE* open_log(const std::string& path, bool fresh) {
    return std::fopen(path.c_str(), fresh ? "we" : "ae");
}

const char* kind_name(PlatformKind k) {
    switch (k) {
        case PlatformKind::mobile:
            return "mobile";
        case PlatformKind::web:
            return "web";
        case PlatformKind::desktop:
            break;
    }
    return "desktop";
}

std::string or_unknown(const std::string& s) {
    return s.empty() ? "?" : s;
}

std::string place_of(const CodePlace& where) {
    return strf("%s:%d %s", where.file, where.line, where.function);
}

// The log stays in the Spanish source texts whatever the player's language, so one session's
// lines read alike before and after a change of language; screens and reports translate.
const char* source_text(const char* text) {
    return text;
}
const char* translated(const char* text) {
    return tr(text);
}

}  // namespace

std::string tail_of_file(const std::string& path, int n) {
    if (!file_exists(path)) return tr("(sin registro)");
    return log_text::join_last(log_text::lines_of(read_file(path).value_or("")), n);
}

CrashLog::CrashLog(const Platform& platform, const Clock& clock, Options options)
    : platform_(platform), clock_(clock), options_(std::move(options)), facts_(options_.facts) {
    start_ = clock_.steady_now();
    dir_ = path_join(platform_.data_dir(), "logs");
    make_dirs(dir_);
    remove_stale_temp_files(dir_);  // of mark and log writes cut short by a kill
    tracking_ = platform_.info().kind != PlatformKind::web;
    const std::string mark_path = path_join(dir_, "running");
    std::error_code ec;
    if (!tracking_) std::filesystem::remove(mark_path, ec);
    const bool crashed = tracking_ && read_file(mark_path).value_or("").starts_with("running");
    if (file_exists(session_path())) std::filesystem::rename(session_path(), prev_path(), ec);
    file_ = open_log(session_path(), true);
    mark("running");
    write_headers();
    if (crashed) make_report();
}

CrashLog::~CrashLog() {
    game_hooks_.clear();
    director_hooks_.clear();
    flush_problems();
    // Torn down by an escaping exception the run did not end normally: the mark stays
    // "running", so the next start reports it.
    if (std::uncaught_exceptions() == 0) {
        // A close through the window has said it already.
        if (!closed_) add(N_("Cierre normal"));
        mark("closed");
    }
    if (file_) std::fclose(file_);
}

std::string CrashLog::session_path() const {
    return path_join(dir_, "session.log");
}
std::string CrashLog::prev_path() const {
    return path_join(dir_, "session_prev.log");
}

void CrashLog::mark(const char* word) const {
    // A lost mark only costs a missed or a spurious report; the game goes on either way.
    if (tracking_) write_file_atomic(path_join(dir_, "running"), word);
}

double CrashLog::elapsed() const {
    return std::max(0.0, clock_.steady_now() - start_);
}

void CrashLog::add(const std::string& text) {
    if (!file_) return;
    const std::string line = log_text::clock_time(clock_.unix_now()) + " +" +
                             strf("%.1f", elapsed()) + "s " + log_text::one_line(text) + "\n";
    if (std::fputs(line.c_str(), file_) < 0 || std::fflush(file_) != 0) return;
    if (++count_ > MAX_LINES) trim();
}

void CrashLog::trim() {
    std::fclose(file_);
    const auto lines = log_text::lines_of(read_file(session_path()).value_or(""));
    const int keep = MAX_LINES / 2;
    if (write_file_atomic(session_path(), log_text::join_last(lines, keep) + "\n")) {
        count_ = std::min<int>(keep, static_cast<int>(lines.size()));
    }
    file_ = open_log(session_path(), false);
}

void CrashLog::write_headers() {
    const PlatformInfo& info = platform_.info();
    std::string runtime = or_unknown(options_.runtime) + " (" + kind_name(info.kind) + ")";
    std::string os = info.os_name;
    if (!info.os_version.empty()) os += " " + info.os_version;
    add("Tevra " + or_unknown(options_.version) + SEP + runtime + SEP + or_unknown(os) + SEP +
        or_unknown(info.device_model) + SEP + or_unknown(info.gpu_name));
    const std::string screen = strf("(%d, %d)", info.screen_w, info.screen_h);
    add(strf(N_("Pantalla %s · memoria %s"), screen, memory_text(facts(), source_text)));
}

void CrashLog::make_report() {
    const PlatformInfo& info = platform_.info();
    const double now = clock_.unix_now();
    report_ = std::string(tr("Tevra: informe de cierre inesperado")) + "\n" +
              strf(tr("Ahora: %s · %s · %s"), log_text::date_time(now),
                   or_unknown(info.device_model), or_unknown(info.gpu_name)) +
              "\n\n" + tr("Final del registro anterior:") + "\n" + tail_of_file(prev_path(), TAIL);
    report_path_ = path_join(dir_, "crash_" + log_text::date_time(now, '-') + ".txt");
    write_file_atomic(report_path_, report_ + "\n");
    add(strf(N_("Informe del cierre anterior en %s"), report_path_));
    std::fputs((report_ + "\n").c_str(), stdout);
    std::fflush(stdout);
}

void CrashLog::update(double dt) {
    flush_problems();
    status_acc_ += dt;
    if (status_acc_ >= STATUS_EVERY) {
        status_acc_ = 0.0;
        add(strf(N_("Estado: %s"), stats_line(source_text)));
    }
}

void CrashLog::warning(const std::string& message, CodePlace where) {
    problem(false, message, place_of(where));
}

void CrashLog::error(const std::string& message, CodePlace where) {
    problem(true, message, place_of(where));
}

void CrashLog::problem(bool is_error, const std::string& message, const std::string& place) {
    std::lock_guard lock(problems_mutex_);
    problems_.push_back({is_error, message, place});
}

void CrashLog::flush_problems() {
    std::vector<Problem> batch;
    {
        std::lock_guard lock(problems_mutex_);
        batch.swap(problems_);
    }
    for (const Problem& p : batch) {
        add(strf("%s %s (%s)", p.is_error ? N_("ERROR") : N_("AVISO"),
                 log_text::one_line(p.message), log_text::one_line(p.place)));
    }
}

void CrashLog::close_requested() {
    if (!closed_) add(N_("Cierre normal"));
    closed_ = true;
    mark("closed");
}

void CrashLog::paused() {
    add(N_("En segundo plano"));
    mark("paused");
}

void CrashLog::resumed() {
    add(N_("De vuelta"));
    mark("running");
}

void CrashLog::low_memory() {
    add(strf(N_("AVISO el sistema pide memoria (%s)"), memory_text(facts(), source_text)));
}

void CrashLog::scene_changed(const std::string& path) {
    add(strf(N_("Escena %s"), path.empty() ? std::string("?") : path));
}

void CrashLog::event_started(const std::string& id) {
    add(strf(N_("Evento %s"), id));
}

RunFacts CrashLog::facts() const {
    return facts_ ? facts_() : RunFacts{};
}

std::string CrashLog::memory_text() const {
    return memory_text(facts(), translated);
}

std::string CrashLog::memory_text(const RunFacts& f, Lookup text) const {
    const long long used = platform_.memory_used();
    std::string out;
    if (used > 0) out = strf(text(N_("%.0f MB usados")), log_text::megabytes(used));
    if (f.memory_available > 0) {
        if (!out.empty()) out += SEP;
        out += strf(text(N_("libre %.0f de %.0f MB")), log_text::megabytes(f.memory_available),
                    log_text::megabytes(f.memory_physical));
    }
    return out.empty() ? "?" : out;
}

std::string CrashLog::stats_line() const {
    return stats_line(translated);
}

std::string CrashLog::stats_line(Lookup text) const {
    const RunFacts f = facts();
    return strf(
        text(N_("%d FPS · memoria %s · vídeo %.0f MB · objetos %d · nodos %d · dibujos %d · "
                "triángulos %lld")),
        round_i(platform_.fps()), memory_text(f, text), log_text::megabytes(f.video_bytes),
        f.objects, f.nodes, f.draw_calls, f.triangles);
}

std::string CrashLog::current_report() const {
    return std::string(tr("Tevra: registro de la sesión actual")) + "\n" + stats_line() + "\n\n" +
           tail_of_file(session_path(), TAIL);
}

}  // namespace tevra
