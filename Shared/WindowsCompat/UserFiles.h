#pragma once
// The user's own files: the one table that maps the game's names for what it writes (saved
// games, options, logs, the recorder's file, caches) onto the XDG folders, the one way a file is
// opened and the one way a file is replaced whole.
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

namespace Kestrel {

// Where a user file lives on disk.
struct UserFile {
  std::string path;      // empty when the name is not a user file: it lives in the data folder
  bool shipped = false;  // the data folder ships a default, read while the user has no copy
};

// The user file for a game name (backslashes or slashes, any case), e.g. "config.vx" or
// "scenarios\save games\Berlin.eug". With a mod folder, the name is that mod's own copy and lies
// in the folder "mods/<mod>/" of its place. The file's folder is made when missing.
//   saved games   "scenarios\save games" and what is in it  $XDG_DATA_HOME/Veltara2/save games/
//   logs, dumps   "history.txt" "savedebug.txt" "traffic.csv" "temp.vxg",
//                 screenshots "screen.tga" "ScreenSave*"  $XDG_DATA_HOME/Veltara2/
//   options       "config.vx" "settings.cfg"              $XDG_CONFIG_HOME/Veltara2/
//   caches        "map\navaldist.tbl" "rendering.3dmf"    $XDG_CACHE_HOME/Veltara2/
UserFile UserFilePath(const char* gameName, const char* modFolder = nullptr);

// Replaces the file at path whole or not at all: write fills a new temporary file made
// exclusively in the same folder (so nothing lying there is followed or overwritten), which is
// flushed to the disk and renamed over path only when write returned true. A link at path is
// replaced, never followed. False, with the old file untouched, on any failure; an exception
// from write removes the temporary file and goes on.
bool ReplaceFile(const std::string& path, const std::function<bool(std::FILE*)>& write);
bool ReplaceFile(const std::string& path, const void* data, size_t size);

// fopen for every file the game reads or writes in place. The open never blocks, and only a
// regular file is taken: a pipe, a device or a folder gives null (errno EISDIR for a folder,
// ENXIO otherwise) as a missing file does. Reading ("r", "rb") follows links to a regular file;
// writing ("w", "a", "r+", with or without "b") refuses a link in the file's place (ELOOP), so
// nothing behind one is ever truncated or written; readLinks false refuses a link for reading too.
// Null for a mode it does not know (EINVAL).
std::FILE* OpenRegularFile(const std::string& path, const char* mode, bool readLinks = true);

}  // namespace Kestrel
