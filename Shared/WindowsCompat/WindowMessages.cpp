// The window-message queue and the window calls.
#include "WindowsCompat/WindowMessages.h"

#include <atomic>
#include <deque>
#include <mutex>

namespace Windows {

namespace {

// Function-local statics: messages may be posted during static initialisation of other units.
std::mutex& QueueMutex() {
  // This one mutex guards both the message queue and the class list. It is not recursive, so a
  // function holding it must not call another one here that locks it.
  static std::mutex mutex;
  return mutex;
}

std::deque<MSG>& Queue() {
  static std::deque<MSG> queue;
  return queue;
}

std::deque<WNDCLASSEXA>& Classes() {
  static std::deque<WNDCLASSEXA> classes;
  return classes;
}

// Raised by PostQuitMessage and taken back by GetMessageA. It is kept apart from the queue, so it
// needs no lock.
std::atomic<bool> gQuitRaised{false};
std::atomic<WNDPROC> gWindowProcedure{nullptr};
std::atomic<SuspendPoint> gSuspendPoint{nullptr};

}  // namespace

// The call is made for its side effect: it constructs the mutex. The queue and the class list are
// still built on first use.
void startupWindowMessages() { QueueMutex(); }

void cleanupWindowMessages() {}

void addWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg{};
  msg.hwnd = hwnd;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  std::lock_guard<std::mutex> lock(QueueMutex());
  Queue().push_back(msg);
}

void clearWindowMessages() {
  std::lock_guard<std::mutex> lock(QueueMutex());
  // Drops just the oldest message; later ones stay queued. The test is needed because pop_front on
  // an empty deque is undefined.
  if (!Queue().empty()) Queue().pop_front();
}

BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  addWindowMessage(hwnd, message, wParam, lParam);
  return TRUE;
}

// The exit code is not carried: the shell ends the process with status 0.
void PostQuitMessage(int) {
  // A quit leaves two marks, this flag for GetMessageA and a WM_QUIT record behind the messages
  // already waiting. PeekMessageA does not look at the flag, so a loop built on it meets the quit
  // when it reaches that record.
  gQuitRaised = true;
  addWindowMessage(nullptr, WM_QUIT, 0, 0);
}

// Handle and message range are ignored: there is one window and the game drains everything.
BOOL PeekMessageA(MSG* msg, HWND, UINT, UINT, UINT remove) {
  std::lock_guard<std::mutex> lock(QueueMutex());
  auto& queue = Queue();
  if (queue.empty()) {
    // Called only when no message is waiting, and with the queue mutex held. The suspend point
    // must therefore not post, peek or register classes itself, and other threads that post wait
    // until it returns.
    if (SuspendPoint point = gSuspendPoint.load()) point();
    return FALSE;
  }
  if (msg) *msg = queue.front();
  // Without PM_REMOVE the message stays in front, and the next peek gives the same one again.
  if (remove == PM_REMOVE) queue.pop_front();
  return TRUE;
}

