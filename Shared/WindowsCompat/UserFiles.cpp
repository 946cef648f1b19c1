// The user's files under the XDG folders, and replacing a file whole.
#include "WindowsCompat/UserFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "WindowsCompat/Paths.h"

namespace Kestrel {

namespace {

enum class Place { kData, kConfig, kCache };

struct Rule {
  const char* gameName;  // with "\"; a trailing "*" matches any rest, which is kept
  Place place;
  const char* diskName;  // the rest is appended to it
  bool shipped;
};

constexpr Rule kRules[] = {
    {"scenarios\\save games\\*", Place::kData, "save games/", false},
    {"history.txt", Place::kData, "history.txt", false},
    {"savedebug.txt", Place::kData, "savedebug.txt", false},
    {"traffic.csv", Place::kData, "traffic.csv", false},
    {"temp.vxg", Place::kData, "temp.vxg", false},
    {"screen.tga", Place::kData, "screen.tga", false},
    {"ScreenSave*", Place::kData, "ScreenSave", false},
    {"config.vx", Place::kConfig, "config.vx", false},
    {"settings.cfg", Place::kConfig, "settings.cfg", true},
    {"map\\navaldist.tbl", Place::kCache, "navaldist.tbl", true},
    {"rendering.3dmf", Place::kCache, "rendering.3dmf", false},
};

char Folded(char c) {
  if (c == '/') return '\\';
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The rest of name after the rule's text ("" for a whole match); false when it does not match.
bool Match(const char* pattern, const char* name, std::string& rest) {
  for (; *pattern; ++pattern, ++name) {
    if (*pattern == '*' && pattern[1] == '\0') {
      rest = name;
      return true;
    }
    // "folder\*" stands for the folder itself too.
    if (*name == '\0' && pattern[0] == '\\' && pattern[1] == '*' && pattern[2] == '\0') {
      rest.clear();
      return true;
    }
    if (Folded(*pattern) != Folded(*name)) return false;
  }
  rest.clear();
  return *name == '\0';
}

const char* Folder(Place place) {
  switch (place) {
    case Place::kConfig: return userConfigPath();
    case Place::kCache: return cacheDataPath();
    case Place::kData: break;
  }
  return userDataPath();
}

// Text that would leave its folder is kept out of a user path.
bool Contained(const std::string& text) {
  std::string part;
  for (size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : '/';
    if (c == '/' || c == '\\') {
      if (part == "..") return false;
      part.clear();
    } else {
      part += c;
    }
  }
  return text.empty() || (text[0] != '/' && text[0] != '\\');
}

void SyncFolderOf(const std::string& path) {
  const size_t cut = path.rfind('/');
  const std::string folder = cut == std::string::npos ? "." : path.substr(0, cut ? cut : 1);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

UserFile UserFilePath(const char* gameName, const char* modFolder) {
  UserFile file;
  if (!gameName) return file;
  for (const Rule& rule : kRules) {
    std::string rest;
    if (!Match(rule.gameName, gameName, rest)) continue;
    const std::string mod = modFolder ? modFolder : "";
    if (!Contained(rest) || !Contained(mod)) return file;
    std::string path = Folder(rule.place);
    if (!path.empty() && path.back() != '/') path += '/';
    if (!mod.empty()) path += "mods/" + mod + "/";
    path += rule.diskName;
    path += rest;
    for (char& c : path)
      if (c == '\\') c = '/';
    const size_t cut = path.rfind('/');
    if (cut != std::string::npos && cut > 0) CreatePathIfNeeded(path.substr(0, cut).c_str());
    file.path = Windows::GetFileSystemSuitablePath(path.c_str());
    file.shipped = rule.shipped;
    return file;
  }
  return file;
}

namespace {

// Temporary files of earlier replacements of path that never finished (the program was killed
// between the write and the rename): "<name>.part.XXXXXX" beside it. Removed before the next
// replacement of the same name; a link of that name is removed, never followed.
void RemoveStaleParts(const std::string& path) {
  const size_t cut = path.rfind('/');
  const std::string folder = cut == std::string::npos ? "." : path.substr(0, cut ? cut : 1);
  const std::string prefix = (cut == std::string::npos ? path : path.substr(cut + 1)) + ".part.";
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0)
      stale.push_back(name);
  }
  ::closedir(dir);
  for (const std::string& name : stale) {
    struct stat info;
    const std::string full = folder + "/" + name;
    if (::lstat(full.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) ::unlink(full.c_str());
  }
}

}  // namespace

std::FILE* OpenRegularFile(const std::string& path, const char* mode, bool readLinks) {
  if (!mode || (mode[0] != 'r' && mode[0] != 'w' && mode[0] != 'a')) {
    errno = EINVAL;
    return nullptr;
  }
  const bool update = std::strchr(mode, '+') != nullptr;
  const bool writes = mode[0] != 'r' || update;
  int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  flags |= update ? O_RDWR : (writes ? O_WRONLY : O_RDONLY);
  if (writes || !readLinks) flags |= O_NOFOLLOW;
  if (mode[0] == 'w') flags |= O_CREAT | O_TRUNC;
  if (mode[0] == 'a') flags |= O_CREAT | O_APPEND;
  // A pipe or a device never blocks the open itself: the check that it is a regular file comes
  // after it, on the file actually opened.
  const int fd = ::open(path.c_str(), flags, 0644);
  if (fd < 0) return nullptr;
  struct stat info {};
  const int status = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || status < 0 ||
      ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
    const int why = S_ISDIR(info.st_mode) ? EISDIR : ENXIO;
    ::close(fd);
    errno = why;
    return nullptr;
  }
  std::FILE* file = ::fdopen(fd, mode);
  if (!file) {
    const int why = errno;
    ::close(fd);
    errno = why;
  }
  return file;
}

bool ReplaceFile(const std::string& path, const std::function<bool(std::FILE*)>& write) {
  if (path.empty() || path.back() == '/') return false;
  RemoveStaleParts(path);
  std::string temporary = path + ".part.XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  ::fchmod(fd, 0644);  // mkostemp's own mode is 0600
  std::FILE* out = ::fdopen(fd, "wb");
  if (!out) {
    ::close(fd);
    std::remove(temporary.c_str());
    return false;
  }
  bool ok = false;
  try {
    ok = write && write(out);
  } catch (...) {
    std::fclose(out);
    std::remove(temporary.c_str());
    throw;
  }
  ok = std::fflush(out) == 0 && ok;
  ok = ok && ::fsync(::fileno(out)) == 0;
  ok = std::fclose(out) == 0 && ok;
  if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) {
    std::remove(temporary.c_str());
    return false;
  }
  SyncFolderOf(path);
  return true;
}

bool ReplaceFile(const std::string& path, const void* data, size_t size) {
  return ReplaceFile(path, [&](std::FILE* out) {
    return size == 0 || (data && std::fwrite(data, 1, size, out) == size);
  });
}

}  // namespace Kestrel
