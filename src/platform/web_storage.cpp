#include "platform/web_storage.h"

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
        if (err) console.warn("tevra: the stored data could not be read: " + err);
        Module["_tevra_data_ready"]();
    });
});

EM_JS(void, tevra_flush_js, (), {
    if (Module.tevraFlush) Module.tevraFlush();
});

EM_JS(int, tevra_secret_set, (const char* key, const char* value), {
    try { localStorage.setItem(UTF8ToString(key), UTF8ToString(value)); return 1; }
    catch (e) { return 0; }
});

EM_JS(char*, tevra_secret_get, (const char* key), {
    var v = null;
    try { v = localStorage.getItem(UTF8ToString(key)); } catch (e) {}
    if (v === null) return 0;
    var n = lengthBytesUTF8(v) + 1;
    var p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
});

EM_JS(int, tevra_secret_remove, (const char* key), {
    try { localStorage.removeItem(UTF8ToString(key)); return 1; } catch (e) { return 0; }
});
// clang-format on

std::string item(const std::string& key) {
    return "tevra.secret." + key;
}

}  // namespace

namespace tevra::web {

void mount_data_dir(const std::string& dir) {
    tevra_mount_js(dir.c_str());
}

void flush_data_dir() {
    tevra_flush_js();
}

bool LocalSecretStore::store(const std::string& key, const std::string& secret) {
    return tevra_secret_set(item(key).c_str(), secret.c_str()) != 0;
}

std::optional<std::string> LocalSecretStore::lookup(const std::string& key) const {
    char* v = tevra_secret_get(item(key).c_str());
    if (!v) return std::nullopt;
    std::string out = v;
    std::free(v);
    return out;
}

bool LocalSecretStore::remove(const std::string& key) {
    return tevra_secret_remove(item(key).c_str()) != 0;
}

}  // namespace tevra::web
