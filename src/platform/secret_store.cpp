/*
 * Keeps secrets by key in the desktop's Secret Service, with a JSON file as the fallback. The
 * combined store probes the service once at construction and then tries it first on each call. The
 * file store reads the whole map, changes one entry and writes it all back, so each change depends
 * on a successful read.
 */
#include "platform/secret_store.h"

#include <libsecret/secret.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>

#include "core/fs.h"

namespace tevra {
namespace {

using json = nlohmann::json;

// Static, so the pointer handed to libsecret stays valid after the return.
const SecretSchema* schema() {
    static const SecretSchema s = {
        "org.tevra.Cloud",
        SECRET_SCHEMA_NONE,
        {{"account", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return &s;
}

// Without a session bus GLib would try to launch one; there is then no service to talk to.
bool bus_present() {
    const char* addr = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return addr && *addr;
}

bool service_store(const std::string& key, const std::string& secret) {
    GError* err = nullptr;
    const gboolean ok =
        secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, "Tevra cloud PIN",
                                   secret.c_str(), nullptr, &err, "account", key.c_str(), nullptr);
    if (err) g_error_free(err);
    return ok;
}

// Empty optional with `ok` false when the service did not answer.
std::optional<std::string> service_lookup(const std::string& key, bool& ok) {
    GError* err = nullptr;
    gchar* pw =
        secret_password_lookup_sync(schema(), nullptr, &err, "account", key.c_str(), nullptr);
    // A key that is not there also yields null, but without an error, so `ok` tells "no such
    // secret" from "no answer".
    ok = err == nullptr;
    if (err) g_error_free(err);
    if (!pw) return std::nullopt;
    std::string out(pw);
    // This also wipes libsecret's copy before freeing it.
    secret_password_free(pw);
    return out;
}

bool service_clear(const std::string& key) {
    GError* err = nullptr;
    secret_password_clear_sync(schema(), nullptr, &err, "account", key.c_str(), nullptr);
    const bool ok = err == nullptr;
    if (err) g_error_free(err);
    return ok;
}

}  // namespace

FileSecretStore::FileSecretStore(std::string data_dir) : dir_(path_join(data_dir, "secrets")) {}

std::string FileSecretStore::path() const {
    return path_join(dir_, "credentials.json");
}

std::optional<json> FileSecretStore::read() const {
    if (!file_exists(path())) return json::object();
    const auto text = read_file(path());
    if (text) {
        // Parsing without exceptions: bad text gives a discarded value, which is not an object and
        // so falls through to the set-aside path.
        json d = json::parse(*text, nullptr, false);
        if (d.is_object()) return d;
    }
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    char stamp[32] = "00000000-000000";
    if (gmtime_r(&now, &tm)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    const std::string stem = path_join(dir_, std::string("credentials.broken-") + stamp);
    std::string target = stem + ".json";
    // A second damaged file within the same second gets "-2" before its extension, since rename
    // would replace an existing target.
    for (int i = 2; file_exists(target); ++i) target = stem + "-" + std::to_string(i) + ".json";
    if (::rename(path().c_str(), target.c_str()) != 0) return std::nullopt;
    ::chmod(target.c_str(), 0600);
    set_aside_ = target;
    return json::object();
}

std::optional<std::string> FileSecretStore::lookup(const std::string& key) const {
    const auto d = read();
    if (!d || !d->contains(key) || !(*d)[key].is_string()) return std::nullopt;
    return (*d)[key].get<std::string>();
}

bool FileSecretStore::store(const std::string& key, const std::string& secret) {
    // The mode is set on each store, so a folder that already existed with wider permissions is
    // narrowed too.
    if (!make_dirs(dir_) || ::chmod(dir_.c_str(), 0700) != 0) return false;
    auto d = read();
    if (!d) return false;
    (*d)[key] = secret;
    // The folder already keeps others out while the new file is written; then the file itself.
    return write_file_atomic(path(), d->dump()) && ::chmod(path().c_str(), 0600) == 0;
}

bool FileSecretStore::remove(const std::string& key) {
    // A missing file or key counts as removed, and nothing is written.
    if (!file_exists(path())) return true;
    auto d = read();
    if (!d) return false;
    if (!d->contains(key)) return true;
    d->erase(key);
    return write_file_atomic(path(), d->dump()) && ::chmod(path().c_str(), 0600) == 0;
}

SecretStore::SecretStore(std::string data_dir) : file_(std::move(data_dir)) {
    if (bus_present()) {
        bool ok = false;
        // Only `ok` matters here; the key need not exist.
        service_lookup("probe", ok);
        service_ = ok;
    }
}

bool SecretStore::store(const std::string& key, const std::string& secret) {
    if (service_ && service_store(key, secret)) {
        // The file's copy goes only after the service has accepted the secret, so a failed store
        // there still ends up in the file.
        file_.remove(key);
        return true;
    }
    return file_.store(key, secret);
}

std::optional<std::string> SecretStore::lookup(const std::string& key) const {
    // A key the service does not hold, or could not answer for, is looked up in the file.
    if (service_) {
        bool ok = false;
        if (auto s = service_lookup(key, ok)) return s;
    }
    return file_.lookup(key);
}

bool SecretStore::remove(const std::string& key) {
    // The service is cleared first and its result kept, so the file is cleaned even when that
    // fails; success needs both.
    const bool svc = !service_ || service_clear(key);
    return file_.remove(key) && svc;
}

}  // namespace tevra
