/*
 * Picks the web build's implementations: FetchHttp for HTTP, local storage for secrets; the secret
 * store's string argument is ignored.
 */
#include "platform/fetch_http.h"
#include "platform/services.h"
#include "platform/web_storage.h"

namespace tevra {

std::unique_ptr<Http> make_http() {
    return std::make_unique<FetchHttp>();
}

std::unique_ptr<CredentialStore> make_secret_store(const std::string&) {
    return std::make_unique<web::LocalSecretStore>();
}

}  // namespace tevra
