#pragma once
// Windows critical sections: recursive locks, over std::recursive_mutex.
#include <cstdint>

namespace Windows {

// The Windows record; the lock itself hangs off LockSemaphore, the other fields stay untouched.
struct _RTL_CRITICAL_SECTION {
  void* DebugInfo;
  int32_t LockCount;
  int32_t RecursionCount;
  void* OwningThread;
  void* LockSemaphore;
  uintptr_t SpinCount;
};
typedef _RTL_CRITICAL_SECTION RTL_CRITICAL_SECTION;
typedef _RTL_CRITICAL_SECTION* PRTL_CRITICAL_SECTION;
typedef _RTL_CRITICAL_SECTION CRITICAL_SECTION;
typedef _RTL_CRITICAL_SECTION* LPCRITICAL_SECTION;

void InitializeCriticalSection(LPCRITICAL_SECTION section);
// Waits without time limit; the owning thread may enter again (each enter needs a leave).
void EnterCriticalSection(LPCRITICAL_SECTION section);
void LeaveCriticalSection(LPCRITICAL_SECTION section);
void DeleteCriticalSection(LPCRITICAL_SECTION section);

}  // namespace Windows
