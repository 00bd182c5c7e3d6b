#include "core/tr.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "core/format.h"
#include "core/fs.h"

namespace tevra {

namespace {

struct Catalogue {
    std::unordered_map<std::string, std::string> entries;
    // Counted texts: the singular source -> one translation per plural form.
    std::unordered_map<std::string, std::vector<std::string>> plurals;
    std::string plural_rule = "n != 1";
    int nplurals = 2;
    std::vector<std::string> mismatched;
    std::string locale = "es";
    std::string system = "es";
};

Catalogue& cat() {
    static Catalogue c;
    return c;
}

std::uint32_t read_u32(const std::string& b, std::size_t off, bool swap) {
    std::uint32_t v = 0;
    std::memcpy(&v, b.data() + off, 4);
    if (swap) v = __builtin_bswap32(v);
    return v;
}

std::string normalise(const std::string& code) {
    // "ca_ES.UTF-8" -> "ca"
    std::string c;
    for (char ch : code) {
        if (ch == '_' || ch == '-' || ch == '.' || ch == '@') break;
        c += static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    }
    return c;
}

// Recursive-descent reader of the C subset gettext's Plural-Forms uses: n, whole numbers,
// ! * / % + - < <= > >= == != && || ?: and parentheses.
class PluralExpr {
  public:
    PluralExpr(const std::string& text, long long n) : s_(text), n_(n) {}
    bool eval(long long& out) {
        out = ternary();
        skip();
        return ok_ && p_ == s_.size();
    }

  private:
    void skip() {
        while (p_ < s_.size() && (s_[p_] == ' ' || s_[p_] == '\t')) ++p_;
    }
    bool eat(const char* tok) {
        skip();
        const std::size_t len = std::strlen(tok);
        if (s_.compare(p_, len, tok) != 0) return false;
        // "<" must not swallow the start of "<=", nor "!" that of "!=".
        if (len == 1 && p_ + 1 < s_.size() && s_[p_ + 1] == '=' &&
            (tok[0] == '<' || tok[0] == '>' || tok[0] == '!' || tok[0] == '='))
            return false;
        p_ += len;
        return true;
    }
    long long ternary() {
        const long long c = logic_or();
        if (!eat("?")) return c;
        const long long a = ternary();
        if (!eat(":")) ok_ = false;
        const long long b = ternary();
        return c ? a : b;
    }
    long long logic_or() {
        long long v = logic_and();
        while (eat("||")) {
            const long long r = logic_and();
            v = (v || r) ? 1 : 0;
        }
        return v;
    }
    long long logic_and() {
        long long v = equality();
        while (eat("&&")) {
            const long long r = equality();
            v = (v && r) ? 1 : 0;
        }
        return v;
    }
    long long equality() {
        long long v = relation();
        for (;;) {
            if (eat("=="))
                v = v == relation();
            else if (eat("!="))
                v = v != relation();
            else
                return v;
        }
    }
    long long relation() {
        long long v = additive();
        for (;;) {
            if (eat("<="))
                v = v <= additive();
            else if (eat(">="))
                v = v >= additive();
            else if (eat("<"))
                v = v < additive();
            else if (eat(">"))
                v = v > additive();
            else
                return v;
        }
    }
    long long additive() {
        long long v = multiplicative();
        for (;;) {
            if (eat("+"))
                v += multiplicative();
            else if (eat("-"))
                v -= multiplicative();
            else
                return v;
        }
    }
    long long multiplicative() {
        long long v = unary();
        for (;;) {
            const bool mul = eat("*");
            const bool div = !mul && eat("/");
            const bool mod = !mul && !div && eat("%");
            if (!mul && !div && !mod) return v;
            const long long r = unary();
            if ((div || mod) && r == 0) {
                ok_ = false;
                return 0;
            }
            v = mul ? v * r : div ? v / r : v % r;
        }
    }
    long long unary() {
        if (eat("!")) return unary() ? 0 : 1;
        return primary();
    }
    long long primary() {
        skip();
        if (eat("(")) {
            const long long v = ternary();
            if (!eat(")")) ok_ = false;
            return v;
        }
        if (p_ < s_.size() && s_[p_] == 'n') {
            ++p_;
            return n_;
        }
        if (p_ < s_.size() && s_[p_] >= '0' && s_[p_] <= '9') {
            long long v = 0;
            while (p_ < s_.size() && s_[p_] >= '0' && s_[p_] <= '9') v = v * 10 + (s_[p_++] - '0');
            return v;
        }
        ok_ = false;
        return 0;
    }

