// Cloud: requests, replies and the operations the screens call.
#include "cloud/cloud.h"

#include <cmath>

#include "core/format.h"
#include "core/tr.h"

namespace tevra {
namespace {

using json = nlohmann::json;

struct ErrorText {
    const char* code;
    const char* text;
};
// Texts stay in Spanish here and go through tr() only when error_text() looks one up.
constexpr ErrorText ERRORS[] = {
    {"auth", N_("ID o PIN incorrectos")},
    {"locked", N_("Demasiados intentos con esa cuenta: espera unos minutos")},
    {"muchos", N_("Demasiados intentos desde esta conexión: prueba más tarde")},
    {"red", N_("No hay conexión con el servidor")},
    {"vacia", N_("Esa cuenta aún no tiene ninguna partida guardada")},
    {"grande", N_("La partida es demasiado grande para la nube")},
    {"newer", N_("En la nube hay una partida más nueva")},
    {"session", N_("Tu cuenta está abierta en otro dispositivo")},
};
constexpr const char* GENERIC_ERROR = N_("No se ha podido hablar con el servidor");

// Has the same shape as a server reply, so handlers treat local and remote failures alike.
json failure(const std::string& code) {
    return {{"ok", false}, {"error", code}};
}

// A missing "ok", or one that is not a boolean, counts as failure: {"ok": 1} is not a success.
bool is_ok(const json& r) {
    const auto it = r.find("ok");
    return it != r.end() && it->is_boolean() && it->get<bool>();
}

// Accepts integers too, so an id sent as the number 123456789 reads the same as the string.
// Anything else gives "".
std::string text_of(const json& r, const char* key) {
    const auto it = r.find(key);
    if (it == r.end()) return "";
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<long long>());
    return "";
}

// Drops the fraction, so 12.9 gives 12. Missing, non-numeric or non-finite values give 0, which
// after_check() never takes for a newer save.
long long whole_of(const json& r, const char* key) {
    const auto it = r.find(key);
    if (it == r.end() || !it->is_number()) return 0;
    const double v = it->get<double>();
    return std::isfinite(v) ? static_cast<long long>(v) : 0;
}

}  // namespace

Cloud::Cloud(CloudEnv env) : env_(std::move(env)) {
    read_config();
    on_change_ = env_.game.stats_changed.connect([this] {
        // Each change restarts the full delay, so a run of changes leads to one countdown from the
        // last of them.
        if (linked() && !is_kicked) save_countdown_ = SAVE_DELAY;
    });
    env_.game.unlink_cloud = [this] { unlink(); };
}

Cloud::~Cloud() {
    *alive_ = false;
    // The hook captures `this`, so it must not outlive the object.
    env_.game.unlink_cloud = nullptr;
}

// An empty argument means the linked account. "123456789" becomes "123 456 789"; other lengths
// come back unchanged.
std::string Cloud::pretty_id(const std::string& v) const {
    const std::string& s = v.empty() ? id : v;
    if (s.size() != 9) return s;
    return s.substr(0, 3) + " " + s.substr(3, 3) + " " + s.substr(6, 3);
}

std::string Cloud::error_text(const std::string& code) {
    for (const auto& e : ERRORS)
        if (code == e.code) return tr(e.text);
    return tr(GENERIC_ERROR);
}

std::uint64_t Cloud::change_hash() const {
    json d = env_.game.save_data();
    // These two fields are left out so that a difference in them alone does not count as a change
    // to the city.
    d.erase("saved_at");
    d.erase("director");
    // Invalid UTF-8 is replaced, since dump() would throw on it by default.
    const std::string text = d.dump(-1, ' ', false, json::error_handler_t::replace);
    // FNV-1a: the same text hashes the same in every run; kept within 63 bits for cloud.cfg.
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h & 0x7fffffffffffffffull;
}

// ---- Requests -----------------------------------------------------------------------------

