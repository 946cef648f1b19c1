// Opening data files the way the script readers do.
#include "script/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/File.h"

namespace {

// The real path of a folder, ending in '/'; empty when it cannot be resolved.
std::string RealFolder(const std::string& folder) {
  char* real = ::realpath(folder.c_str(), nullptr);
  if (real == nullptr) return "";
  std::string text(real);
  std::free(real);
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

// The data-folder name opened read-only when it is a regular file lying inside the data folder
// or the mod folder. The place is that of the open file itself, so a link swapped after the
// check changes nothing.
std::FILE* OpenRegularInside(const char* name, bool& outside) {
  std::FILE* file = OpenRegularFile(DataFilePath(name), "r");
  if (file == nullptr) return nullptr;
  char real[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(::fileno(file));
  const ssize_t n = ::readlink(link.c_str(), real, sizeof real - 1);
  bool inside = false;
  if (n > 0) {
    const std::string place(real, static_cast<size_t>(n));
    const std::string data = RealFolder(".");
    const std::string mod = szModDir[0] != '\0' ? RealFolder(DataFilePath(szModDir)) : "";
    inside = (!data.empty() && place.compare(0, data.size(), data) == 0) ||
             (!mod.empty() && place.compare(0, mod.size(), mod) == 0);
  }
  if (!inside) {
    outside = true;
    std::fclose(file);
    return nullptr;
  }
  return file;
}

}  // namespace

std::FILE* OpenDataFile(const char* name, const char* mode, char* path, size_t pathSize) {
  std::FILE* file = nullptr;
  if (szModDir[0] != '\0') {
    char modPath[1024];
    int n = std::snprintf(modPath, sizeof modPath, "%s\\%s", szModDir, name);
    if (n > 0 && static_cast<size_t>(n) < sizeof modPath) {
      file = fopen_fixed(modPath, mode);
      if (file) {
        std::snprintf(path, pathSize, "%s", modPath);
        return file;
      }
    }
  }
  std::snprintf(path, pathSize, "%s", name);
  return fopen_fixed(name, mode);
}

std::FILE* OpenIncludedFile(const char* name, char* path, size_t pathSize, bool& outside) {
  outside = false;
  if (szModDir[0] != '\0') {
    char modPath[1024];
    int n = std::snprintf(modPath, sizeof modPath, "%s\\%s", szModDir, name);
    if (n > 0 && static_cast<size_t>(n) < sizeof modPath) {
      std::FILE* file = OpenRegularInside(modPath, outside);
      if (file || outside) {
        std::snprintf(path, pathSize, "%s", modPath);
        return file;
      }
    }
  }
  std::snprintf(path, pathSize, "%s", name);
  return OpenRegularInside(name, outside);
}

bool IsSafeDataName(const char* name) {
  if (name == nullptr || name[0] == '\0') return false;
  if (name[0] == '/' || name[0] == '\\') return false;
  if (std::strchr(name, ':') != nullptr) return false;  // drive letters and other roots
  const char* part = name;
  for (;;) {
    size_t n = std::strcspn(part, "/\\");
    if (n == 2 && part[0] == '.' && part[1] == '.') return false;
    if (part[n] == '\0') return true;
    part += n + 1;
  }
}
