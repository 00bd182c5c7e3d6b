#pragma once
// The platform's own web client and secret store: libcurl and the Secret Service on the
// desktop, the browser's fetch and the origin's storage on the web.
#include <memory>
#include <string>

#include "core/credential_store.h"
#include "core/http.h"

namespace tevra {

std::unique_ptr<Http> make_http();
std::unique_ptr<CredentialStore> make_secret_store(const std::string& data_dir);

}  // namespace tevra
