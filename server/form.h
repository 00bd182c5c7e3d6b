#pragma once
// Decoding of application/x-www-form-urlencoded bodies.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tevra::server {

using Fields = std::map<std::string, std::string>;

// The fields of a form body; nullopt for a broken escape, a key given twice or more than
// max_fields fields, since such a body was not written by our client.
std::optional<Fields> parse_form(std::string_view body, std::size_t max_fields = 32);

}  // namespace tevra::server
