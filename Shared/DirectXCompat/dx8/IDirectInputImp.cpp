// DirectInput 8 with its one keyboard device.
#include "DirectXCompat/dx8/IDirectInputImp.h"

#include <algorithm>
#include <cstring>

#include "WindowsCompat/Logging.h"

namespace Kestrel {

namespace {
constinit Logging gLog("code", sourceFileBaseName(__FILE__), Logging::kError);

bool SameId(Windows::REFGUID a, Windows::REFGUID b) {
  return std::memcmp(&a, &b, sizeof(Windows::GUID)) == 0;
}
}  // namespace

using Windows::DWORD;
using Windows::HRESULT;
using Windows::ULONG;

HRESULT IDirectInputImp::QueryInterface(Windows::REFIID, void**) { return 0; }
ULONG IDirectInputImp::AddRef() {
  ++mRefCount;
  return 0;
}

// A holder that took a reference keeps the object: the first Release must not free it.
ULONG IDirectInputImp::Release() {
  if (--mRefCount <= 0) delete this;
  return 0;
}

HRESULT IDirectInputImp::CreateDevice(Windows::REFGUID device, IDirectInputDeviceImp** out, void*) {
  if (!SameId(device, Windows::GUID_SysKeyboard)) {
    gLog.error("only the system keyboard can be created");
    return Windows::kDirectInputFailure;
  }
  auto* keyboard = new IDirectInputKeyboardDeviceImp();
  IDirectInputKeyboardDeviceImp::gKeyboard = keyboard;
  if (out)
    *out = keyboard;
  else
    keyboard->Release();
  return 0;
}

HRESULT IDirectInputImp::EnumDevices(DWORD, Windows::LPDIENUMDEVICESCALLBACKA callback,
                                     void* context, DWORD) {
  if (!callback) return 0;
  Windows::DIDEVICEINSTANCEA instance{};
  instance.guidInstance = Windows::GUID_Joystick;
  callback(&instance, context);
  return 0;
}

HRESULT IDirectInputImp::GetDeviceStatus(Windows::REFGUID) { return 0; }
HRESULT IDirectInputImp::RunControlPanel(Windows::HWND, DWORD) { return 0; }
HRESULT IDirectInputImp::Initialize(Windows::HINSTANCE, DWORD) { return 0; }
HRESULT IDirectInputImp::FindDevice(Windows::REFGUID, const char*, Windows::GUID*) { return 0; }
HRESULT IDirectInputImp::EnumDevicesBySemantics(const char*, void*, void*, void*, DWORD) {
  return 0;
}
HRESULT IDirectInputImp::ConfigureDevices(void*, void*, DWORD, void*) { return 0; }

HRESULT IDirectInputDeviceImp::QueryInterface(Windows::REFIID, void**) { return 0; }
ULONG IDirectInputDeviceImp::AddRef() {
  ++mRefCount;
  return 0;
}
ULONG IDirectInputDeviceImp::Release() {
  if (--mRefCount <= 0) delete this;
  return 0;
}

HRESULT IDirectInputDeviceImp::GetCapabilities(Windows::DIDEVCAPS* capabilities) {
  if (!capabilities) return 0;
  *capabilities = Windows::DIDEVCAPS{};
  capabilities->dwFlags = Windows::DIDC_POLLEDDATAFORMAT;
  return 0;
}

HRESULT IDirectInputDeviceImp::EnumObjects(void*, void*, DWORD) { return 0; }
HRESULT IDirectInputDeviceImp::GetProperty(Windows::REFGUID, void*) { return 0; }
HRESULT IDirectInputDeviceImp::SetProperty(Windows::REFGUID, const void*) { return 0; }
HRESULT IDirectInputDeviceImp::Acquire() { return 0; }
HRESULT IDirectInputDeviceImp::Unacquire() { return 0; }
HRESULT IDirectInputDeviceImp::GetDeviceState(DWORD, void*) { return 0; }
HRESULT IDirectInputDeviceImp::GetDeviceData(DWORD, Windows::DIDEVICEOBJECTDATA*, DWORD*, DWORD) {
  return 0;
}
HRESULT IDirectInputDeviceImp::SetDataFormat(const void*) { return 0; }
HRESULT IDirectInputDeviceImp::SetEventNotification(Windows::HANDLE) { return 0; }
HRESULT IDirectInputDeviceImp::SetCooperativeLevel(Windows::HWND, DWORD) { return 0; }
HRESULT IDirectInputDeviceImp::GetObjectInfo(void*, DWORD, DWORD) { return 0; }
HRESULT IDirectInputDeviceImp::GetDeviceInfo(Windows::DIDEVICEINSTANCEA*) { return 0; }
HRESULT IDirectInputDeviceImp::RunControlPanel(Windows::HWND, DWORD) { return 0; }
HRESULT IDirectInputDeviceImp::Initialize(Windows::HINSTANCE, DWORD, Windows::REFGUID) { return 0; }
HRESULT IDirectInputDeviceImp::CreateEffect(Windows::REFGUID, const void*, void**, void*) {
  return 0;
}
HRESULT IDirectInputDeviceImp::EnumEffects(void*, void*, DWORD) { return 0; }
HRESULT IDirectInputDeviceImp::GetEffectInfo(void*, Windows::REFGUID) { return 0; }
HRESULT IDirectInputDeviceImp::GetForceFeedbackState(DWORD*) { return 0; }
HRESULT IDirectInputDeviceImp::SendForceFeedbackCommand(DWORD) { return 0; }
HRESULT IDirectInputDeviceImp::EnumCreatedEffectObjects(void*, void*, DWORD) { return 0; }
HRESULT IDirectInputDeviceImp::Escape(void*) { return 0; }
HRESULT IDirectInputDeviceImp::Poll() { return 0; }
HRESULT IDirectInputDeviceImp::SendDeviceData(DWORD, const Windows::DIDEVICEOBJECTDATA*, DWORD*,
                                              DWORD) {
  return 0;
}
HRESULT IDirectInputDeviceImp::EnumEffectsInFile(const char*, void*, void*, DWORD) { return 0; }
HRESULT IDirectInputDeviceImp::WriteEffectToFile(const char*, DWORD, void*, DWORD) { return 0; }
HRESULT IDirectInputDeviceImp::BuildActionMap(void*, const char*, DWORD) { return 0; }
HRESULT IDirectInputDeviceImp::SetActionMap(void*, const char*, DWORD) { return 0; }
HRESULT IDirectInputDeviceImp::GetImageInfo(void*) { return 0; }

IDirectInputKeyboardDeviceImp* IDirectInputKeyboardDeviceImp::gKeyboard = nullptr;

IDirectInputKeyboardDeviceImp::~IDirectInputKeyboardDeviceImp() {
  if (gKeyboard == this) gKeyboard = nullptr;
}

// Copies the key state, bounded by the caller's size.
HRESULT IDirectInputKeyboardDeviceImp::GetDeviceState(DWORD size, void* state) {
  if (state) std::memcpy(state, mKeyState, std::min<size_t>(size, sizeof mKeyState));
  return 0;
}

HRESULT IDirectInputKeyboardDeviceImp::GetDeviceData(DWORD, Windows::DIDEVICEOBJECTDATA*,
                                                     DWORD* count, DWORD) {
  if (count) *count = 0;
  return 0;
}

void debugWriteKeyInput(const char*, const Windows::DIDEVICEOBJECTDATA*) {}

}  // namespace Kestrel

namespace Windows {

HRESULT DirectInput8Create(HINSTANCE, DWORD, REFIID, void** out, void*) {
  if (!out) return 0;
  *out = new Kestrel::IDirectInputImp();
  return 0;
}

}  // namespace Windows
