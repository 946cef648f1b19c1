#include "core/File.h"

#include <unistd.h>

#include <climits>
#include <cstring>
#include <mutex>

#include "WindowsCompat/Paths.h"
#include "core/Debug.h"

char szModDir[256] = "";

bool CFile::GlobalFileError = false;
int CFile::_nFiles = 0;

namespace {

CFile::LoadingPump gLoadingPump = nullptr;

constexpr const char* kReadError = " Error reading file %s!\n";
constexpr const char* kWriteError = " Error writing file %s!\n";
constexpr const char* kSeekError = " Error seeking in file %s!\n";
constexpr const char* kTellError = "Could not return current file position in file %s!\n";

// size * count as a byte count; -1 when it is negative or does not fit an int.
int ByteCount(int size, int count) {
  const long long bytes = static_cast<long long>(size) * count;
  return (size < 0 || count < 0 || bytes > INT_MAX) ? -1 : static_cast<int>(bytes);
}

}  // namespace

void SetDataPath() {
  static std::once_flag bIsChanged;
  std::call_once(bIsChanged, [] {
    const std::string folder = std::string(Kestrel::bundlePath()) + "Veltara2 Data Files";
    if (::chdir(folder.c_str()) != 0)
      std::fprintf(stderr, "Cannot change directory into the data folder: %s\n", folder.c_str());
  });
}

std::string DataFilePath(const char* name) {
  SetDataPath();
  std::string copy(name ? name : "");
  Windows::ConvertBackslashToSlash(copy.data());
  return Windows::GetFileSystemSuitablePath(copy.c_str());
}

FILE* fopen_fixed(const char* name, const char* mode) {
  if (!name || !mode) return nullptr;
  return std::fopen(DataFilePath(name).c_str(), mode);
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

void CFile::SetLoadingPump(LoadingPump pump) { gLoadingPump = pump; }

bool CFile::OpenWithModFolder(const char* name, const char* mode) {
  _stream = nullptr;
  _length = 0;
  _error = 1;
  _position = 0;
  _path[0] = '\0';
  if (!name) name = "";
  // A path that does not fit the field is not tried: it would open some other file.
  auto tryOpen = [&](const char* format, const char* first, const char* second) {
    const int n = std::snprintf(_path, sizeof _path, format, first, second);
    if (n < 0 || n >= static_cast<int>(sizeof _path)) return;
    _stream = fopen_fixed(_path, mode);
  };
  if (szModDir[0]) tryOpen("%s\\%s", szModDir, name);
  if (!_stream) tryOpen("%s%s", "", name);
  if (!_stream) {
    _path[0] = '\0';
    GlobalFileError = true;
    return true;
  }
  _error = 0;
  if (SeekEnd(0)) _length = GetPosition();
  SeekStart(0);
  return _error != 0;
}

bool CFile::Open(const char* name) {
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

bool CFile::Read(void* buffer, int n) {
  if (_error) return false;
  if (!_stream || n < 0 || (n > 0 && !buffer) ||
      std::fread(buffer, 1, static_cast<size_t>(n), _stream) != static_cast<size_t>(n)) {
    Fail(kReadError);
    return false;
  }
  _position += n;
  return true;
}

bool CFile::Read(void* buffer, int size, int count) {
  const int n = ByteCount(size, count);
  if (n < 0 && !_error) {
    Fail(kReadError);
    return false;
  }
  return Read(buffer, n);
}

bool CFile::Write(const void* buffer, int n) {
  if (_error) return false;
  if (!_stream || n < 0 || (n > 0 && !buffer) ||
      std::fwrite(buffer, 1, static_cast<size_t>(n), _stream) != static_cast<size_t>(n)) {
    Fail(kWriteError);
    return false;
  }
  _position += n;
  return true;
}

bool CFile::Write(const void* buffer, int size, int count) {
  const int n = ByteCount(size, count);
  if (n < 0 && !_error) {
    Fail(kWriteError);
    return false;
  }
  return Write(buffer, n);
}

bool CFile::SeekStart(int offset) {
  if (!_stream || std::fseek(_stream, offset, SEEK_SET) != 0) {
    Fail(kSeekError);
    return false;
  }
  _position = offset;
  return true;
}

bool CFile::SeekCurrent(int offset) {
  if (!_stream || std::fseek(_stream, offset, SEEK_CUR) != 0) {
    Fail(kSeekError);
    return false;
  }
  _position += offset;
  return true;
}

bool CFile::SeekEnd(int offset) {
  if (!_stream || std::fseek(_stream, offset, SEEK_END) != 0) {
    Fail(kSeekError);
    return false;
  }
  _position = _length;
  return true;
}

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
    ++_position;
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
