/*
 * Connects C++ to the browser's two stores through embedded JavaScript. mount_data_dir mounts
 * IDBFS and starts an asynchronous read, so the stored files can be counted on only after
 * _tevra_data_ready is called; flush_data_dir writes changes back and does nothing before the
 * mount. LocalSecretStore sends its operations through run, which does one synchronous local
 * storage call and reports refusals.
 */
#include "platform/web_storage.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstdlib>

namespace {

// clang-format off
EM_JS(void, tevra_mount_js, (const char* dir), {
    var path = UTF8ToString(dir);
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
    Module.tevraFlushes = 0;
    Module.tevraFlush = function() {
        // syncfs is asynchronous, so calls during a running store only set a flag: three of them
        // lead to one further store, started from the callback.
        if (Module.tevraFlushing) { Module.tevraFlushAgain = true; return; }
        Module.tevraFlushing = true;
        FS.syncfs(false, function(err) {
            Module.tevraFlushing = false;
            if (err) console.warn("tevra: the data could not be stored: " + err);
            else Module.tevraFlushes++;
            if (Module.tevraFlushAgain) { Module.tevraFlushAgain = false; Module.tevraFlush(); }
        });
    };
    FS.syncfs(true, function(err) {
        // A failed read only warns; the ready call still follows, so whoever waits for it is not
        // left hanging.
        if (err) console.warn("tevra: the stored data could not be read: " + err);
        Module["_tevra_data_ready"]();
    });
});

EM_JS(void, tevra_flush_js, (), {
    if (Module.tevraFlush) Module.tevraFlush();
});

// One local storage operation (0 read, 1 write, 2 remove). *ok tells whether the browser
// allowed it; the text returned (to free) is the value read, or what the browser said when it
// refused (storage off, quota full, private mode).
EM_JS(char*, tevra_secret_op, (int op, const char* key, const char* value, int* ok), {
    var out = null;
    try {
        var k = UTF8ToString(key);
        if (op == 0) out = localStorage.getItem(k);
        else if (op == 1) localStorage.setItem(k, UTF8ToString(value));
        else localStorage.removeItem(k);
        HEAP32[ok >> 2] = 1;
    } catch (e) {
        HEAP32[ok >> 2] = 0;
        // Here the text is an error, so *ok must be checked before taking it as a value.
        out = String(e);
    }
    if (out === null) return 0;
    var n = lengthBytesUTF8(out) + 1;
    var p = _malloc(n);
    stringToUTF8(out, p, n);
    return p;
});
// clang-format on

std::string item(const std::string& key) {
    return "tevra.secret." + key;
}

// Indexed by Op, so the order must match the enum.
const char* const OPS[] = {"read", "store", "remove"};

}  // namespace

namespace tevra::web {

// Runs one operation; a refusal is logged the first time for each kind of operation.
std::optional<std::string> LocalSecretStore::run(Op op, const std::string& key,
                                                 const std::string& value, bool& ok) const {
    int allowed = 0;
    const int n = static_cast<int>(op);
    char* text = tevra_secret_op(n, item(key).c_str(), value.c_str(), &allowed);
    std::optional<std::string> out;
    // Null means there is no value; a stored empty string arrives as an allocated empty text and
    // stays distinct from it.
    if (text) out = text;
    std::free(text);
    ok = allowed != 0;
    if (ok) return out;
    if (!told_[n])
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "Browser storage: could not %s a secret: %s",
                    OPS[n], out.value_or("").c_str());
    told_[n] = true;
    return std::nullopt;
}

void mount_data_dir(const std::string& dir) {
    tevra_mount_js(dir.c_str());
}

void flush_data_dir() {
    tevra_flush_js();
}

bool LocalSecretStore::store(const std::string& key, const std::string& secret) {
    bool ok = false;
    run(Op::Store, key, secret, ok);
    return ok;
}

std::optional<std::string> LocalSecretStore::lookup(const std::string& key) const {
    bool ok = false;
    // ok is dropped: a missing key and a refused read both give nullopt.
    return run(Op::Read, key, "", ok);
}

bool LocalSecretStore::remove(const std::string& key) {
    bool ok = false;
    run(Op::Remove, key, "", ok);
    return ok;
}

}  // namespace tevra::web
