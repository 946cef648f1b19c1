#pragma once
// Which file a folder entry names and which version of it: a write moves its times, a file put
// in its place has another inode. Kept by those that skip reading a file they read before.
#include <sys/stat.h>

#include <cstdint>

struct SFileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  mode_t mode = 0;
  int64_t modified = 0, modifiedNs = 0, changed = 0, changedNs = 0;

  static SFileIdentity Of(const struct stat& info) {
    SFileIdentity id;
    id.device = info.st_dev;
    id.inode = info.st_ino;
    id.size = info.st_size;
    id.mode = info.st_mode;
    id.modified = info.st_mtim.tv_sec;
    id.modifiedNs = info.st_mtim.tv_nsec;
    id.changed = info.st_ctim.tv_sec;
    id.changedNs = info.st_ctim.tv_nsec;
    return id;
  }
  bool operator==(const SFileIdentity&) const = default;
};
