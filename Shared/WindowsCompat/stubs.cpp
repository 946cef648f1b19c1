// Windows calls and C library functions with bodies of our own.
#include "WindowsCompat/stubs.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

#include "WindowsCompat/Logging.h"
#include "WindowsCompat/TextCopy.h"

namespace Windows {

namespace {

constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kError);

int Sign(int d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }
// Only A-Z are lowered, and bytes compare as signed values: the text font's escape byte 0xA7
// sorts before every ASCII character, as the game's sorted lists expect.
int Lower(char c) {
  return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : static_cast<int>(static_cast<signed char>(c));
}
// The end of a text sorts before every byte, signed ones too: a prefix is the lower text.
int CompareLowered(char a, char b) {
  if (a == '\0' || b == '\0') return a ? 1 : (b ? -1 : 0);
  return Sign(Lower(a) - Lower(b));
}
}  // namespace

int stricmp(const char* a, const char* b) {
  for (;; ++a, ++b) {
    const int d = CompareLowered(*a, *b);
    if (d != 0 || *a == '\0') return d;
  }
}

int strnicmp(const char* a, const char* b, size_t n) {
  for (; n > 0; --n, ++a, ++b) {
    const int d = CompareLowered(*a, *b);
    if (d != 0 || *a == '\0') return d;
  }
  return 0;
}

char* strupr(char* text) {
  for (char* p = text; *p; ++p)
    if (std::isalpha(static_cast<unsigned char>(*p))) *p = static_cast<char>(*p & ~0x20);
  return text;
}

char* strlwr(char* text) {
  for (char* p = text; *p; ++p)
    if (std::isalpha(static_cast<unsigned char>(*p))) *p = static_cast<char>(*p | 0x20);
  return text;
}

char* itoa(int value, char* buffer, int base) {
  if (base == 10)
    std::snprintf(buffer, 12, "%d", value);
  else if (base == 16)
    std::snprintf(buffer, 12, "%x", static_cast<unsigned>(value));
  else
    throw std::logic_error("Unknown base value.");
  return buffer;
}

char* lstrcpyA(char* dest, const char* source) { return std::strcpy(dest, source); }
char* lstrcatA(char* dest, const char* source) { return std::strcat(dest, source); }
int lstrlenA(const char* text) { return text ? static_cast<int>(std::strlen(text)) : 0; }
int lstrcmpA(const char* a, const char* b) { return std::strcmp(a, b); }

char* lstrcpynA(char* dest, const char* source, int n) {
  if (n > 0) Kestrel::CopyText(dest, static_cast<size_t>(n), source);
  return dest;
}

int wsprintfA(char* buffer, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int n = wvsprintfA(buffer, format, arguments);
  va_end(arguments);
  return n;
}

int wvsprintfA(char* buffer, const char* format, va_list arguments) {
  const int n = std::vsnprintf(buffer, kWsprintfLimit, format, arguments);
  return n < 0 ? n : std::min(n, kWsprintfLimit - 1);
}

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const float result = static_cast<float>(a) * static_cast<float>(b) / static_cast<float>(c);
  // Out of range (or not a number): the Windows failure value instead of an undefined cast.
  if (!(result >= -2147483648.0f && result < 2147483648.0f)) return -1;
  return static_cast<int>(result);
}

namespace {
char16_t WideOf(char c) {
  return static_cast<unsigned char>(c) < 0x80 ? static_cast<char16_t>(c) : u'?';
}
char NarrowOf(char16_t c) { return c < 0x80 ? static_cast<char>(c) : '?'; }
}  // namespace

// The text ends at its terminator or after byteCount bytes (-1: at its terminator). The
// terminator is written and counted only when the byte count covered it: a count short of it
// leaves the rest of the buffer alone. Without a buffer, or with one too small, nothing is
// written and the result is twice the length plus 2.
int MultiByteToWideChar(UINT, DWORD, const char* text, int byteCount, WCHAR* wide, int wideCount) {
  if (!text) return 0;
  const size_t length =
      byteCount < 0 ? std::strlen(text) : strnlen(text, static_cast<size_t>(byteCount));
  const bool coversTerminator = byteCount < 0 || length < static_cast<size_t>(byteCount);
  if (!wide || wideCount <= 0 || length >= static_cast<size_t>(wideCount))
    return static_cast<int>(2 * length + 2);
  for (size_t i = 0; i < length; ++i) wide[i] = WideOf(text[i]);
  if (coversTerminator) wide[length] = u'\0';
  return static_cast<int>(length) + (coversTerminator ? 1 : 0);
}

// The wide text is wideCount units, a terminator among them included (callers count it to get
// it converted too); -1 takes the text up to its terminator. When it fits the buffer it is
// written with as much of a terminator as fits. The result is its length; 0 when there is no
// text.
int WideCharToMultiByte(UINT, DWORD, const WCHAR* wide, int wideCount, char* text, int size,
                        const char*, BOOL*) {
  if (!wide) return 0;
  size_t length = 0;
  if (wideCount < 0)
    while (wide[length] != u'\0') ++length;
  else
    length = static_cast<size_t>(wideCount);
  if (text && size > 0 && length <= static_cast<size_t>(size)) {
    for (size_t i = 0; i < length; ++i) text[i] = NarrowOf(wide[i]);
    if (length < static_cast<size_t>(size)) text[length] = '\0';
  }
  return static_cast<int>(length);
}

void wstrdate(WCHAR* buffer) {
  if (buffer) buffer[0] = u'\0';
}

UINT GetOEMCP() { return 0; }
HKL GetKeyboardLayout(DWORD) { return nullptr; }
int ToAsciiEx(UINT, UINT, const BYTE*, WORD*, UINT, HKL) { return 0; }
UINT MapVirtualKeyExA(UINT code, UINT, HKL) { return code; }
UINT joyGetNumDevs() { return 0; }
UINT joyGetPos(UINT, JOYINFO*) { return 0; }

