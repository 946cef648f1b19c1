#pragma once
// What the DirectX emulation takes from the Windows layer: the basic types, the COM base, the
// device context, logging and preferences.
#include <cstdint>
#include <cstring>

#include "WindowsCompat/GDI.h"
#include "WindowsCompat/IUnknownImp.h"
#include "WindowsCompat/Logging.h"
#include "WindowsCompat/WindowsTypes.h"

namespace Windows {

// The base of the published COM interfaces: objects are freed through Release only.
struct IUnknown {
  virtual HRESULT QueryInterface(REFIID id, void** out) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;
};

}  // namespace Windows

namespace Kestrel {
// An integer from the preferences store (defaults file allowed), or def when it has none.
int ReadPrefInt(const char* section, const char* key, int def);
}  // namespace Kestrel
