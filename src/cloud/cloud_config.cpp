// Cloud: the account file, the PIN in the credential store, and the endpoint setting.
#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "cloud/cloud.h"
#include "core/config.h"
#include "core/format.h"
#include "core/fs.h"
#include "core/tr.h"

namespace tevra {
namespace {

constexpr const char* SECTION = "cloud";

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool loopback_host(const std::string& host) {
    if (host == "localhost" || host == "localhost.") return true;
    if (host == "[::1]") return true;
    in_addr a{};
    if (::inet_pton(AF_INET, host.c_str(), &a) == 1) return (ntohl(a.s_addr) >> 24) == 127;
    return false;
}

}  // namespace

// Decides from the text of the URL alone, without any lookup. HTTPS passes for any host, while
// plain HTTP passes only to this machine, because requests carry the PIN.
EndpointRefusal endpoint_refusal(const std::string& url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7f || c == '\\') return EndpointRefusal::BadCharacter;
    const auto sep = url.find("://");
    if (sep == std::string::npos) return EndpointRefusal::NotHttp;
    const std::string scheme = lower(url.substr(0, sep));
    if (scheme == "https") return EndpointRefusal::None;
    if (scheme != "http") return EndpointRefusal::NotHttp;
    // The host is what stands between the last "@" and the port, path, query or fragment.
    std::string auth = url.substr(sep + 3, url.find_first_of("/?#", sep + 3) - (sep + 3));
    // Drops any user part: "user@localhost:8787" leaves "localhost:8787".
    if (const auto at = auth.rfind('@'); at != std::string::npos) auth = auth.substr(at + 1);
    std::string host = auth;
    // An IPv6 address has colons of its own, so it is cut after the bracket: "[::1]:8787" gives
    // "[::1]". Without a closing bracket the whole text is kept and matches no loopback form.
    if (!auth.empty() && auth[0] == '[')
        host =
            auth.substr(0, auth.find(']') == std::string::npos ? auth.size() : auth.find(']') + 1);
    else
        host = auth.substr(0, auth.find(':'));
    if (loopback_host(lower(host))) return EndpointRefusal::None;
    return EndpointRefusal::PlainRemote;
}

const char* endpoint_refusal_text(EndpointRefusal why) {
    switch (why) {
        case EndpointRefusal::None:
            return "";
        case EndpointRefusal::BadCharacter:
            return N_("la dirección tiene caracteres no válidos");
        case EndpointRefusal::NotHttp:
            return N_("la dirección no es http ni https");
        case EndpointRefusal::PlainRemote:
            break;
    }
    return N_("HTTP sin cifrar a un servidor que no es este equipo");
}

std::string Cloud::cloud_url(const std::string& data_dir) {
    ConfigFile device;
    // A missing file, a missing key and an empty value all lead to the default.
    if (device.load(path_join(data_dir, "device.cfg"))) {
        const std::string url = device.get_string("network", "cloud_url");
        if (!url.empty()) return url;
    }
    return DEFAULT_URL;
}

std::string Cloud::config_path() const {
    return path_join(env_.data_dir, "cloud.cfg");
}

void Cloud::read_config() {
    ConfigFile f;
    // Without a readable file the members keep their defaults, which means no linked account.
    if (!f.load(config_path())) return;
    id = f.get_string(SECTION, "id");
    synced_at = f.get_int(SECTION, "synced_at", 0);
    // Read as text: the hash has more digits than a real keeps.
    last_hash_ = std::strtoull(f.get_string(SECTION, "hash", "0").c_str(), nullptr, 10);
    if (id.empty()) return;
    // Earlier versions kept the PIN in this file: take it into the credential store and
    // rewrite the file without it. Should the store refuse, the file stays as it was.
    if (auto old = f.get(SECTION, "pin"); old && !old->empty()) {
        pin = *old;
        if (env_.secrets.store(id, pin)) write_config();
        return;
    }
    // Three outcomes: the PIN is found, the store was damaged and set aside (pin_lost_ then lets
    // the player retype it), or there is simply none. The account stays linked in each case.
    if (auto stored = env_.secrets.lookup(id)) {
        pin = *stored;
    } else if (const std::string kept = env_.secrets.set_aside(); !kept.empty()) {
        pin_lost_ = kept;
        env_.game.log(
            strf(N_("Nube: el archivo del PIN estaba dañado y se ha apartado como %s"), kept));
    } else {
        env_.game.log(strf(N_("Nube: no hay PIN guardado para la cuenta %s"), pretty_id()));
    }
}

// Writes neither the PIN nor the session. The PIN belongs to the credential store, and a fresh
// start has no session until claim() obtains one.
void Cloud::write_config() {
    ConfigFile f;
    f.set(SECTION, "id", id);
    f.set_int(SECTION, "synced_at", synced_at);
    // Stored as decimal text, matching the strtoull() in read_config(); the largest value, 2^63 -
    // 1, has 19 digits.
    f.set(SECTION, "hash", std::to_string(last_hash_));
    if (!f.save(config_path())) env_.game.log(N_("Nube: no se pudo guardar cloud.cfg"));
}

void Cloud::keep_pin() {
    // A refusal is only logged: `pin` stays in memory, so this run keeps working, but the next
    // start may not find it.
    if (!env_.secrets.store(id, pin))
        env_.game.log(strf(N_("Nube: no se pudo guardar el PIN de la cuenta %s"), pretty_id()));
}

}  // namespace tevra
