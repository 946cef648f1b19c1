// Data files, the data path and the mod folder.
#include "core/File.h"

#include <unistd.h>

#include <climits>
#include <cstring>
#include <mutex>

#include "WindowsCompat/Logging.h"
#include "WindowsCompat/Paths.h"
#include "WindowsCompat/UserFiles.h"
#include "WindowsCompat/WindowMessages.h"
#include "core/Debug.h"

char szModDir[256] = "";

bool CFile::GlobalFileError = false;
int CFile::_nFiles = 0;

namespace {

constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

// Until the game installs its own: handle at most one waiting window message; the quit message
// is taken but not dispatched.
int PumpOneMessage(int) {
  Windows::MSG msg;
  if (!Windows::PeekMessageA(&msg, nullptr, 0, 0, Windows::PM_NOREMOVE)) return 0;
  if (!Windows::GetMessageA(&msg, nullptr, 0, 0) || msg.message == Windows::WM_QUIT) return 0;
  Windows::TranslateMessage(&msg);
  Windows::DispatchMessageA(&msg);
  return 1;
}

CFile::LoadingPump gLoadingPump = PumpOneMessage;

// Formatted into the bounded message buffer: a long path only cuts the message short.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wformat-truncation"
#endif
constexpr const char* kReadError = " Error reading file %s!\n";
constexpr const char* kWriteError = " Error writing file %s!\n";
constexpr const char* kSeekError = " Error seeking in file %s!\n";
constexpr const char* kTellError = "Could not return current file position in file %s!\n";

// Set once the data folder has been entered, or entering it tried.
std::once_flag bIsChanged;

// size * count as a byte count; -1 when it is negative or does not fit an int.
int ByteCount(int size, int count) {
  const long long bytes = static_cast<long long>(size) * count;
  return (size < 0 || count < 0 || bytes > INT_MAX) ? -1 : static_cast<int>(bytes);
}

}  // namespace

void SetDataPath() {
  std::call_once(bIsChanged, [] {
    const std::string folder = std::string(Kestrel::bundlePath()) + "Veltara2 Data Files";
    if (::chdir(folder.c_str()) != 0)
      gLog.error("Cannot change directory into the data folder: %s", folder.c_str());
  });
}

bool SetDataPath(const char* folder) {
  std::call_once(bIsChanged, [] {});
  return folder != nullptr && ::chdir(folder) == 0;
}

namespace {

// The user file a game name stands for: the name under the mod folder ("<mod>\\...") is that
// mod's own copy.
Kestrel::UserFile UserFileOf(const char* name) {
  const size_t modLength = std::strlen(szModDir);
  if (modLength > 0 && std::strncmp(name, szModDir, modLength) == 0 &&
      (name[modLength] == '\\' || name[modLength] == '/'))
    return Kestrel::UserFilePath(name + modLength + 1, szModDir);
  return Kestrel::UserFilePath(name);
}

std::string DataFolderPath(const char* name) {
  SetDataPath();
  std::string copy(name);
  Windows::ConvertBackslashToSlash(copy.data());
  return Windows::GetFileSystemSuitablePath(copy.c_str());
}

}  // namespace

std::string DataFilePath(const char* name) {
  if (!name) name = "";
  Kestrel::UserFile user = UserFileOf(name);
  if (!user.path.empty()) return user.path;
  return DataFolderPath(name);
}

FILE* fopen_fixed(const char* name, const char* mode) {
  if (!name || !mode) return nullptr;
  const Kestrel::UserFile user = UserFileOf(name);
  if (user.path.empty()) return OpenRegularFile(DataFolderPath(name), mode);
  FILE* file = OpenRegularFile(user.path, mode);
  // Until the user has a copy of their own, the shipped default is read.
  const bool reading = mode[0] == 'r' && std::strchr(mode, '+') == nullptr;
  if (!file && reading && user.shipped) file = OpenRegularFile(DataFolderPath(name), mode);
  return file;
}

bool IsUserFileName(const char* name) { return name && !UserFileOf(name).path.empty(); }

FILE* fopen_shipped(const char* name) {
  if (!name || !UserFileOf(name).shipped) return nullptr;
  return OpenRegularFile(DataFolderPath(name), "rb");
}

CFile::CFile(const char* name) {
  _error = 0;
  Open(name);
}

CFile::CFile(const char* name, const char* mode) { OpenWithModFolder(name, mode); }

CFile::~CFile() {
  if (_stream) std::fclose(_stream);
  ++_nFiles;
  if (gLoadingPump) gLoadingPump(_nFiles);
}

CFile::LoadingPump CFile::SetLoadingPump(LoadingPump pump) {
  const LoadingPump previous = gLoadingPump;
  gLoadingPump = pump;
  return previous;
}

