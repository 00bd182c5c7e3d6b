#pragma once
// File helpers. Replacing writes go through a temporary file in the same directory that is
// flushed to disk and renamed over the old one, so a crash never leaves a torn file.
#include <cstdint>
#include <optional>
#include <string>

namespace tevra {

// Writes `data` to `path` atomically. False (and the old file untouched) on any failure, with
// the errno of the step that failed in `error` when given.
bool write_file_atomic(const std::string& path, const std::string& data, int* error = nullptr);
// Called after every file write_file_atomic replaced: where files live in memory (the web
// build) it stores them for good. None by default.
void set_file_replaced_hook(void (*hook)());
// Removes the temporary files that writers killed in the middle of write_file_atomic left in
// `dir`; call at start, before anything writes there.
void remove_stale_temp_files(const std::string& dir);
// Whole file as bytes, or nothing when it cannot be read.
std::optional<std::string> read_file(const std::string& path);
// Size in bytes, or nothing when it cannot be known.
std::optional<std::uintmax_t> file_size(const std::string& path);
bool file_exists(const std::string& path);
// Creates the directory and its parents; true when it exists afterwards.
bool make_dirs(const std::string& path);
// Joins two path parts with exactly one '/'.
std::string path_join(const std::string& a, const std::string& b);

// Where the run-time assets live: set by the app at start; defaults to the build's copy.
void set_asset_dir(const std::string& dir);
const std::string& asset_dir();
std::string asset_path(const std::string& relative);

}  // namespace tevra
