// The lock of lists shared with the lobby's threads.
#include "core/WindowsThreadSafeObject.h"

CWindowsThreadSafeObject::CWindowsThreadSafeObject() {
  Windows::InitializeCriticalSection(&_section);
}

CWindowsThreadSafeObject::~CWindowsThreadSafeObject() { Windows::DeleteCriticalSection(&_section); }

void CWindowsThreadSafeObject::Lock() { Windows::EnterCriticalSection(&_section); }

void CWindowsThreadSafeObject::Unlock() { Windows::LeaveCriticalSection(&_section); }
