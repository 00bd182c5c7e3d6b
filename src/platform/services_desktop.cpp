/*
 * Chooses the desktop's web client and secret store, handing them out through their shared
 * interfaces.
 */
#include "platform/http_curl.h"
#include "platform/secret_store.h"
#include "platform/services.h"

namespace tevra {

std::unique_ptr<Http> make_http() {
    return std::make_unique<CurlHttp>();
}

std::unique_ptr<CredentialStore> make_secret_store(const std::string& data_dir) {
    return std::make_unique<SecretStore>(data_dir);
}

}  // namespace tevra