// Never waits: an empty queue gives 0 at once. A raised quit gives 0 once and leaves the
// queue alone; the WM_QUIT record is handed out by a later call like any other message.
BOOL GetMessageA(MSG* msg, HWND, UINT, UINT) {
  // Testing and clearing in one step makes one raised flag give one FALSE. Two PostQuitMessage
  // calls before this point still give a single FALSE, but leave two WM_QUIT records.
  if (gQuitRaised.exchange(false)) return FALSE;
  std::lock_guard<std::mutex> lock(QueueMutex());
  auto& queue = Queue();
  if (queue.empty()) return FALSE;
  if (msg) *msg = queue.front();
  queue.pop_front();
  return TRUE;
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessageA(const MSG* msg) {
  if (!msg) return 0;
  // Loaded once, so a concurrent setWindowProcedure cannot change it between the null test and the
  // call. No lock is held during the call, so the procedure may post messages.
  WNDPROC procedure = gWindowProcedure.load();
  if (!procedure) procedure = DefWindowProcA;
  return procedure(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT DefWindowProcA(HWND, UINT, WPARAM, LPARAM) { return 0; }

// Returns the previous procedure so the caller can put it back; null returns dispatching to
// DefWindowProcA.
WNDPROC setWindowProcedure(WNDPROC procedure) { return gWindowProcedure.exchange(procedure); }

SuspendPoint setSuspendPoint(SuspendPoint point) { return gSuspendPoint.exchange(point); }

ATOM RegisterClassExA(const WNDCLASSEXA* windowClass) {
  if (!windowClass) return 0;
  std::lock_guard<std::mutex> lock(QueueMutex());
  // Stores a copy of the structure, but the name strings are still the caller's and must outlive
  // the list. Registering the same class twice adds two entries, and DispatchMessageA does not
  // consult the stored lpfnWndProc.
  Classes().push_back(*windowClass);
  return 1;
}

ATOM RegisterClassA(const WNDCLASSA* windowClass) {
  if (!windowClass) return 0;
  WNDCLASSEXA extended{};
  extended.cbSize = kWndClassExSize;
  extended.style = windowClass->style;
  extended.lpfnWndProc = windowClass->lpfnWndProc;
  extended.cbClsExtra = windowClass->cbClsExtra;
  extended.cbWndExtra = windowClass->cbWndExtra;
  extended.hInstance = windowClass->hInstance;
  extended.hIcon = windowClass->hIcon;
  extended.hCursor = windowClass->hCursor;
  extended.hbrBackground = windowClass->hbrBackground;
  extended.lpszMenuName = windowClass->lpszMenuName;
  extended.lpszClassName = windowClass->lpszClassName;
  extended.hIconSm = nullptr;
  // The lock is taken in there, so it must not be held here.
  return RegisterClassExA(&extended);
}

BOOL UnregisterClassA(const char*, HINSTANCE) { return FALSE; }

int registeredWindowClassCount() {
  std::lock_guard<std::mutex> lock(QueueMutex());
  return static_cast<int>(Classes().size());
}

bool registeredWindowClass(int index, WNDCLASSEXA* out) {
  std::lock_guard<std::mutex> lock(QueueMutex());
  // The negative test has to come before the cast to size_t, which would turn -1 into a huge
  // index.
  if (index < 0 || index >= static_cast<int>(Classes().size()) || !out) return false;
  *out = Classes()[static_cast<size_t>(index)];
  return true;
}

BOOL UpdateWindow(HWND) { return 0; }
BOOL MoveWindow(HWND, int, int, int, int, BOOL) { return 0; }
BOOL ShowWindow(HWND, int) { return 0; }
BOOL EnableWindow(HWND, BOOL) { return 0; }
BOOL EndDialog(HWND, intptr_t) { return 0; }
BOOL SetWindowPlacement(HWND, const void*) { return 0; }
HWND SetFocus(HWND) { return nullptr; }
HCURSOR SetCursor(HCURSOR) { return nullptr; }
BOOL ClipCursor(const RECT*) { return 0; }
BOOL SetCursorPos(int, int) { return 0; }
BOOL ClientToScreen(HWND, POINT*) { return 0; }
BOOL ScreenToClient(HWND, POINT*) { return 0; }
BOOL AdjustWindowRect(RECT*, DWORD, BOOL) { return 0; }
BOOL DestroyMenu(HMENU) { return 0; }
int GetSystemMetrics(int) { return 0; }
LONG GetWindowLongA(HWND, int) { return 0; }
LONG SetWindowLongA(HWND, int, LONG) { return 0; }
DWORD GetClassLongA(HWND, int) { return 0; }
HWND GetDlgItem(HWND, int) { return nullptr; }
HMENU GetMenu(HWND) { return nullptr; }
HWND GetForegroundWindow() { return nullptr; }
HBRUSH GetSysColorBrush(int) { return nullptr; }
SHORT GetAsyncKeyState(int) { return 0; }
// Does not reach the window procedure; only DispatchMessageA calls it.
LRESULT SendMessageA(HWND, UINT, WPARAM, LPARAM) { return 0; }
BOOL IsDialogMessageA(HWND, MSG*) { return 0; }
int TranslateAcceleratorA(HWND, HACCEL, MSG*) { return 0; }
BOOL PostThreadMessageA(DWORD, UINT, WPARAM, LPARAM) { return 0; }
BOOL PostThreadMessageW(DWORD, UINT, WPARAM, LPARAM) { return 0; }
BOOL OpenClipboard(HWND) { return 0; }
BOOL CloseClipboard() { return 0; }
HANDLE GetClipboardData(UINT) { return nullptr; }
// Returns at once without looking at the handles, with the same 0 as WAIT_OBJECT_0.
DWORD MsgWaitForMultipleObjects(DWORD, const HANDLE*, BOOL, DWORD, DWORD) { return 0; }
// Reports success but leaves the rectangle as it was, so no frame is added to the client size.
BOOL AdjustWindowRectEx(RECT*, DWORD, BOOL, DWORD) { return 1; }
BOOL SetForegroundWindow(HWND) { return 1; }
HWND GetDesktopWindow() { return desktopWindowHandle(); }

}  // namespace Windows

namespace Kestrel {

// Queues WM_DESTROY for the window procedure to act on. It does not raise the quit flag, so
// GetMessageA hands it out like any other message.
void requestGameQuit() { Windows::PostMessageA(nullptr, Windows::WM_DESTROY, 0, 0); }

}  // namespace Kestrel
