#pragma once
// Windows calls and Windows C library functions the game uses, with bodies of our own. Most
// calls mean nothing here: they do nothing and return a fixed result (mostly 0).
#include <cstdarg>
#include <cstddef>

#include "WindowsCompat/WindowsTypes.h"

namespace Windows {

// C library functions of the Windows compilers.
int stricmp(const char* a, const char* b);             // -1, 0 or 1, case-free
int strnicmp(const char* a, const char* b, size_t n);  // the same over at most n characters
char* strupr(char* text);                              // in place; returns text
char* strlwr(char* text);                              // in place; returns text
// Base 10 ("%d") or 16 ("%x"); any other base throws std::logic_error("Unknown base value.").
// The buffer must hold 12 bytes.
char* itoa(int value, char* buffer, int base);

char* lstrcpyA(char* dest, const char* source);
char* lstrcatA(char* dest, const char* source);
int lstrlenA(const char* text);
int lstrcmpA(const char* a, const char* b);
// Copies at most n - 1 characters and always terminates (n of 0 writes nothing).
char* lstrcpynA(char* dest, const char* source, int n);
// Format into a buffer of at least 1024 bytes: the output is cut there.
constexpr int kWsprintfLimit = 1024;
int wsprintfA(char* buffer, const char* format, ...) __attribute__((format(printf, 2, 3)));
int wvsprintfA(char* buffer, const char* format, va_list arguments)
    __attribute__((format(printf, 2, 0)));
// a * b / c in single precision, truncated toward zero; -1 for c of 0 or a result out of range.
int MulDiv(int a, int b, int c);

// 7-bit text to UTF-16 and back; characters without a form become '?'.
int MultiByteToWideChar(UINT codePage, DWORD flags, const char* text, int byteCount, WCHAR* wide,
                        int wideCount);
int WideCharToMultiByte(UINT codePage, DWORD flags, const WCHAR* wide, int wideCount, char* text,
                        int size, const char* defaultChar, BOOL* usedDefault);
void wstrdate(WCHAR* buffer);  // an empty text

// Keyboard and joystick.
struct JOYINFO {
  UINT wXpos;
  UINT wYpos;
  UINT wZpos;
  UINT wButtons;
};
UINT GetOEMCP();
HKL GetKeyboardLayout(DWORD thread);
int ToAsciiEx(UINT virtualKey, UINT scanCode, const BYTE* keyState, WORD* out, UINT flags,
              HKL layout);
UINT MapVirtualKeyExA(UINT code, UINT type, HKL layout);  // the code unchanged
UINT joyGetNumDevs();
UINT joyGetPos(UINT joystick, JOYINFO* info);

// Memory.
struct MEMORYSTATUS {
  DWORD dwLength;
  DWORD dwMemoryLoad;
  DWORD dwTotalPhys;
  DWORD dwAvailPhys;
  DWORD dwTotalPageFile;
  DWORD dwAvailPageFile;
  DWORD dwTotalVirtual;
  DWORD dwAvailVirtual;
};
static_assert(sizeof(MEMORYSTATUS) == 32);
struct MEMORYSTATUSEX {
  DWORD dwLength;
  DWORD dwMemoryLoad;
  uint64_t ullTotalPhys;
  uint64_t ullAvailPhys;
  uint64_t ullTotalPageFile;
  uint64_t ullAvailPageFile;
  uint64_t ullTotalVirtual;
  uint64_t ullAvailVirtual;
  uint64_t ullAvailExtendedVirtual;
};
constexpr DWORD kReportedPhysicalMemory = 536870912;  // 512 MiB, total and available
void GlobalMemoryStatus(MEMORYSTATUS* status);
BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX* status);

// Sound devices: none are reported. Their records are not looked at.
using HMIDIOUT = void*;
using HMIXER = void*;
using HMIXEROBJ = void*;
struct MIDIOUTCAPSA;
struct MIXERCAPSA;
struct MIXERLINEA;
struct MIXERLINECONTROLSA;
struct MIXERCONTROLDETAILS;
DWORD mciSendCommandA(UINT device, UINT message, uintptr_t flags, uintptr_t parameters);
UINT midiOutGetNumDevs();
UINT midiOutGetDevCapsA(uintptr_t device, MIDIOUTCAPSA* caps, UINT size);
UINT midiOutSetVolume(HMIDIOUT device, DWORD volume);
UINT mixerOpen(HMIXER* mixer, UINT device, uintptr_t callback, uintptr_t instance, DWORD flags);
UINT mixerClose(HMIXER mixer);
UINT mixerGetNumDevs();
UINT mixerGetDevCapsA(uintptr_t device, MIXERCAPSA* caps, UINT size);
UINT mixerGetLineInfoA(HMIXEROBJ mixer, MIXERLINEA* line, DWORD flags);
UINT mixerGetLineControlsA(HMIXEROBJ mixer, MIXERLINECONTROLSA* controls, DWORD flags);
UINT mixerSetControlDetails(HMIXEROBJ mixer, MIXERCONTROLDETAILS* details, DWORD flags);