bool Cloud::refused(const std::string& action) {
    // Checked before each request. The reason is logged once per run of this object, however often
    // automatic work asks again.
    const EndpointRefusal why = endpoint_refusal(env_.url);
    if (why == EndpointRefusal::None) return false;
    if (!told_refusal_) {
        env_.game.log(
            strf(N_("Nube: el servidor configurado no se usa (%s)"), endpoint_refusal_text(why)));
        told_refusal_ = true;
    }
    return true;
}

// Sets `busy` and leaves clearing it to the handler, through finish() or directly; a handler that
// forgets would block check_remote() for good. When the endpoint is refused, the handler runs
// before post() returns.
void Cloud::post(const std::string& action, Fields fields, Handler handle) {
    busy = true;
    if (refused(action)) {
        handle(failure("red"));
        return;
    }
    HttpRequest req;
    req.method = "POST";
    req.url = env_.url;
    req.timeout = REQUEST_TIMEOUT;
    req.stay_on_host = true;
    req.headers["Content-Type"] = "application/x-www-form-urlencoded";
    req.body = "a=" + url_encode(action);
    // Only values are encoded, so field names must be plain URL-safe words.
    for (const auto& [k, v] : fields) req.body += "&" + k + "=" + url_encode(v);
    const double sent = env_.clock.unix_now();
    // The reply may come after this object is gone. The callback holds the flag weakly and tests
    // it before touching `this`.
    std::weak_ptr<bool> alive = alive_;
    // True only while request() is running, and shared because the callback can outlive this call.
    auto starting = std::make_shared<bool>(true);
    env_.http.request(req, [this, alive, starting, action, sent, handle](const HttpResponse& r) {
        if (alive.expired() || !*alive.lock()) return;
        // A request that could not even start is answered inside request(): nothing to log.
        handle(*starting ? failure("red") : take_reply(action, r, sent));
    });
    *starting = false;
}

Cloud::Reply Cloud::take_reply(const std::string& action, const HttpResponse& r, double sent) {
    // "red" stands unless a JSON object arrives, so a transport error and an unreadable body are
    // reported the same way.
    json reply = failure("red");
    if (r.result == 0) {
        json body = json::parse(r.body, nullptr, false);
        if (body.is_object()) {
            reply = std::move(body);
            // Runs for refused replies too: an error that carries the time still sets the clock.
            take_time(reply, sent);
        }
    }
    if (!is_ok(reply)) {
        const std::string code = text_of(reply, "error");
        // Automatic work retries while the server is down: said once, then counted.
        const std::string line =
            strf(N_("Nube %s: %s"), action, code.empty() ? std::string("?") : code);
        // The action now fails for another reason, so the earlier line's count is closed before
        // the new line starts.
        if (auto it = failing_.find(action); it != failing_.end() && it->second != line)
            env_.game.end_failure(it->second);
        failing_[action] = line;
        env_.game.log_failure(line);
        // The flag makes `kicked` fire once, even if several requests are refused for the session.
        // The pending upload is dropped, as this device no longer holds the account.
        if (code == "session" && !is_kicked) {
            is_kicked = true;
            save_countdown_ = -1.0;
            kicked.emit();
        }
    } else if (auto it = failing_.find(action); it != failing_.end()) {
        env_.game.end_failure(it->second);
        failing_.erase(it);
    }
    return reply;
}

// The server's time at receipt is its stated time plus half the round trip.
void Cloud::take_time(const Reply& r, double sent) {
    const auto it = r.find("time");
    if (it == r.end() || !it->is_number()) return;
    const double t = it->get<double>();
    if (!std::isfinite(t)) return;
    const double got = env_.clock.unix_now();
    // With sent = 100, got = 104 and t = 200, the server is at 202 on receipt, so the offset is
    // 202 - 104 = 98.
    env_.game.set_server_offset(t + (got - sent) / 2.0 - got);
    clock_timer_ = 0.0;
}

void Cloud::finish(const Reply& r, const Callback& cb) {
    // Cleared before the signal and the callback, so either can start another request. A
    // successful reply also ends a pending conflict question.
    busy = false;
    if (is_ok(r)) asking_ = false;
    changed.emit();
    if (cb) cb(r);
}

