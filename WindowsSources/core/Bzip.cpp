// Packing and unpacking the compressed companion files.
#include "core/Bzip.h"

#include <bzlib.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/File.h"

namespace {

constexpr int kBlockSize = 4096;

// The modification time in whole seconds; false when the file does not exist.
bool ModificationTime(const std::string& path, long long* seconds) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return false;
  *seconds = static_cast<long long>(info.st_mtime);
  return true;
}

void ReportOpenFailure(const std::string& name) {
  std::printf("can't open [%s]\n", name.c_str());
  std::perror("reason:");
}

}  // namespace

CBzip::CBzip() : _level(9) {}

CBzip::~CBzip() = default;

void CBzip::InternalInit() { _level = 9; }

char* CBzip::PatchPackedFileName(const char* name) {
  const std::string packed = std::string(name ? name : "") + ".bz2";
  char* copy = new char[packed.size() + 1];
  std::memcpy(copy, packed.c_str(), packed.size() + 1);
  return copy;
}

bool CBzip::SameFile(const char* a, const char* b, int) {
  long long timeA, timeB;
  return ModificationTime(DataFilePath(a), &timeA) && ModificationTime(DataFilePath(b), &timeB) &&
         timeA >= timeB;
}

bool CBzip::CompressFile(const char* name, bool onlyIfNewer) {
  const std::string base(name ? name : "");
  const std::string scriptName = base + ".vxg";
  const std::string packedPath = DataFilePath((base + ".bz2").c_str());
  const std::string scriptPath = DataFilePath(scriptName.c_str());

  if (onlyIfNewer) {
    long long packedTime, scriptTime;
    if (ModificationTime(packedPath, &packedTime) && ModificationTime(scriptPath, &scriptTime) &&
        packedTime > scriptTime)
      return true;
    std::remove(packedPath.c_str());
  }

  FILE* script = OpenRegularFile(scriptPath, "rb");
  if (!script) {
    ReportOpenFailure(scriptName);
    return false;
  }
  // The stream is closed with its status: the library's plain close drops the error of the
  // last write, and a full disk would leave a cut companion reported as packed.
  bool opened = false;
  const bool ok = ReplaceFile(packedPath, [&](FILE* part) {
    int status = BZ_OK;
    BZFILE* packed = BZ2_bzWriteOpen(&status, part, _level >= 1 && _level <= 9 ? _level : 9, 0, 0);
    if (!packed) return false;
    opened = true;
    char block[kBlockSize];
    bool written = true;
    for (;;) {
      const size_t n = std::fread(block, 1, sizeof block, script);
      if (n > 0) {
        BZ2_bzWrite(&status, packed, block, static_cast<int>(n));
        if (status != BZ_OK) {
          written = false;
          break;
        }
      }
      if (n < sizeof block) {
        written = !std::ferror(script);
        break;
      }
    }
    if (written) {
      BZ2_bzWriteClose(&status, packed, 0, nullptr, nullptr);
      if (status == BZ_OK) return true;
    }
    // After a failed write or close the library returns without freeing its stream until the
    // file's error is cleared; then it can be abandoned.
    std::clearerr(part);
    BZ2_bzWriteClose(&status, packed, 1, nullptr, nullptr);
    return false;
  });
  std::fclose(script);
  if (!opened) std::printf("can't bz2openstream\n");
  return ok;
}

bool CBzip::DecompressFile(const char* name, unsigned long long announcedSize) {
  const std::string base(name ? name : "");
  const std::string scriptName = base + ".vxg";
  const std::string packedPath = DataFilePath((base + ".bz2").c_str());
  const std::string scriptPath = DataFilePath(scriptName.c_str());
  const unsigned long long limit =
      announcedSize > 0 ? std::min(announcedSize, kMaxUnpackedSize) : kMaxUnpackedSize;

  // Only a regular file is a companion: a link, pipe or device is refused before any read.
  FILE* source = OpenRegularFile(packedPath, "rb", false);
  int status = BZ_OK;
  BZFILE* packed = source ? BZ2_bzReadOpen(&status, source, 0, 0, nullptr, 0) : nullptr;
  if (!packed) {
    std::printf("can't bz2openstream\n");
    if (source) std::fclose(source);
    return false;
  }
  // The stream must end with its end marker (a cut or damaged stream gives an error), and
  // within the limit.
  bool began = false;
  const bool ok = ReplaceFile(scriptPath, [&](FILE* part) {
    began = true;
    char block[kBlockSize];
    unsigned long long total = 0;
    do {
      const int n = BZ2_bzRead(&status, packed, block, sizeof block);
      if (status != BZ_OK && status != BZ_STREAM_END) return false;
      total += static_cast<unsigned long long>(n);
      if (total > limit) {
        std::printf("[%s] unpacks past %llu bytes\n", scriptName.c_str(), limit);
        return false;
      }
      if (n > 0 && std::fwrite(block, 1, static_cast<size_t>(n), part) != static_cast<size_t>(n))
        return false;
    } while (status == BZ_OK);
    return true;
  });
  int closeStatus = BZ_OK;
  BZ2_bzReadClose(&closeStatus, packed);
  std::fclose(source);
  if (!began) ReportOpenFailure(scriptName);
  if (!ok) return false;
  std::remove(packedPath.c_str());
  return true;
}