// COM.
HRESULT CoInitialize(void* reserved);
void CoUninitialize();
HRESULT CoCreateInstance(REFGUID classId, void* outer, DWORD context, REFIID id, void** out);
void InitCommonControls();

// Process and modules.
HANDLE GetCurrentProcess();
BOOL SetPriorityClass(HANDLE process, DWORD priority);
HMODULE GetModuleHandleA(const char* name);
HMODULE LoadLibraryA(const char* name);
BOOL FreeLibrary(HMODULE module);
FARPROC GetProcAddress(HMODULE module, const char* name);
DWORD GetLastError();
DWORD FormatMessageA(DWORD flags, const void* source, DWORD id, DWORD language, char* buffer,
                     DWORD size, va_list* arguments);
BOOL Beep(DWORD frequency, DWORD duration);
HANDLE LocalFree(HANDLE memory);
const char* GetCommandLineA();  // "game.app"
// For the null module writes ".\game.exe" (cut to the buffer, terminated) and returns 10; any
// other module: 0, the buffer untouched.
DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size);
// Writes "mac_stub" cut to the buffer (terminated); returns the characters written.
int LoadStringA(HINSTANCE instance, UINT id, char* buffer, int size);
void OutputDebugStringA(const char* text);  // to the log at debug level
void check_stub();

// Files: no file is touched.
HANDLE CreateFileA(const char* name, DWORD access, DWORD share, SECURITY_ATTRIBUTES* security,
                   DWORD disposition, DWORD flags, HANDLE templateFile);
BOOL DeleteFileA(const char* name);
BOOL CopyFileA(const char* from, const char* to, BOOL failIfExists);
DWORD GetFileAttributesA(const char* name);
BOOL SetFileAttributesA(const char* name, DWORD attributes);
LONG CompareFileTime(const FILETIME* a, const FILETIME* b);
DWORD GetShortPathNameA(const char* longPath, char* shortPath, DWORD size);
DWORD GetCurrentDirectoryA(DWORD size, char* buffer);
UINT GetDriveTypeA(const char* root);
DWORD GetLogicalDrives();

// Windows, dialogs and resources.
using DLGPROC = intptr_t (*)(HWND, UINT, WPARAM, LPARAM);
struct ICONINFO;
BOOL SetWindowTextA(HWND hwnd, const char* text);
BOOL RegisterHotKey(HWND hwnd, int id, UINT modifiers, UINT key);
BOOL UnregisterHotKey(HWND hwnd, int id);
intptr_t DialogBoxParamA(HINSTANCE instance, const char* name, HWND parent, DLGPROC procedure,
                         LPARAM parameter);
BOOL CheckRadioButton(HWND dialog, int first, int last, int checked);
UINT IsDlgButtonChecked(HWND dialog, int id);
HICON LoadIconA(HINSTANCE instance, const char* name);
HCURSOR LoadCursorA(HINSTANCE instance, const char* name);
HACCEL LoadAcceleratorsA(HINSTANCE instance, const char* name);
BOOL GetIconInfo(HICON icon, ICONINFO* info);
HANDLE LoadImageA(HINSTANCE instance, const char* name, UINT type, int cx, int cy,
                  UINT flags);  // -1
HWND GetFocus();                // -1

// Sockets: handles are the C library's descriptors.
using SOCKET = int;
struct WSADATA {
  WORD wVersion;
  WORD wHighVersion;
  char szDescription[257];
  char szSystemStatus[129];
  unsigned short iMaxSockets;
  unsigned short iMaxUdpDg;
  char* lpVendorInfo;
};
int WSAStartup(WORD version, WSADATA* data);  // version 1.1 (257); 0
int WSACleanup();
int closesocket(SOCKET socket);
int ioctlsocket(SOCKET socket, long command, uint32_t* argument);
int WSAGetLastError();

}  // namespace Windows
