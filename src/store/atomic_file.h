#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace store {

// One file of a directory with its new content.
struct FileContent {
  std::string_view name;
  std::string_view bytes;
};

// Replaces files of a directory so that a crash or failure never leaves a
// half-written one: each new content goes to a temporary file beside its
// target and is made durable first (fsync); the temporaries get the old
// files' modes, or a new file's mode where there was none. Only when every
// temporary is in place are they renamed over their targets, and the
// directory is synced after the renames. A failure before the renames leaves
// every old file as it was; the temporaries are removed in every case. A
// failure throws RunTimeError (101) naming the file and the cause.
void ReplaceFiles(const std::filesystem::path& directory, std::span<const FileContent> files);

// Removes the temporaries of ReplaceFiles for the named files that a killed
// run left in the directory (".NAME.XXXXXX"). Pre: no other process
// replaces these files now (the caller holds the directory's lock).
void RemoveLeftoverTemporaries(const std::filesystem::path& directory, std::span<const std::string_view> names);

}  // namespace store