void GlobalMemoryStatus(MEMORYSTATUS* status) {
  if (!status) return;
  *status = MEMORYSTATUS{};
  status->dwTotalPhys = kReportedPhysicalMemory;
  status->dwAvailPhys = kReportedPhysicalMemory;
}
BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX*) { return 0; }

DWORD mciSendCommandA(UINT, UINT, uintptr_t, uintptr_t) { return 0; }
UINT midiOutGetNumDevs() { return 0; }
UINT midiOutGetDevCapsA(uintptr_t, MIDIOUTCAPSA*, UINT) { return 0; }
UINT midiOutSetVolume(HMIDIOUT, DWORD) { return 0; }
UINT mixerOpen(HMIXER*, UINT, uintptr_t, uintptr_t, DWORD) { return 0; }
UINT mixerClose(HMIXER) { return 0; }
UINT mixerGetNumDevs() { return 0; }
UINT mixerGetDevCapsA(uintptr_t, MIXERCAPSA*, UINT) { return 0; }
UINT mixerGetLineInfoA(HMIXEROBJ, MIXERLINEA*, DWORD) { return 0; }
UINT mixerGetLineControlsA(HMIXEROBJ, MIXERLINECONTROLSA*, DWORD) { return 0; }
UINT mixerSetControlDetails(HMIXEROBJ, MIXERCONTROLDETAILS*, DWORD) { return 0; }

HRESULT CoInitialize(void*) { return 0; }
void CoUninitialize() {}
HRESULT CoCreateInstance(REFGUID, void*, DWORD, REFIID, void**) { return 0; }
void InitCommonControls() {}

HANDLE GetCurrentProcess() { return nullptr; }
BOOL SetPriorityClass(HANDLE, DWORD) { return 0; }
HMODULE GetModuleHandleA(const char*) { return nullptr; }
HMODULE LoadLibraryA(const char*) { return nullptr; }
BOOL FreeLibrary(HMODULE) { return 0; }
FARPROC GetProcAddress(HMODULE, const char*) { return nullptr; }
DWORD GetLastError() { return 0; }
DWORD FormatMessageA(DWORD, const void*, DWORD, DWORD, char*, DWORD, va_list*) { return 0; }
BOOL Beep(DWORD, DWORD) { return 0; }
HANDLE LocalFree(HANDLE) { return nullptr; }

const char* GetCommandLineA() { return "game.app"; }

DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size) {
  if (module) return 0;
  Kestrel::CopyText(buffer, size, ".\\game.exe");
  return 10;
}

int LoadStringA(HINSTANCE, UINT, char* buffer, int size) {
  return size > 0
             ? static_cast<int>(Kestrel::CopyText(buffer, static_cast<size_t>(size), "mac_stub"))
             : 0;
}

void OutputDebugStringA(const char* text) {
  if (text) gLog.debug("%s", text);
}

void check_stub() {}

HANDLE CreateFileA(const char*, DWORD, DWORD, SECURITY_ATTRIBUTES*, DWORD, DWORD, HANDLE) {
  return nullptr;
}
BOOL DeleteFileA(const char*) { return 0; }
BOOL CopyFileA(const char*, const char*, BOOL) { return 0; }
DWORD GetFileAttributesA(const char*) { return 0; }
BOOL SetFileAttributesA(const char*, DWORD) { return 0; }
LONG CompareFileTime(const FILETIME*, const FILETIME*) { return 0; }
DWORD GetShortPathNameA(const char*, char*, DWORD) { return 0; }
DWORD GetCurrentDirectoryA(DWORD, char*) { return 0; }
UINT GetDriveTypeA(const char*) { return 0; }
DWORD GetLogicalDrives() { return 0; }

BOOL SetWindowTextA(HWND, const char*) { return 0; }
BOOL RegisterHotKey(HWND, int, UINT, UINT) { return 0; }
BOOL UnregisterHotKey(HWND, int) { return 0; }
intptr_t DialogBoxParamA(HINSTANCE, const char*, HWND, DLGPROC, LPARAM) { return 0; }
BOOL CheckRadioButton(HWND, int, int, int) { return 0; }
UINT IsDlgButtonChecked(HWND, int) { return 0; }
HICON LoadIconA(HINSTANCE, const char*) { return nullptr; }
HCURSOR LoadCursorA(HINSTANCE, const char*) { return nullptr; }
HACCEL LoadAcceleratorsA(HINSTANCE, const char*) { return nullptr; }
BOOL GetIconInfo(HICON, ICONINFO*) { return 0; }
HANDLE LoadImageA(HINSTANCE, const char*, UINT, int, int, UINT) {
  return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));
}
HWND GetFocus() { return reinterpret_cast<HWND>(static_cast<intptr_t>(-1)); }

int WSAStartup(WORD, WSADATA* data) {
  if (!data) return 0;
  *data = WSADATA{};
  data->wVersion = 257;
  return 0;
}
int WSACleanup() { return 0; }
int closesocket(SOCKET socket) { return ::close(socket); }
int ioctlsocket(SOCKET socket, long command, uint32_t* argument) {
  return ::ioctl(socket, static_cast<unsigned long>(command), argument);
}
int WSAGetLastError() { return errno; }

}  // namespace Windows

namespace Kestrel {

size_t CopyText(char* target, size_t size, const char* source) {
  if (!target || size == 0) return 0;
  const size_t n = source ? strnlen(source, size - 1) : 0;
  if (n > 0) std::memcpy(target, source, n);
  target[n] = '\0';
  return n;
}

}  // namespace Kestrel
