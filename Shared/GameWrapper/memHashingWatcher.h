#pragma once
// A paging watcher for long loading loops: when the machine pages heavily, it pauses so the
// disk can catch up. Nothing starts it by default; loading code may call it.
#include <cstdint>

namespace Kestrel {

class MemHashingWatcher {
 public:
  using PageInSource = uint64_t (*)();  // pages read in from disk so far
  using Pause = void (*)(unsigned ms);

  MemHashingWatcher(PageInSource source, Pause pause) : mSource(source), mPause(pause) {}

  // Up to five looks: while more than 100 pages came in since the last look, pause 2000 ms.
  // Returns whether it paused. The first look only takes the count.
  bool loadingWatch();
  // The check when flagged, else when more than 2000 ms passed since the previous call.
  bool loopedWatch(uint32_t nowMs);
  void flagNextLoopLikely() { mNextLoopLikely = true; }

 private:
  PageInSource mSource;
  Pause mPause;
  bool mHaveLast = false;
  uint64_t mLastPageIns = 0;
  bool mNextLoopLikely = false;
  bool mHaveLastCall = false;
  uint32_t mLastCallMs = 0;
};

// The machine's major page faults (/proc/vmstat), 0 when unknown.
uint64_t systemPageIns();

// The process-wide watcher over the machine's count and giveOSTime.
bool loadingWatchMemHashing();
bool loopedWatchMemHashing();
void flagNextLoopLikelyHashing();

}  // namespace Kestrel
