// The paging watcher of long loading loops.
#include "GameWrapper/memHashingWatcher.h"

#include <cstdio>
#include <cstring>

#include "WindowsCompat/Logging.h"
#include "WindowsCompat/Time.h"

namespace Kestrel {

namespace {

// Decides whether a long loading loop should stop for a while because the machine is paging. Each
// look compares the page-in count with the one kept from the look before, and a jump leads to a
// pause and another look. The free functions share one watcher, fed by the kernel's count and
// pausing through giveOSTime.
constinit Logging gLog("code", sourceFileBaseName(__FILE__), Logging::kError);

constexpr int kMaxPauses = 5;
constexpr uint64_t kQuietPages = 100;
constexpr unsigned kPauseMs = 2000;

}  // namespace

bool MemHashingWatcher::loadingWatch() {
  bool paused = false;
  for (int i = 0; i < kMaxPauses; ++i) {
    uint64_t now = mSource();
    // The order of the tests matters: a count that fell, such as 0 from a failed read, ends here
    // before the unsigned subtraction could wrap. From 1000, a count of 1100 is quiet and 1101
    // pauses.
    bool quiet = !mHaveLast || now <= mLastPageIns || now - mLastPageIns <= kQuietPages;
    mHaveLast = true;
    mLastPageIns = now;
    if (quiet) return paused;
    gLog.debug("----- Paws ------");
    mPause(kPauseMs);
    paused = true;
  }
  return true;
}

bool MemHashingWatcher::loopedWatch(uint32_t nowMs) {
  bool run = false;
  if (mNextLoopLikely) {
    mNextLoopLikely = false;
    run = true;
  } else {
    // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFF00 to 0x00000800 gives
    // 2304 ms, so the check runs.
    run = mHaveLastCall && nowMs - mLastCallMs > kPauseMs;
  }
  mHaveLastCall = true;
  mLastCallMs = nowMs;
  return run && loadingWatch();
}

uint64_t systemPageIns() {
  FILE* file = std::fopen("/proc/vmstat", "r");
  if (!file) return 0;
  char name[64];
  unsigned long long value = 0;
  uint64_t result = 0;
  while (std::fscanf(file, "%63s %llu", name, &value) == 2) {
    if (std::strcmp(name, "pgmajfault") == 0) {
      result = value;
      break;
    }
  }
  std::fclose(file);
  return result;
}

namespace {

void pause(unsigned ms) { giveOSTime(ms); }

MemHashingWatcher& watcher() {
  static MemHashingWatcher instance(&systemPageIns, &pause);
  return instance;
}

}  // namespace

bool loadingWatchMemHashing() { return watcher().loadingWatch(); }
bool loopedWatchMemHashing() { return watcher().loopedWatch(Windows::GetTickCount()); }
void flagNextLoopLikelyHashing() { watcher().flagNextLoopLikely(); }

}  // namespace Kestrel
