// Opening data files the way the script readers do.
#include "script/DataFile.h"

#include <cstring>

#include "core/File.h"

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
