#pragma once
// Paths: the game names files Windows-style (backslashes, Windows-1252 text, any case); the
// disk here wants slashes, UTF-8 and exact case. These functions bridge the two, give the
// folders the program works in, and emulate the Windows file calls the game makes.
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "WindowsCompat/WindowsTypes.h"

struct stat;

namespace Kestrel {

// The folder that holds the program, ending with "/" (stands in for the folder of the bundle).
const char* bundlePath();
// Read-only resources of the program: the program's own folder here.
const char* resourcesPath();
// Per-user folders: "$XDG_DATA_HOME/Veltara2/" (default ~/.local/share) and
// "$XDG_CACHE_HOME/Veltara2/" (default ~/.cache); created when missing. "." when that fails
// (tried again on the next call).
const char* userDataPath();
const char* cacheDataPath();
// The user's settings: "$XDG_CONFIG_HOME/Veltara2/" (default ~/.config), the same way.
const char* userConfigPath();

// Creates the folder and every missing folder above it; true when it exists afterwards.
bool CreatePathIfNeeded(const char* path);

// In place: "\" to "/" resp. "/" to "\"; return the path.
char* winToMacPath(char* path);
char* macToWinPath(char* path);
// The same on a copy in the shared path buffer: valid until the next call of any function here
// that returns a path in it (winToMacPathG, macToWinPathG, res_path).
const char* winToMacPathG(const char* path);
const char* macToWinPathG(const char* path);
// Appends "\" (resp. "/") unless the path ends with it. size is the buffer's size: nothing is
// appended when the separator and the terminator would not fit. True when the path ends with
// the separator afterwards.
bool forceTrailingSlashOnWinPath(char* path, size_t size);
bool forceTrailingSlashOnMacPath(char* path, size_t size);
// The text after the last "\" (else the last "/"); null when there is neither.
const char* getFilenamePartFromWinPath(const char* path);

// Opens the address with the user's default handler (xdg-open, no shell); an address without
// "http://" or "https://" gets "http://" in front. True when the handler reported success or
// is still running (it then runs the browser itself) after a short wait.
bool OpenURLInBrowser(const char* address);

// File size by seeking to the end and back to where it was; -1 when the file cannot seek.
long filelength(std::FILE* file);
long filelength(int descriptor);

// Resource lookup: a name relative to the working folder wins over the copy in the resources
// folder; a name found in neither comes back as given, as does an absolute one.
std::string _res_path(const char* path);
const char* res_path(const char* path);  // in the shared path buffer
int res_stat(const char* path, struct stat* info);
// Modes "r" and "rb" open the resolved path; any other mode opens the path as given.
std::FILE* res_fopen(const char* path, const char* mode);

}  // namespace Kestrel

namespace Windows {

struct WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  char cFileName[260];
  char cAlternateFileName[14];
};

inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(-1);
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 16;

// In place "\" to "/"; null or empty does nothing.
void ConvertBackslashToSlash(char* path);
std::string winToMacPathCW(std::string path);  // every "\" made "/"
std::string macToWinPathCW(std::string path);  // every "/" made "\"

// A malloc'd path that does not end with "\" grows by one byte and gets it; returns the
// (possibly moved) block. Throws std::bad_alloc when it cannot grow.
char* forceTrailingSlashOnWinPath(char* path);
// Appends "\" when missing; throws std::length_error("couldn't expand:<path>") when the path,
// the backslash and a terminator would not fit in size bytes.
void forceTrailingSlashOnWinPath(char* path, size_t size);

long _filelength(int descriptor);

// Game text (Windows-1252, slashes) to the path on disk: UTF-8, and every folder or file name
// that exists under another case is replaced by the name on disk, so "GFX/interface" finds
// "gfx/Interface". Names that do not exist yet stay as given. The result lives in a per-thread
// 1,024-byte buffer until the next call; when the conversion fails the argument comes back.
const char* GetFileSystemSuitablePath(const char* path);
// The names in a folder on disk (a path as the system takes it), each folded to lower case as the
// lookup above folds names (A-Z only), sorted; none when nothing is there or it is no folder,
// null when it cannot be read. It is the listing that lookup keeps: read again when a name was
// made or moved into the folder since.
std::shared_ptr<const std::vector<std::string>> FoldedFolderNames(const std::string& folder);
// A path on disk (UTF-8) back to game text (Windows-1252); the argument itself when it has
// characters without a Windows-1252 form or does not fit the 1,024-byte buffer.
const char* GetGameSuitablePath(const char* path);

// Directory search over "folder\pattern" with at most one "*" ("*.*" means "*"); names are
// matched as game text (Windows-1252) without case and come in sorted order. The times are seconds
// since 1970 in the low words (modification: last-write, status change: creation).
HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* data);
BOOL FindNextFileA(HANDLE search, WIN32_FIND_DATAA* data);
BOOL FindClose(HANDLE search);

// The C library calls with game paths (backslashes, any case); new files and folders get 0744.
int _open(const char* path, int flags, ...);
int mkdir(const char* path, ...);
int _mkdir(const char* path, ...);
int _access(const char* path, int mode);

// ".\name" for a bare name, separators made "\"; not made absolute. Returns the length of the
// full text; the buffer gets a terminated copy of at most size - 1 characters, and the file
// part points at the name inside it when the whole text fitted.
DWORD GetFullPathNameA(const char* name, DWORD size, char* buffer, char** filePart);

// Only the verb "open" does anything: the file goes to the user's browser. Returns 0.
HINSTANCE ShellExecuteA(HWND window, const char* verb, const char* file, const char* parameters,
                        const char* directory, int show);

}  // namespace Windows