    const std::string& s_;
    long long n_;
    std::size_t p_ = 0;
    bool ok_ = true;
};

// Reads "nplurals=N; plural=EXPR;" out of a catalogue header; keeps the defaults when absent.
void read_plural_header(const std::string& header, Catalogue& c) {
    const auto line = header.find("Plural-Forms:");
    if (line == std::string::npos) return;
    const std::string forms = header.substr(line, header.find('\n', line) - line);
    const auto np = forms.find("nplurals=");
    const auto pl = forms.find("plural=", np == std::string::npos ? 0 : np + 9);
    if (np == std::string::npos || pl == std::string::npos) return;
    const int count = std::atoi(forms.c_str() + np + 9);
    std::string expr = forms.substr(pl + 7);
    if (auto semi = expr.find(';'); semi != std::string::npos) expr.resize(semi);
    if (count < 1 || count > 6 || plural_index(expr, 1) < 0) return;
    c.nplurals = count;
    c.plural_rule = expr;
}

// Splits a NUL-separated list of plural forms.
std::vector<std::string> split_forms(const std::string& v) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (;;) {
        const auto z = v.find('\0', from);
        out.push_back(v.substr(from, z == std::string::npos ? std::string::npos : z - from));
        if (z == std::string::npos) return out;
        from = z + 1;
    }
}

void reset_catalogue(Catalogue& c) {
    c.entries.clear();
    c.plurals.clear();
    c.mismatched.clear();
    c.plural_rule = "n != 1";
    c.nplurals = 2;
}

}  // namespace

int plural_index(const std::string& expression, long long n) {
    long long v = 0;
    PluralExpr e(expression, n);
    if (!e.eval(v) || v < 0 || v > 100) return -1;
    return static_cast<int>(v);
}

bool load_catalogue_image(const std::string& b) {
    auto& c = cat();
    reset_catalogue(c);
    if (b.size() < 28) return false;
    std::uint32_t magic = 0;
    std::memcpy(&magic, b.data(), 4);
    bool swap;
    if (magic == 0x950412deu)
        swap = false;
    else if (magic == 0xde120495u)
        swap = true;
    else
        return false;
    const std::uint32_t n = read_u32(b, 8, swap);
    const std::uint32_t orig = read_u32(b, 12, swap);
    const std::uint32_t trans = read_u32(b, 16, swap);
    auto str_at = [&](std::uint32_t table, std::uint32_t i, std::string& out) {
        const std::size_t e = static_cast<std::size_t>(table) + 8ull * i;
        if (e + 8 > b.size()) return false;
        const std::uint32_t len = read_u32(b, e, swap);
        const std::uint32_t off = read_u32(b, e + 4, swap);
        if (static_cast<std::size_t>(off) + len > b.size()) return false;
        out.assign(b.data() + off, len);
        return true;
    };
    for (std::uint32_t i = 0; i < n; ++i) {
        std::string k, v;
        if (!str_at(orig, i, k) || !str_at(trans, i, v)) {
            reset_catalogue(c);
            return false;
        }
        if (k.empty()) {
            read_plural_header(v, c);
            continue;
        }
        if (v.empty()) continue;  // untranslated
        // Filling a translation that reads other arguments than its source would be undefined
        // behaviour; the source text serves instead.
        if (auto z = k.find('\0'); z != std::string::npos) {
            // A counted text: "singular\0plural" -> "form0\0form1...".
            const std::string plural = k.substr(z + 1);
            k.resize(z);
            auto forms = split_forms(v);
            bool agree = true;
            for (const auto& f : forms) agree = agree && !f.empty() && formats_agree(plural, f);
            if (!agree) {
                c.mismatched.push_back(std::move(k));
                continue;
            }
            c.plurals.emplace(std::move(k), std::move(forms));
            continue;
        }
        if (!formats_agree(k, v)) {
            c.mismatched.push_back(std::move(k));
            continue;
        }
        c.entries.emplace(std::move(k), std::move(v));
    }
    return true;
}

const std::string& tr(const std::string& source) {
    const auto& e = cat().entries;
    const auto it = e.find(source);
    return it == e.end() ? source : it->second;
}

const char* tr(const char* source) {
    if (!source) return "";
    const auto& e = cat().entries;
    const auto it = e.find(source);
    return it == e.end() ? source : it->second.c_str();
}

const char* trn(const char* singular, const char* plural, long long n) {
    if (!singular || !plural) return "";
    const auto& c = cat();
    const auto it = c.plurals.find(singular);
    if (it == c.plurals.end()) return n == 1 ? singular : plural;
    const int i = plural_index(c.plural_rule, n);
    const auto& forms = it->second;
    if (i < 0 || static_cast<std::size_t>(i) >= forms.size()) return forms.back().c_str();
    return forms[static_cast<std::size_t>(i)].c_str();
}

const std::vector<std::string>& available_locales() {
    static const std::vector<std::string> codes = {"es", "en", "ca"};
    return codes;
}

std::string set_locale(const std::string& code) {
    auto& c = cat();
    std::string want = normalise(code.empty() ? c.system : code);
    bool offered = false;
    for (const auto& a : available_locales()) offered = offered || a == want;
    if (!offered) want = "es";
    reset_catalogue(c);
    c.locale = want;
    if (want != "es") {
        const auto bytes = read_file(asset_path("locale/" + want + ".mo"));
        if (!bytes || !load_catalogue_image(*bytes)) reset_catalogue(c);
    }
    return c.locale;
}

const std::string& current_locale() {
    return cat().locale;
}

const std::vector<std::string>& mismatched_translations() {
    return cat().mismatched;
}

void set_system_locale(const std::string& code) {
    cat().system = normalise(code);
}

}  // namespace tevra