bool CFile::OpenWithModFolder(const char* name, const char* mode) {
  _stream = nullptr;
  _length = 0;
  _error = 1;
  _position = 0;
  _path[0] = '\0';
  if (!name) name = "";
  // A path that does not fit the field is not tried (a cut path would open some other file)
  // and is not kept either.
  auto tryOpen = [&](const char* format, const char* first, const char* second) {
    const int n = std::snprintf(_path, sizeof _path, format, first, second);
    if (n < 0 || n >= static_cast<int>(sizeof _path)) {
      _path[0] = '\0';
      return;
    }
    _stream = fopen_fixed(_path, mode);
  };
  if (szModDir[0]) tryOpen("%s\\%s", szModDir, name);
  // The plain name stays in the path when it fails too: it names the file the caller asked for.
  if (!_stream) tryOpen("%s%s", "", name);
  if (!_stream) {
    GlobalFileError = true;
    return true;
  }
  _error = 0;
  // A failed seek leaves the flag set, so the length is then -1: it could not be measured.
  SeekEnd(0);
  _length = GetPosition();
  SeekStart(0);
  return _error != 0;
}

bool CFile::Open(const char* name) {
  // Closed whatever the error flag says: a stream left open here would never be closed.
  if (_stream) std::fclose(_stream);
  _stream = nullptr;
  return OpenWithModFolder(name, "rb");
}

void CFile::Fail(const char* format) {
  std::snprintf(_message, sizeof _message, format, _path);
  mydebug("%s", _message);
  _error = 1;
  GlobalFileError = true;
}

bool CFile::Transfer(bool reading, void* buffer, int n) {
  if (_error) return false;
  const size_t bytes = static_cast<size_t>(n < 0 ? 0 : n);
  if (!_stream || n < 0 || (n > 0 && !buffer) ||
      (reading ? std::fread(buffer, 1, bytes, _stream) : std::fwrite(buffer, 1, bytes, _stream)) !=
          bytes) {
    Fail(reading ? kReadError : kWriteError);
    return false;
  }
  Advance(n);
  return true;
}

// Past 2 GB the count wraps as a 32-bit counter does, rather than overflow.
void CFile::Advance(int n) {
  _position = static_cast<int32_t>(static_cast<uint32_t>(_position) + static_cast<uint32_t>(n));
}

bool CFile::Read(void* buffer, int n) { return Transfer(true, buffer, n); }

bool CFile::Read(void* buffer, int size, int count) { return Read(buffer, ByteCount(size, count)); }

bool CFile::Write(const void* buffer, int n) {
  return Transfer(false, const_cast<void*>(buffer), n);
}

bool CFile::Write(const void* buffer, int size, int count) {
  return Write(buffer, ByteCount(size, count));
}

bool CFile::Seek(int offset, int origin) {
  // The position is a 32-bit count: a move it cannot count fails without moving.
  const long long target = static_cast<long long>(_position) + offset;
  const bool countable = origin != SEEK_CUR || (target >= INT_MIN && target <= INT_MAX);
  if (!_stream || !countable || std::fseek(_stream, offset, origin) != 0) {
    Fail(kSeekError);
    return false;
  }
  _position = origin == SEEK_SET   ? offset
              : origin == SEEK_CUR ? static_cast<int32_t>(target)
                                   : _length;
  return true;
}

bool CFile::SeekStart(int offset) { return Seek(offset, SEEK_SET); }

bool CFile::SeekCurrent(int offset) { return Seek(offset, SEEK_CUR); }

bool CFile::SeekEnd(int offset) { return Seek(offset, SEEK_END); }

int CFile::GetPosition() {
  if (_error) return -1;
  const long position = _stream ? std::ftell(_stream) : -1;
  if (position < 0 || position > INT_MAX) {
    Fail(kTellError);
    return -1;
  }
  return static_cast<int>(position);
}

int CFile::ReadText(char* buffer, int size, bool endsAtLineEnd) {
  const bool store = buffer && size > 0;
  int consumed = 0;
  int slot = 0;
  for (;;) {
    if (_error || !_stream) {
      if (!_error) Fail(kReadError);
      if (store) buffer[slot] = '\0';
      return consumed + 1;
    }
    const int c = std::fgetc(_stream);
    if (c == EOF) {
      Fail(kReadError);
      if (store) buffer[slot] = '\0';
      return consumed + 1;
    }
    Advance(1);
    ++consumed;
    if (c == 0 || (endsAtLineEnd && (c == '\r' || c == '\n'))) {
      if (store) buffer[slot] = '\0';
      return consumed;
    }
    if (store && slot < size - 1) buffer[slot++] = static_cast<char>(c);
  }
}

int CFile::ReadString(char* buffer, int size) { return ReadText(buffer, size, false); }

int CFile::ReadLine(char* buffer, int size) { return ReadText(buffer, size, true); }

bool CFile::ErrorFlag() {
  const bool flag = _error != 0;
  _error = 0;
  return flag;
}

bool CFile::GlobalErrorFlag() {
  const bool flag = GlobalFileError;
  GlobalFileError = false;
  return flag;
}

char* CFile::GetRealFileName() const {
  if (!_path[0]) return nullptr;
  const size_t n = std::strlen(_path) + 1;
  char* copy = new char[n];
  std::memcpy(copy, _path, n);
  return copy;
}

bool CFile::Exists(const char* name) {
  FILE* file = fopen_fixed(name, "rb");
  if (!file) return false;
  std::fclose(file);
  return true;
}
