#pragma once
// A lock for lists shared between the lobby's threads and the main thread.
#include "WindowsCompat/CriticalSection.h"

class CWindowsThreadSafeObject {
 public:
  CWindowsThreadSafeObject();
  virtual ~CWindowsThreadSafeObject();

  CWindowsThreadSafeObject(const CWindowsThreadSafeObject&) = delete;
  CWindowsThreadSafeObject& operator=(const CWindowsThreadSafeObject&) = delete;

  // Enters resp. leaves the object's critical section (recursive).
  virtual void Lock();
  virtual void Unlock();

 private:
  Windows::CRITICAL_SECTION _section{};
};