void Cloud::ask(long long saved_at) {
    // One question at a time: repeated "newer" replies stay quiet until an operation succeeds or
    // the account is unlinked.
    if (asking_) return;
    asking_ = true;
    conflict.emit(saved_at);
}

void Cloud::sync_time() {
    // Pings use their own flag instead of `busy`, so they can overlap an operation. They also
    // bypass take_reply(), so a failed ping is not logged.
    if (pinging_ || refused("ping")) return;
    pinging_ = true;
    clock_timer_ = 0.0;
    HttpRequest req;
    req.url = env_.url + "?a=ping";
    req.timeout = PING_TIMEOUT;
    req.stay_on_host = true;
    const double sent = env_.clock.unix_now();
    std::weak_ptr<bool> alive = alive_;
    env_.http.request(req, [this, alive, sent](const HttpResponse& r) {
        if (alive.expired() || !*alive.lock()) return;
        pinging_ = false;
        if (r.result != 0) return;
        const json body = json::parse(r.body, nullptr, false);
        if (body.is_object()) take_time(body, sent);
    });
}

// ---- Operations ---------------------------------------------------------------------------

void Cloud::create(const std::string& new_pin, Callback cb) {
    post("new", {{"pin", new_pin}}, [this, new_pin, cb](Reply r) {
        // A success without an id cannot be linked to anything, so it is turned into a failure and
        // the current account stays.
        if (!is_ok(r) || text_of(r, "id").empty()) {
            finish(is_ok(r) ? failure("peticion") : r, cb);
            return;
        }
        // Must run before `id` is overwritten, or the old account's PIN would stay in the store.
        if (linked() && id != text_of(r, "id")) env_.secrets.remove(id);
        id = text_of(r, "id");
        session = text_of(r, "session");
        pin = new_pin;
        is_kicked = false;
        synced_at = 0;
        keep_pin();
        write_config();
        // Frees `busy` and announces the account, but holds the caller's callback back until the
        // first upload is answered.
        finish(r, nullptr);
        upload(true, [cb, account = id](const Reply& up) {
            Reply out = up;
            out["id"] = account;
            if (cb) cb(out);
        });
    });
}

void Cloud::upload(bool force, Callback cb) {
    // Returns without calling `cb`.
    if (!linked() || is_kicked) return;
    // Taken before sending, so a change made while the request is in flight still differs from
    // last_hash_ and gets uploaded later.
    const std::uint64_t hash = change_hash();
    const std::string data = env_.game.export_code(pin);
    if (data.empty()) {
        env_.game.log(N_("Nube: no se pudo preparar la partida"));
        finish(failure("datos"), cb);
        return;
    }
    post("save",
         {{"id", id},
          {"pin", pin},
          {"session", session},
          {"data", data},
          {"base", std::to_string(synced_at)},
          {"force", force ? "1" : "0"}},
         [this, hash, cb](Reply r) { after_upload(std::move(r), hash, cb); });
}

void Cloud::after_upload(Reply r, std::uint64_t hash, const Callback& cb) {
    if (is_ok(r)) {
        synced_at = whole_of(r, "saved_at");
        last_hash_ = hash;
        write_config();
    } else {
        const std::string code = text_of(r, "error");
        if (code == "red") save_countdown_ = RETRY_SECS;
        // Only uploads without a callback raise the conflict here; a caller with one receives the
        // "newer" code itself.
        if (code == "newer" && !cb) ask(whole_of(r, "saved_at"));
    }
    finish(r, cb);
}

void Cloud::login(const std::string& account, const std::string& account_pin, Callback cb) {
    post("load", {{"id", account}, {"pin", account_pin}},
         [this, account, account_pin, cb](Reply r) {
             after_login(std::move(r), account, account_pin, cb);
         });
}

