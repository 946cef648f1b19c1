#pragma once
// Data files: every game path is relative to the data folder "Veltara2 Data Files" beside the
// program, with backslashes as separators and any case. A mod folder, when named, overrides
// single files for CFile.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "WindowsCompat/UserFiles.h"

// The mod folder's name (empty when none), set at start-up from the launch settings.
extern char szModDir[256];

// Enters the data folder on the first call (later calls do nothing); reports once on the
// standard error stream when it cannot, and paths then stay relative to the current folder.
void SetDataPath();
// For a tool that writes a data folder elsewhere: settles the data folder once as the given one
// and enters it, so the game's readers never look beside the program. False when it cannot be
// entered.
bool SetDataPath(const char* folder);
// The path on disk of a data-folder name (backslashes or slashes, any case). The names of what
// the game writes (saved games, options, logs, caches) lie under the XDG folders instead: see
// Kestrel::UserFilePath, the one table of them.
std::string DataFilePath(const char* name);
// fopen of a data-folder name; never looks in the mod folder. Null on failure. A user file
// that the data folder ships a default of is read from there until the user has a copy. Only a
// regular file opens, without ever blocking: a pipe, a device or a folder is a missing file, and
// a link is never written through (OpenRegularFile).
FILE* fopen_fixed(const char* name, const char* mode);
// Whether the game name (a mod folder's copy named with its prefix, as CFile names it) is one
// of the user's files, which lie under the XDG folders rather than in the data folder.
bool IsUserFileName(const char* name);
// The default the data folder ships of a user file, opened for reading ("rb") whether or not the
// user has a copy of their own; null when the name is no such file or none is shipped.
FILE* fopen_shipped(const char* name);

// The one open of every file the game reads or writes in place: regular files only, never
// blocking, no link written through. Takes a path on disk.
using Kestrel::OpenRegularFile;

// Replaces a file whole or not at all (a temporary file in the same folder, flushed, renamed;
// no link followed). Takes a path on disk: DataFilePath gives it for a game name.
using Kestrel::ReplaceFile;

// A binary file read and written with counted calls. A failure sets the error flag (and the
// global one); every Read, Write, GetPosition, ReadString and ReadLine then fails at once until
// ErrorFlag clears it.
class CFile {
 public:
  // Opens for reading ("rb"), the mod folder first.
  explicit CFile(const char* name);
  // Opens with the given C library mode, the mod folder first.
  CFile(const char* name, const char* mode);
  virtual ~CFile();

  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // Closes the current file and opens the name for reading; true on failure.
  bool Open(const char* name);

  // Exactly n (or size * count) bytes; true on success.
  bool Read(void* buffer, int n);
  bool Read(void* buffer, int size, int count);
  bool Write(const void* buffer, int n);
  bool Write(const void* buffer, int size, int count);

  bool SeekStart(int offset);
  bool SeekCurrent(int offset);
  bool SeekEnd(int offset);
  // The stream's position; -1 while in error or when it cannot be told.
  int GetPosition();

  // Reads bytes up to and including a zero byte into the buffer (a null buffer skips them).
  // ReadLine also ends at a carriage return or a line feed. Text beyond the buffer is read and
  // dropped, so the buffer always ends with a zero. Returns the bytes consumed, the terminator
  // included; at the end of the file the error flag is set and the zero slot is counted.
  int ReadString(char* buffer, int size);
  int ReadLine(char* buffer, int size);
  template <size_t N>
  int ReadString(char (&buffer)[N]) {
    return ReadString(buffer, static_cast<int>(N));
  }
  template <size_t N>
  int ReadLine(char (&buffer)[N]) {
    return ReadLine(buffer, static_cast<int>(N));
  }

  // Return the flag and clear it.
  bool ErrorFlag();
  static bool GlobalErrorFlag();

  // A new heap copy of the path opened, or of the plain name when the open failed (release
  // with delete[]); null when there is none.
  char* GetRealFileName() const;
  // True when the data-folder file (no mod folder) can be opened for reading.
  static bool Exists(const char* name);

  // Called with the count of closed files each time one is closed, so window messages keep
  // flowing while hundreds of files load. By default it dispatches at most one waiting window
  // message; the game may set its own (null: none). Returns the pump it replaces.
  using LoadingPump = int (*)(int closedFiles);
  static LoadingPump SetLoadingPump(LoadingPump pump);

  static bool GlobalFileError;  // set by any failure of any CFile
  static int _nFiles;           // CFile objects destroyed so far

 private:
  bool OpenWithModFolder(const char* name, const char* mode);
  bool Transfer(bool reading, void* buffer, int n);
  bool Seek(int offset, int origin);
  void Fail(const char* format);
  int ReadText(char* buffer, int size, bool endsAtLineEnd);
  void Advance(int n);

  int32_t _position = 0;
  char _path[260] = {};
  FILE* _stream = nullptr;
  char _message[200] = {};
  int32_t _length = 0;
  uint8_t _error = 1;
};
