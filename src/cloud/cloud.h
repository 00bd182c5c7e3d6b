#pragma once
// Cloud: keeps the city in step with the cloud-save service under an account id and PIN. It
// uploads the export code a few seconds after a change and when the game leaves the screen,
// notices newer saves from other devices, holds the account's single session, and keeps the
// game clock on the server's time. Operations never throw; replies come between frames.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/clock.h"
#include "core/credential_store.h"
#include "core/http.h"
#include "core/signal.h"
#include "game/game.h"

namespace tevra {

// What the app hands to Cloud at start.
struct CloudEnv {
    Game& game;
    Http& http;
    CredentialStore& secrets;
    const Clock& clock;    // local send and receive times of requests
    std::string data_dir;  // where cloud.cfg lives
    std::string url;       // the endpoint; see cloud_url()
};

// Why an endpoint may not carry the PIN.
enum class EndpointRefusal : std::uint8_t {
    None,          // it may: HTTPS, or plain HTTP to this machine
    BadCharacter,  // white space, controls, non-ASCII or a backslash
    NotHttp,
    PlainRemote,  // plain HTTP to another machine
};
EndpointRefusal endpoint_refusal(const std::string& url);
// The reason as the session log writes it (Spanish); "" for None.
const char* endpoint_refusal_text(EndpointRefusal why);

class Cloud {
  public:
    static constexpr double SAVE_DELAY = 8.0;
    static constexpr double CHECK_SECS = 30.0;
    static constexpr double CLOCK_SECS = 600.0;
    static constexpr double RETRY_SECS = 30.0;   // after an upload that found no server
    static constexpr double RESUME_SECS = 30.0;  // clock re-read on return after this long
    static constexpr double REQUEST_TIMEOUT = 40.0;
    static constexpr double PING_TIMEOUT = 15.0;
    // The endpoint when device.cfg names none: a tevra-cloud on this machine.
    static constexpr const char* DEFAULT_URL = "http://127.0.0.1:8787/cloud.php";

    using Reply = nlohmann::json;
    using Callback = std::function<void(const Reply&)>;
    using Fields = std::vector<std::pair<std::string, std::string>>;

    // Reads cloud.cfg and listens to the game's changes.
    explicit Cloud(CloudEnv env);
    ~Cloud();
    Cloud(const Cloud&) = delete;
    Cloud& operator=(const Cloud&) = delete;

    // The endpoint from device.cfg ([network] cloud_url), or DEFAULT_URL.
    static std::string cloud_url(const std::string& data_dir);

    // ---- State ------------------------------------------------------------------------
    std::string id;
    std::string pin;
    long long synced_at = 0;
    std::string session;
    bool busy = false;
    bool is_kicked = false;
    std::string notice;
    // The player put the account offer off ("Más tarde"): it stays away for the rest of the
    // run, scene restarts included, and comes back at the next start.
    bool offer_put_off = false;

    // ---- Notifications ----------------------------------------------------------------
    Signal<> changed;
    Signal<long long> conflict;
    Signal<> auto_loaded;
    Signal<> kicked;

    // ---- Frame loop and lifecycle -----------------------------------------------------
    // Timers: the start-frame claim or ping, the upload countdown, checks and clock pings.
    void update(double dt);
    // Paused, asked to close or lost focus: upload at once what changed.
    void leaving();
    // Resumed or focus regained: re-read the clock after a long absence, check for news.
    void returned();
    // Waits (polling the client) up to `max_secs` for a service request in flight; for the
    // exit, so the upload sent on closing gets through.
    void wait_idle(double max_secs);

    // ---- Operations -------------------------------------------------------------------
    bool linked() const { return !id.empty(); }
    // Linked, but the start's claim of the session has not come through yet: automatic
    // saving waits for it (a claim that found no server is tried again every RETRY_SECS).
    bool claim_waiting() const { return linked() && !is_kicked && session.empty(); }
    // The error code of the last failed claim ("" when none failed).
    const std::string& claim_error() const { return claim_error_; }
    std::string pretty_id(const std::string& v = "") const;
    static std::string error_text(const std::string& code);
    void create(const std::string& new_pin, Callback cb);
    void upload(bool force, Callback cb);
    void login(const std::string& account, const std::string& account_pin, Callback cb);
    void download(Callback cb);
    void check_remote();
    void claim();
    // The stored PIN was lost (its file was damaged and set aside): the player types it again,
    // and the PIN is kept once the service accepts it; the city stays as it is.
    void retype_pin(const std::string& account_pin, Callback cb);
    // Where the damaged credentials were kept aside; "" while the PIN is known.
    const std::string& pin_lost() const { return pin_lost_; }
    void unlink();
    void delete_remote(Callback cb);
    void sync_time();

    // The change hash: the save record without "saved_at" and "director".
    std::uint64_t change_hash() const;
    std::string config_path() const;

  private:
    using Handler = std::function<void(Reply)>;
    bool active() const { return linked() && !is_kicked && !session.empty(); }
    void post(const std::string& action, Fields fields, Handler handle);
    Reply take_reply(const std::string& action, const HttpResponse& r, double sent);
    void take_time(const Reply& r, double sent);
    void finish(const Reply& r, const Callback& cb);
    void ask(long long saved_at);
    void after_upload(Reply r, std::uint64_t hash, const Callback& cb);
    void after_login(Reply r, const std::string& account, const std::string& account_pin,
                     const Callback& cb);
    void after_check(const Reply& r);
    bool refused(const std::string& action);
    void read_config();
    void write_config();
    void keep_pin();

    CloudEnv env_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Connection on_change_;
    std::uint64_t last_hash_ = 0;
    std::string pin_lost_;
    std::map<std::string, std::string> failing_;  // the log line of each action still failing
    double save_countdown_ = -1.0;
    bool asking_ = false;
    bool started_ = false;
    bool pinging_ = false;
    bool told_refusal_ = false;
    double check_timer_ = 0.0;
    double clock_timer_ = 0.0;
    double claim_countdown_ = -1.0;  // the next try of a claim that found no server
    std::string claim_error_;
};

}  // namespace tevra
