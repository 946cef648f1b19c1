// Packing and unpacking the compressed companion files.
#include "core/Bzip.h"

#include <bzlib.h>
#include <sys/stat.h>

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

  FILE* script = std::fopen(scriptPath.c_str(), "rb");
  if (!script) {
    ReportOpenFailure(scriptName);
    return false;
  }
  // The stream is closed with its status: the library's plain close drops the error of the
  // last write, and a full disk would leave a cut companion reported as packed.
  const std::string partPath = packedPath + ".part";
  FILE* part = std::fopen(partPath.c_str(), "wb");
  int status = BZ_OK;
  BZFILE* packed =
      part ? BZ2_bzWriteOpen(&status, part, _level >= 1 && _level <= 9 ? _level : 9, 0, 0) : nullptr;
  if (!packed) {
    std::printf("can't bz2openstream\n");
    if (part) std::fclose(part);
    std::remove(partPath.c_str());
    std::fclose(script);
    return false;
  }
  char block[kBlockSize];
  bool ok = true;
  for (;;) {
    const size_t n = std::fread(block, 1, sizeof block, script);
    if (n > 0) {
      BZ2_bzWrite(&status, packed, block, static_cast<int>(n));
      if (status != BZ_OK) {
        ok = false;
        break;
      }
    }
    if (n < sizeof block) {
      ok = !std::ferror(script);
      break;
    }
  }
  if (ok) {
    BZ2_bzWriteClose(&status, packed, 0, nullptr, nullptr);
    ok = status == BZ_OK;
  }
  if (!ok) {
    // After a failed write the library returns without freeing its stream until the file's
    // error is cleared; then it can be abandoned.
    std::clearerr(part);
    BZ2_bzWriteClose(&status, packed, 1, nullptr, nullptr);
  }
  ok = (std::fclose(part) == 0) && ok;
  std::fclose(script);
  if (!ok || std::rename(partPath.c_str(), packedPath.c_str()) != 0) {
    std::remove(partPath.c_str());
    return false;
  }
  return true;
}

bool CBzip::DecompressFile(const char* name) {
  const std::string base(name ? name : "");
  const std::string scriptName = base + ".vxg";
  const std::string packedPath = DataFilePath((base + ".bz2").c_str());
  const std::string scriptPath = DataFilePath(scriptName.c_str());
  const std::string partPath = scriptPath + ".part";

  BZFILE* packed = BZ2_bzopen(packedPath.c_str(), "rb");
  if (!packed) {
    std::printf("can't bz2openstream\n");
    return false;
  }
  FILE* part = std::fopen(partPath.c_str(), "wb");
  if (!part) {
    ReportOpenFailure(scriptName);
    BZ2_bzclose(packed);
    return false;
  }
  char block[kBlockSize];
  bool ok = true;
  int n;
  while ((n = BZ2_bzread(packed, block, sizeof block)) > 0) {
    if (std::fwrite(block, 1, static_cast<size_t>(n), part) != static_cast<size_t>(n)) {
      ok = false;
      break;
    }
  }
  // A read gives 0 only after the stream's end marker (a cut or damaged stream gives -1);
  // the library then reports no error.
  int status = BZ_OK;
  BZ2_bzerror(packed, &status);
  ok = ok && n == 0 && status == BZ_OK;
  BZ2_bzclose(packed);
  ok = (std::fclose(part) == 0) && ok;
  if (!ok || std::rename(partPath.c_str(), scriptPath.c_str()) != 0) {
    std::remove(partPath.c_str());
    return false;
  }
  std::remove(packedPath.c_str());
  return true;
}