void Cloud::after_login(Reply r, const std::string& account, const std::string& account_pin,
                        const Callback& cb) {
    if (is_ok(r)) {
        // The import comes first: if the game refuses the code, the account, PIN and session stay
        // as they were and the reply becomes a failure with the reason.
        if (const Refusal why = env_.game.import_code(text_of(r, "data"), account_pin)) {
            r = {{"ok", false}, {"error", "datos"}, {"text", why.message()}};
        } else {
            if (linked() && id != account) env_.secrets.remove(id);
            id = account;
            pin = account_pin;
            session = text_of(r, "session");
            is_kicked = false;
            synced_at = whole_of(r, "saved_at");
            // Hashed after the import, so the city just loaded counts as already synced.
            last_hash_ = change_hash();
            pin_lost_.clear();
            // Cancels any upload countdown, including one the import may have started through
            // stats_changed.
            save_countdown_ = -1.0;
            keep_pin();
            write_config();
        }
    }
    finish(r, cb);
}

void Cloud::download(Callback cb) {
    login(id, pin, std::move(cb));
}

void Cloud::check_remote() {
    if (!active() || busy) return;
    post("info", {{"id", id}, {"pin", pin}, {"session", session}},
         [this](const Reply& r) { after_check(r); });
}

void Cloud::after_check(const Reply& r) {
    const long long remote = whole_of(r, "saved_at");
    // Nothing newer in the cloud. If the city differs from the last synced hash, a short countdown
    // gets it uploaded.
    if (!is_ok(r) || remote <= synced_at) {
        busy = false;
        if (is_ok(r) && change_hash() != last_hash_) save_countdown_ = 0.1;
        return;
    }
    // The cloud is newer and nothing changed here, so the save is loaded without asking. `busy`
    // stays set until download() finishes.
    if (change_hash() == last_hash_) {
        download([this](const Reply& got) {
            if (!is_ok(got)) return;
            notice = tr("Partida actualizada desde la nube");
            auto_loaded.emit();
        });
        return;
    }
    // Both sides changed, so the player has to choose.
    busy = false;
    ask(remote);
}

void Cloud::claim() {
    post("claim", {{"id", id}, {"pin", pin}}, [this](const Reply& r) {
        busy = false;
        // Automatic work waits for the session. A claim that found no server is tried again
        // as uploads are; a refused one (a changed PIN) is not, so it cannot lock the account.
        const bool ok = is_ok(r);
        claim_error_ = ok ? "" : text_of(r, "error");
        // A failure without a code still needs a non-empty error, because "" means no claim
        // failed.
        if (claim_error_.empty() && !ok) claim_error_ = "?";
        if (ok) {
            session = text_of(r, "session");
            is_kicked = false;
        } else if (claim_error_ == "red") {
            claim_countdown_ = RETRY_SECS;
        }
        changed.emit();
        // Needs the new session and a cleared `busy`; check_remote() returns at once without them.
        if (ok) check_remote();
    });
}

void Cloud::retype_pin(const std::string& account_pin, Callback cb) {
    post("claim", {{"id", id}, {"pin", account_pin}}, [this, account_pin, cb](const Reply& r) {
        if (is_ok(r)) {
            // The typed PIN replaces the stored one only after the service accepts it.
            pin = account_pin;
            pin_lost_.clear();
            session = text_of(r, "session");
            is_kicked = false;
            keep_pin();
        }
        // finish() clears `busy` first, otherwise the check below would do nothing.
        finish(r, cb);
        if (is_ok(r)) check_remote();
    });
}

void Cloud::unlink() {
    // Copied because the stored PIN is removed by id after the members are cleared.
    const std::string old = id;
    id.clear();
    pin.clear();
    session.clear();
    is_kicked = false;
    synced_at = 0;
    save_countdown_ = -1.0;
    asking_ = false;
    pin_lost_.clear();
    write_config();
    if (!old.empty()) env_.secrets.remove(old);
    changed.emit();
}

void Cloud::delete_remote(Callback cb) {
    post("delete", {{"id", id}, {"pin", pin}}, [this, cb](const Reply& r) {
        // Unlinks only once the service confirms, so a failed deletion keeps the account usable.
        // The local city is not touched.
        if (is_ok(r)) unlink();
        finish(r, cb);
    });
}

}  // namespace tevra
