#pragma once
// DirectInput 8 with one device, the system keyboard, whose state reads as no key down. The
// game reads its keys from window messages; this serves code written against DirectInput.
#include <deque>
#include <mutex>

#include "WindowsCompat/WindowsTypes.h"

namespace Windows {

constexpr HRESULT kDirectInputFailure = -2020;

// The published device ids.
constexpr GUID GUID_SysKeyboard = {
    0x6F1D2B61, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
constexpr GUID GUID_SysMouse = {
    0x6F1D2B60, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
constexpr GUID GUID_Joystick = {
    0x6F1D2B70, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

struct DIDEVICEOBJECTDATA {
  DWORD dwOfs;
  DWORD dwData;
  DWORD dwTimeStamp;
  DWORD dwSequence;
  uintptr_t uAppData;
};

struct DIDEVCAPS {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwDevType;
  DWORD dwAxes;
  DWORD dwButtons;
  DWORD dwPOVs;
  DWORD dwFFSamplePeriod;
  DWORD dwFFMinTimeResolution;
  DWORD dwFirmwareRevision;
  DWORD dwHardwareRevision;
  DWORD dwFFDriverVersion;
};
static_assert(sizeof(DIDEVCAPS) == 44);
constexpr DWORD DIDC_POLLEDDATAFORMAT = 8;

struct DIDEVICEINSTANCEA {
  DWORD dwSize;
  GUID guidInstance;
  GUID guidProduct;
  DWORD dwDevType;
  char tszInstanceName[260];
  char tszProductName[260];
  GUID guidFFDriver;
  WORD wUsagePage;
  WORD wUsage;
};

using LPDIENUMDEVICESCALLBACKA = BOOL (*)(const DIDEVICEINSTANCEA* device, void* context);

}  // namespace Windows

namespace Kestrel {

class IDirectInputDeviceImp;

// The DirectInput object: its operations in the DirectInput 8 interface order.
class IDirectInputImp {
 public:
  virtual Windows::HRESULT QueryInterface(Windows::REFIID id, void** out);
  virtual Windows::ULONG AddRef();   // 0
  virtual Windows::ULONG Release();  // frees the object once every holder has released it; 0
  // The system keyboard only: anything else gives -2020 and stores nothing.
  virtual Windows::HRESULT CreateDevice(Windows::REFGUID device, IDirectInputDeviceImp** out,
                                        void* outer);
  // Reports one device, the joystick id, whatever is asked for.
  virtual Windows::HRESULT EnumDevices(Windows::DWORD type,
                                       Windows::LPDIENUMDEVICESCALLBACKA callback, void* context,
                                       Windows::DWORD flags);
  virtual Windows::HRESULT GetDeviceStatus(Windows::REFGUID device);
  virtual Windows::HRESULT RunControlPanel(Windows::HWND owner, Windows::DWORD flags);
  virtual Windows::HRESULT Initialize(Windows::HINSTANCE instance, Windows::DWORD version);
  virtual Windows::HRESULT FindDevice(Windows::REFGUID kind, const char* name, Windows::GUID* out);
  virtual Windows::HRESULT EnumDevicesBySemantics(const char* user, void* actionFormat,
                                                  void* callback, void* context,
                                                  Windows::DWORD flags);
  virtual Windows::HRESULT ConfigureDevices(void* callback, void* parameters, Windows::DWORD flags,
                                            void* data);
  virtual ~IDirectInputImp() = default;

 private:
  int mRefCount = 1;
};

// The base of the devices: its operations in the DirectInput 8 device interface order.
class IDirectInputDeviceImp {
 public:
  virtual Windows::HRESULT QueryInterface(Windows::REFIID id, void** out);
  virtual Windows::ULONG AddRef();
  virtual Windows::ULONG Release();  // frees the device once every holder has released it; 0
  virtual Windows::HRESULT GetCapabilities(Windows::DIDEVCAPS* capabilities);
  virtual Windows::HRESULT EnumObjects(void* callback, void* context, Windows::DWORD flags);
  virtual Windows::HRESULT GetProperty(Windows::REFGUID property, void* header);
  virtual Windows::HRESULT SetProperty(Windows::REFGUID property, const void* header);
  virtual Windows::HRESULT Acquire();
  virtual Windows::HRESULT Unacquire();
  virtual Windows::HRESULT GetDeviceState(Windows::DWORD size, void* state);
  virtual Windows::HRESULT GetDeviceData(Windows::DWORD size, Windows::DIDEVICEOBJECTDATA* records,
                                         Windows::DWORD* count, Windows::DWORD flags);
  virtual Windows::HRESULT SetDataFormat(const void* format);
  virtual Windows::HRESULT SetEventNotification(Windows::HANDLE event);
  virtual Windows::HRESULT SetCooperativeLevel(Windows::HWND window, Windows::DWORD flags);
  virtual Windows::HRESULT GetObjectInfo(void* instance, Windows::DWORD object, Windows::DWORD how);
  virtual Windows::HRESULT GetDeviceInfo(Windows::DIDEVICEINSTANCEA* instance);
  virtual Windows::HRESULT RunControlPanel(Windows::HWND owner, Windows::DWORD flags);
  virtual Windows::HRESULT Initialize(Windows::HINSTANCE instance, Windows::DWORD version,
                                      Windows::REFGUID device);
  virtual Windows::HRESULT CreateEffect(Windows::REFGUID effect, const void* parameters, void** out,
                                        void* outer);
  virtual Windows::HRESULT EnumEffects(void* callback, void* context, Windows::DWORD type);
  virtual Windows::HRESULT GetEffectInfo(void* info, Windows::REFGUID effect);
  virtual Windows::HRESULT GetForceFeedbackState(Windows::DWORD* state);
  virtual Windows::HRESULT SendForceFeedbackCommand(Windows::DWORD command);
  virtual Windows::HRESULT EnumCreatedEffectObjects(void* callback, void* context,
                                                    Windows::DWORD flags);
  virtual Windows::HRESULT Escape(void* escape);
  virtual Windows::HRESULT Poll();
  virtual Windows::HRESULT SendDeviceData(Windows::DWORD size,
                                          const Windows::DIDEVICEOBJECTDATA* records,
                                          Windows::DWORD* count, Windows::DWORD flags);
  virtual Windows::HRESULT EnumEffectsInFile(const char* file, void* callback, void* context,
                                             Windows::DWORD flags);
  virtual Windows::HRESULT WriteEffectToFile(const char* file, Windows::DWORD count, void* effects,
                                             Windows::DWORD flags);
  virtual Windows::HRESULT BuildActionMap(void* actionFormat, const char* user,
                                          Windows::DWORD flags);
  virtual Windows::HRESULT SetActionMap(void* actionFormat, const char* user, Windows::DWORD flags);
  virtual Windows::HRESULT GetImageInfo(void* header);
  virtual ~IDirectInputDeviceImp() = default;

 private:
  int mRefCount = 1;
};

// The system keyboard. Nothing feeds it: the key state stays all zero and the queue empty.
class IDirectInputKeyboardDeviceImp : public IDirectInputDeviceImp {
 public:
  ~IDirectInputKeyboardDeviceImp() override;
  Windows::HRESULT GetDeviceState(Windows::DWORD size, void* state) override;  // 256 bytes
  Windows::HRESULT GetDeviceData(Windows::DWORD size, Windows::DIDEVICEOBJECTDATA* records,
                                 Windows::DWORD* count, Windows::DWORD flags) override;

  static constexpr int kKeyCount = 256;
  static IDirectInputKeyboardDeviceImp* gKeyboard;  // the most recently created keyboard

 private:
  std::deque<Windows::DIDEVICEOBJECTDATA> mEvents;
  std::mutex mEventsMutex;
  unsigned char mKeyState[kKeyCount] = {};
  Windows::DWORD mSequence = 0;
  Windows::DWORD mFlags = 0;
};

void debugWriteKeyInput(const char* text, const Windows::DIDEVICEOBJECTDATA* record);

}  // namespace Kestrel

namespace Windows {
// Stores a new DirectInput object in *out; version and interface id are not checked.
HRESULT DirectInput8Create(HINSTANCE instance, DWORD version, REFIID id, void** out, void* outer);
}  // namespace Windows
