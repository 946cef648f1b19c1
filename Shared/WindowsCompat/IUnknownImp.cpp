// The reference count of every emulated COM object.
#include "WindowsCompat/IUnknownImp.h"

namespace Kestrel {

Windows::HRESULT IUnknownImp::QueryInterface(Windows::REFIID, void**) { return 0; }

Windows::ULONG IUnknownImp::AddRef() { return static_cast<Windows::ULONG>(++mRefCount); }

// The result is 0 whatever remains. The object is not touched after the count went down
// unless this call took it to 0: another holder may free it at any moment.
Windows::ULONG IUnknownImp::Release() {
  if (mRefCount.fetch_sub(1) <= 1) {
    mRefCount = 0;
    delete this;
  }
  return 0;
}

IUnknownImp::~IUnknownImp() { mRefCount = kDeadCount; }

}  // namespace Kestrel
