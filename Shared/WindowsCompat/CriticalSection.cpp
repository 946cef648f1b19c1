// Windows critical sections over a recursive mutex.
#include "WindowsCompat/CriticalSection.h"

#include <mutex>

namespace Windows {

namespace {
// Each critical section keeps a heap-allocated recursive mutex in LockSemaphore, which every call
// reaches through this lookup. A null section or null LockSemaphore makes entering and leaving do
// nothing.
std::recursive_mutex* LockOf(LPCRITICAL_SECTION section) {
  return section ? static_cast<std::recursive_mutex*>(section->LockSemaphore) : nullptr;
}
}  // namespace

void InitializeCriticalSection(LPCRITICAL_SECTION section) {
  if (section) section->LockSemaphore = new std::recursive_mutex;
}

void EnterCriticalSection(LPCRITICAL_SECTION section) {
  if (std::recursive_mutex* lock = LockOf(section)) lock->lock();
}

void LeaveCriticalSection(LPCRITICAL_SECTION section) {
  if (std::recursive_mutex* lock = LockOf(section)) lock->unlock();
}

void DeleteCriticalSection(LPCRITICAL_SECTION section) {
  if (!section) return;
  // No thread may still hold the mutex here. Clearing the field afterwards makes a repeated delete
  // harmless.
  delete LockOf(section);
  section->LockSemaphore = nullptr;
}

}  // namespace Windows
