#pragma once
// What the DirectX emulation takes from the Windows layer: the basic types, the COM base, the
// device context and logging. Preferences come through RenderStuff/CardSettings.h.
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
