#pragma once
// The reference count behind every emulated COM object (DirectDraw, Direct3D, DirectPlay, the
// D3DX context) and behind mutex and event handles.
#include <atomic>

#include "WindowsCompat/WindowsTypes.h"

namespace Kestrel {

class IUnknownImp {
 public:
  IUnknownImp() = default;
  explicit IUnknownImp(int count) : mRefCount(count) {}
  IUnknownImp(const IUnknownImp&) = delete;
  IUnknownImp& operator=(const IUnknownImp&) = delete;

  virtual Windows::HRESULT QueryInterface(Windows::REFIID id, void** out);  // 0, writes nothing
  virtual Windows::ULONG AddRef();                                          // the new count
  virtual Windows::ULONG Release();  // frees the object when the count reaches 0; always 0
  virtual ~IUnknownImp();            // marks the count dead

  int refCount() const { return mRefCount.load(); }

  static constexpr int kDeadCount = static_cast<int>(0xDEADBEEF);

 private:
  std::atomic<int> mRefCount{1};
};

}  // namespace Kestrel
