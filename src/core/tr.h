#pragma once
// Translation lookup keyed by the Spanish source text. Catalogues are gettext .mo files
// compiled at build time from assets/locale/<code>.po; Spanish needs none.
#include <string>
#include <vector>

namespace tevra {

// Translated text, or the source text itself when the locale has no entry for it.
const std::string& tr(const std::string& source);
const char* tr(const char* source);
// The form of a counted text for `n`: the catalogue's plural entry chosen by its Plural-Forms
// rule, or the Spanish singular when n is 1 and the plural otherwise.
const char* trn(const char* singular, const char* plural, long long n);

// Index of the plural form for `n` under a gettext Plural-Forms expression ("n != 1",
// "n==1 ? 0 : n==2 ? 1 : 2"); -1 when the expression cannot be read.
int plural_index(const std::string& expression, long long n);

// Marks a text for extraction without translating it (tables translated at display time).
constexpr const char* N_(const char* source) {
    return source;
}

// Loads the catalogue of `code` ("es", "en", "ca"; "" means the system default). Unknown codes
// and a missing catalogue fall back to the source texts. Returns the code in effect.
std::string set_locale(const std::string& code);
const std::string& current_locale();
// The system language as reported by the platform layer; used when the chosen locale is "".
void set_system_locale(const std::string& code);
// The languages offered to the player.
const std::vector<std::string>& available_locales();

// Parses a .mo image into the active catalogue; false when it is not a valid .mo file.
bool load_catalogue_image(const std::string& bytes);
// Source texts of the loaded catalogue whose translation reads other placeholders than the
// source; they show in Spanish.
const std::vector<std::string>& mismatched_translations();

}  // namespace tevra
