#pragma once
// The window-message queue and the window calls of the Windows programming model. The game
// window's views fill the queue, the game's frame drains it into its window procedure. Any
// thread may post; everything else runs on the main thread.
#include "WindowsCompat/WindowsTypes.h"

namespace Windows {

constexpr UINT WM_NULL = 0;
constexpr UINT WM_DESTROY = 2;
constexpr UINT WM_CLOSE = 16;
constexpr UINT WM_QUIT = 18;
constexpr UINT WM_ACTIVATEAPP = 28;
constexpr UINT WM_KEYDOWN = 256;
constexpr UINT WM_KEYUP = 257;
constexpr UINT WM_CHAR = 258;
constexpr UINT WM_MOUSEMOVE = 512;
constexpr UINT WM_LBUTTONDOWN = 513;
constexpr UINT WM_LBUTTONUP = 514;
constexpr UINT WM_LBUTTONDBLCLK = 515;
constexpr UINT WM_RBUTTONDOWN = 516;
constexpr UINT WM_RBUTTONUP = 517;
constexpr UINT WM_RBUTTONDBLCLK = 518;
constexpr UINT WM_MOUSEWHEEL = 522;
constexpr UINT WM_USER = 0x400;

constexpr UINT PM_NOREMOVE = 0;
constexpr UINT PM_REMOVE = 1;

// The handle the game views post with, and the desktop's pseudo handle. Neither is looked at.
inline HWND viewWindowHandle() { return reinterpret_cast<HWND>(static_cast<intptr_t>(-4)); }
inline HWND desktopWindowHandle() { return reinterpret_cast<HWND>(static_cast<intptr_t>(-5)); }

struct tagMSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
using MSG = tagMSG;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASSEXA {
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  const char* lpszMenuName;
  const char* lpszClassName;
  HICON hIconSm;
};

struct WNDCLASSA {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  const char* lpszMenuName;
  const char* lpszClassName;
};

// The size a class record reports for itself, as the game's 32-bit build knew it.
constexpr UINT kWndClassExSize = 48;

// Queue operations.
void startupWindowMessages();
void cleanupWindowMessages();
void addWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void clearWindowMessages();  // drops the oldest queued message, if any
BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT first, UINT last, UINT remove);
BOOL GetMessageA(MSG* msg, HWND hwnd, UINT first, UINT last);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Where DispatchMessageA sends every message: the shell installs its gameWindProc at start-up.
// Without one, messages are answered by DefWindowProcA. Returns the procedure it replaces.
WNDPROC setWindowProcedure(WNDPROC procedure);
// Called by PeekMessageA on an empty queue (the game window's suspension point), while the
// queue is locked. Returns the hook it replaces.
using SuspendPoint = bool (*)();
SuspendPoint setSuspendPoint(SuspendPoint point);

// Window classes: kept, never used (every message goes to the window procedure above).
ATOM RegisterClassExA(const WNDCLASSEXA* windowClass);
ATOM RegisterClassA(const WNDCLASSA* windowClass);
BOOL UnregisterClassA(const char* className, HINSTANCE instance);
int registeredWindowClassCount();
bool registeredWindowClass(int index, WNDCLASSEXA* out);

// The game window itself comes with the window wrapper, which defines these.
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                     int x, int y, int width, int height, HWND parent, HMENU menu,
                     HINSTANCE instance, void* param);
BOOL CloseWindow(HWND hwnd);
BOOL DestroyWindow(HWND hwnd);
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL GetWindowRect(HWND hwnd, RECT* rect);
BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags);
BOOL GetCursorPos(POINT* point);
int ShowCursor(BOOL show);
int Win32ShowCursor(BOOL show);
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);

// Window calls that mean nothing here.
BOOL UpdateWindow(HWND hwnd);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL ShowWindow(HWND hwnd, int show);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL EndDialog(HWND dialog, intptr_t result);
BOOL SetWindowPlacement(HWND hwnd, const void* placement);
HWND SetFocus(HWND hwnd);
HCURSOR SetCursor(HCURSOR cursor);
BOOL ClipCursor(const RECT* rect);
BOOL SetCursorPos(int x, int y);
BOOL ClientToScreen(HWND hwnd, POINT* point);
BOOL ScreenToClient(HWND hwnd, POINT* point);
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);
BOOL DestroyMenu(HMENU menu);
int GetSystemMetrics(int index);
LONG GetWindowLongA(HWND hwnd, int index);
LONG SetWindowLongA(HWND hwnd, int index, LONG value);
DWORD GetClassLongA(HWND hwnd, int index);
HWND GetDlgItem(HWND dialog, int id);
HMENU GetMenu(HWND hwnd);
HWND GetForegroundWindow();
HBRUSH GetSysColorBrush(int index);
SHORT GetAsyncKeyState(int key);
LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL IsDialogMessageA(HWND dialog, MSG* msg);
int TranslateAcceleratorA(HWND hwnd, HACCEL table, MSG* msg);
BOOL PostThreadMessageA(DWORD thread, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessageW(DWORD thread, UINT message, WPARAM wParam, LPARAM lParam);
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
HANDLE GetClipboardData(UINT format);
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD ms,
                                DWORD mask);
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
BOOL SetForegroundWindow(HWND hwnd);
HWND GetDesktopWindow();

}  // namespace Windows

// The shell's window procedure: hands every message to the game's MessageHandlingProcedure.
// Defined by the shell, which installs it with Windows::setWindowProcedure.
Windows::LRESULT gameWindProc(Windows::HWND hwnd, Windows::UINT message, Windows::WPARAM wParam,
                              Windows::LPARAM lParam);

namespace Kestrel {
// A quit asked for through the platform shell (its menu, the window's close box): posts the
// game's own destroy message, so the game's window procedure runs its shut-down (the options
// are saved) and then posts the quit message that ends the main loop.
void requestGameQuit();
}  // namespace Kestrel
