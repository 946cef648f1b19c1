#pragma once
// Paths: the game names files Windows-style (backslashes, Windows-1252 text, any case); the
// disk here wants slashes, UTF-8 and exact case. These functions bridge the two, give the
// folders the program works in, and emulate the Windows file calls the game makes.
#include "WindowsCompat/WindowsTypes.h"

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

// Creates the folder and every missing folder above it; true when it exists afterwards.
bool CreatePathIfNeeded(const char* path);

// In place: "\" to "/" resp. "/" to "\"; return the path.
char* winToMacPath(char* path);
char* macToWinPath(char* path);
// The text after the last "\" (else the last "/"); null when there is neither.
const char* getFilenamePartFromWinPath(const char* path);

// Opens the address with the user's default handler (xdg-open, no shell); an address without
// "http://" or "https://" gets "http://" in front. True when the handler reported success.
bool OpenURLInBrowser(const char* address);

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

// Game text (Windows-1252, slashes) to the path on disk: UTF-8, and every folder or file name
// that exists under another case is replaced by the name on disk, so "GFX/interface" finds
// "gfx/Interface". Names that do not exist yet stay as given. The result lives in a per-thread
// 1,024-byte buffer until the next call; when the conversion fails the argument comes back.
const char* GetFileSystemSuitablePath(const char* path);
// A path on disk (UTF-8) back to game text (Windows-1252); the argument itself when it has
// characters without a Windows-1252 form or does not fit the 1,024-byte buffer.
const char* GetGameSuitablePath(const char* path);

// Directory search over "folder\pattern" with at most one "*" ("*.*" means "*"); names are
// matched without case and come in sorted order. The times are seconds since 1970 in the low
// words (modification: last-write, status change: creation).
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

}  // namespace Windows
