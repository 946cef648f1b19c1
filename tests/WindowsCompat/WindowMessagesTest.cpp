// Tests of the window-message queue.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "WindowsCompat/WindowMessages.h"

using namespace Windows;

namespace {

// Empties the process-wide queue and its quit flag before and after each test.
class MessageQueue : public ::testing::Test {
 protected:
  // The queue outlives each test, so a message left by earlier code would otherwise be read as
  // this test's own.
  void SetUp() override { Drain(); }
  // The drain runs before the hooks are cleared, so a suspend point installed by the test is still
  // called by the drain's peeks on the empty queue.
  void TearDown() override {
    Drain();
    setWindowProcedure(nullptr);
    setSuspendPoint(nullptr);
  }
  static void Drain() {
    // A null record and a remove flag of exactly 1 drop one message per call, and the loop ends
    // when peek answers 0.
    while (PeekMessageA(nullptr, nullptr, 0, 0, PM_REMOVE)) {
    }
    // By now no message is left for this get to take. With no quit raised it answers 0 at once, so
    // draining cannot block.
    GetMessageA(nullptr, nullptr, 0, 0);  // consumes a raised quit, if any
    while (PeekMessageA(nullptr, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
};

// Serves both as the log entry of one procedure call and as a row of messages to post.
struct Dispatched {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<Dispatched> gDispatched;

LRESULT RecordingProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  gDispatched.push_back({hwnd, message, wParam, lParam});
  // Differs from the default procedure's 0, so a dispatch result of 77 can only have come through
  // this procedure.
  return 77;
}

int gSuspendCalls = 0;
bool CountingSuspendPoint() {
  ++gSuspendCalls;
  return false;
}

}  // namespace

TEST_F(MessageQueue, QuitGivesZeroOnceThenTheQuitRecordLikeAnyMessage) {
  PostMessageA(viewWindowHandle(), WM_KEYDOWN, 65, 0);
  // Has two effects: it raises a quit that the next get answers with 0, ahead of the key message
  // already waiting, and it puts a WM_QUIT record behind that message.
  PostQuitMessage(3);
  MSG msg{};
  // A marker value, needed because a zeroed record could not show whether get wrote to it.
  msg.message = 999;
  EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), 0);
  EXPECT_EQ(msg.message, 999u) << "the raised quit leaves the record alone";

  ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), 1);
  EXPECT_EQ(msg.message, WM_KEYDOWN);
  // The WM_QUIT record gives 1 like other messages, so a loop that tests only the result of get
  // ends at the raised quit and not at this record.
  ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), 1);
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 0u) << "the exit code is not carried";
  EXPECT_EQ(msg.hwnd, nullptr);
  EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), 0) << "empty queue, no quit: 0 at once";
}

TEST_F(MessageQueue, MessagesComeOutOldestFirstWithTheirFieldsAndNoTime) {
  // The rows cover a packed lParam (20 << 16 | 10 is 0x0014000A), a negative lParam that must keep
  // its sign, and a message without a window.
  const Dispatched posted[] = {
      {viewWindowHandle(), WM_LBUTTONDOWN, 1, (20 << 16) | 10},
      {viewWindowHandle(), WM_MOUSEWHEEL, 0x00780000, -1},
      {nullptr, WM_CHAR, 'x', 0},
  };
  for (const auto& p : posted) EXPECT_EQ(PostMessageA(p.hwnd, p.message, p.wParam, p.lParam), 1);
  for (const auto& p : posted) {
    MSG msg{};
    // Time and point start non-zero so that the zeros checked below prove that get overwrites
    // them.
    msg.time = 5;
    msg.pt = {7, 8};
    ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), 1);
    EXPECT_EQ(msg.hwnd, p.hwnd);
    EXPECT_EQ(msg.message, p.message);
    EXPECT_EQ(msg.wParam, p.wParam);
    EXPECT_EQ(msg.lParam, p.lParam);
    EXPECT_EQ(msg.time, 0u);
    EXPECT_EQ(msg.pt.x, 0);
    EXPECT_EQ(msg.pt.y, 0);
  }
}

TEST_F(MessageQueue, PeekRemovesOnlyWithTheRemoveFlagAndIgnoresTheFilters) {
  PostMessageA(nullptr, WM_KEYDOWN, 1, 0);
  PostMessageA(nullptr, WM_KEYUP, 2, 0);
  MSG msg{};
  // The range asks for mouse messages only; the filter is not applied.
  ASSERT_EQ(PeekMessageA(&msg, viewWindowHandle(), WM_MOUSEMOVE, WM_MOUSEWHEEL, PM_NOREMOVE), 1);
  EXPECT_EQ(msg.message, WM_KEYDOWN);
  ASSERT_EQ(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE), 1);
  EXPECT_EQ(msg.message, WM_KEYDOWN) << "no removal without the flag";
  // PM_REMOVE | 2 is 3. The flag is compared as a whole and not tested bit by bit, so the key-down
  // message stays.
  ASSERT_EQ(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE | 2), 1);
  ASSERT_EQ(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE), 1);
  EXPECT_EQ(msg.message, WM_KEYDOWN) << "only a flag of exactly 1 removes";
  ASSERT_EQ(PeekMessageA(nullptr, nullptr, 0, 0, PM_REMOVE), 1) << "a null record just drops it";
  // The range asks for WM_CHAR alone, yet the waiting WM_KEYUP is delivered, so get ignores its
  // filter as peek does.
  ASSERT_EQ(GetMessageA(&msg, nullptr, WM_CHAR, WM_CHAR), 1);
  EXPECT_EQ(msg.message, WM_KEYUP);
  EXPECT_EQ(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE), 0);
}

TEST_F(MessageQueue, PeekOnAnEmptyQueueReachesTheSuspendPoint) {
  setSuspendPoint(CountingSuspendPoint);
  // The counter is global and the drain in TearDown still adds to it, so a repeated run would not
  // start from 0 without this.
  gSuspendCalls = 0;
  EXPECT_EQ(PeekMessageA(nullptr, nullptr, 0, 0, PM_NOREMOVE), 0);
  PostMessageA(nullptr, WM_CHAR, 'a', 0);
  EXPECT_EQ(PeekMessageA(nullptr, nullptr, 0, 0, PM_NOREMOVE), 1);
  // The first peek found nothing and made the one call; the second found the posted message and
  // made none.
  EXPECT_EQ(gSuspendCalls, 1);
}

TEST_F(MessageQueue, ClearDropsOnlyTheOldestMessage) {
  for (UINT m : {WM_KEYDOWN, WM_KEYUP, WM_CHAR}) PostMessageA(nullptr, m, 0, 0);
  // Despite its name it takes one message per call: of key-down, key-up and char, the last two
  // remain.
  clearWindowMessages();
  MSG msg{};
  ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), 1);
  EXPECT_EQ(msg.message, WM_KEYUP);
  ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), 1);
  EXPECT_EQ(msg.message, WM_CHAR);
  clearWindowMessages();  // on an empty queue: nothing happens
  EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), 0);
}

TEST_F(MessageQueue, DispatchReachesTheInstalledProcedureOtherwiseTheDefault) {
  MSG msg{};
  msg.hwnd = viewWindowHandle();
  msg.message = WM_RBUTTONUP;
  msg.wParam = 2;
  msg.lParam = 0x00050006;
  // Relies on no procedure being installed at this point, which TearDown ensures after the other
  // tests of this fixture.
  EXPECT_EQ(DispatchMessageA(&msg), 0) << "no procedure installed: DefWindowProcA's 0";
  gDispatched.clear();
  setWindowProcedure(RecordingProcedure);
  EXPECT_EQ(TranslateMessage(&msg), 0);
  EXPECT_EQ(DispatchMessageA(&msg), 77);
  // One entry for the two calls above shows that TranslateMessage did not reach the procedure.
  ASSERT_EQ(gDispatched.size(), 1u);
  EXPECT_EQ(gDispatched[0].hwnd, viewWindowHandle());
  EXPECT_EQ(gDispatched[0].message, WM_RBUTTONUP);
  EXPECT_EQ(gDispatched[0].wParam, 2u);
  EXPECT_EQ(gDispatched[0].lParam, 0x00050006);
}

// The game's frame: drain with peek, get, translate and dispatch; a 0 from get ends it.
TEST_F(MessageQueue, ShellQuitRunsTheGamesShutDownThenEndsTheFrame) {
  // Static so that the procedure below can use it without a capture; a lambda with captures would
  // not convert to a function pointer. It is reset because it keeps its value if the test runs
  // again.
  static int shutDowns;
  shutDowns = 0;
  setWindowProcedure([](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
    // The count lets the shut-down run once. PostQuitMessage also queues a WM_QUIT record, and
    // without the count each dispatched record would post another.
    if ((message == WM_DESTROY || message == WM_QUIT) && shutDowns == 0) {
      ++shutDowns;
      PostQuitMessage(0);
    }
    return 0;
  });
  auto frame = [] {
    MSG msg{};
    // Peek leaves the message for get to take, and an empty queue ends the frame with true before
    // get is reached.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!GetMessageA(&msg, nullptr, 0, 0)) return false;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    return true;
  };
  PostMessageA(viewWindowHandle(), WM_MOUSEMOVE, 0, 0);
  EXPECT_TRUE(frame());
  Kestrel::requestGameQuit();
  // The quit request is dispatched first and the procedure posts the quit. The next peek sees the
  // WM_QUIT record, but get answers the raised quit with 0, so the frame returns false.
  EXPECT_FALSE(frame()) << "the game's shut-down posted the quit, which ends the frame";
  EXPECT_EQ(shutDowns, 1);
}

TEST_F(MessageQueue, MessagesPostedFromOtherThreadsAllArriveInEachThreadsOrder) {
  constexpr int kThreads = 4, kEach = 500;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      // wParam carries the thread's number and lParam its running index, which lets the reader
      // check each thread's order separately.
      for (int i = 0; i < kEach; ++i) PostMessageA(nullptr, WM_USER, t, i);
    });
  // All threads must finish first: get answers 0 on a queue that is empty only for a moment, which
  // would end the reading loop early.
  for (auto& th : threads) th.join();
  std::vector<LPARAM> next(kThreads, 0);
  MSG msg{};
  int count = 0;
  while (GetMessageA(&msg, nullptr, 0, 0)) {
    // Messages of different threads may interleave freely; only the index within one thread has to
    // rise by one.
    EXPECT_EQ(msg.lParam, next[msg.wParam]++);
    ++count;
  }
  EXPECT_EQ(count, kThreads * kEach);
}

TEST(WindowClasses, RegisterKeepsACopyAndTheShortFormIsExtended) {
  // Registered classes stay in the list, so the test counts from the present size instead of
  // assuming an empty one.
  const int before = registeredWindowClassCount();
  WNDCLASSA shortForm{};
  shortForm.lpszClassName = "VeltaraWindow";
  shortForm.lpfnWndProc = DefWindowProcA;
  EXPECT_EQ(RegisterClassA(&shortForm), 1);
  WNDCLASSEXA longForm{};
  longForm.cbSize = kWndClassExSize;
  longForm.lpszClassName = "Second";
  longForm.hIconSm = reinterpret_cast<HICON>(1);
  EXPECT_EQ(RegisterClassExA(&longForm), 1);
  // Replaces the pointer in the caller's structure. The stored entry must still say "Second", so
  // registration copied the structure.
  longForm.lpszClassName = "changed after registering";

  ASSERT_EQ(registeredWindowClassCount(), before + 2);
  WNDCLASSEXA stored{};
  ASSERT_TRUE(registeredWindowClass(before, &stored));
  // The short form has neither a size nor a small icon; registration fills in the size and leaves
  // the icon null.
  EXPECT_EQ(stored.cbSize, 48u);
  EXPECT_STREQ(stored.lpszClassName, "VeltaraWindow");
  EXPECT_EQ(stored.lpfnWndProc, &DefWindowProcA);
  EXPECT_EQ(stored.hIconSm, nullptr);
  ASSERT_TRUE(registeredWindowClass(before + 1, &stored));
  EXPECT_STREQ(stored.lpszClassName, "Second");
  // An index equal to the count is past the end and is answered with false.
  EXPECT_FALSE(registeredWindowClass(before + 2, &stored));
}

TEST(WindowCalls, FixedResults) {
  RECT rect{1, 2, 3, 4};
  EXPECT_EQ(AdjustWindowRectEx(&rect, 0, 0, 0), 1);
  EXPECT_EQ(rect.left, 1) << "the rectangle is left unchanged";
  EXPECT_EQ(rect.top, 2);
  EXPECT_EQ(rect.right, 3);
  EXPECT_EQ(rect.bottom, 4);
  EXPECT_EQ(SetForegroundWindow(nullptr), 1);
  EXPECT_EQ(reinterpret_cast<intptr_t>(GetDesktopWindow()), -5);
  EXPECT_EQ(GetSystemMetrics(0), 0);
}

// These calls answer 0 and neither reach the game's procedure nor put anything in the queue.
TEST_F(MessageQueue, SendingAndThreadPostingCallsDeliverNothing) {
  gDispatched.clear();
  setWindowProcedure(RecordingProcedure);
  MSG msg{};
  msg.hwnd = viewWindowHandle();
  msg.message = WM_KEYDOWN;
  msg.wParam = 'A';
  // The lambdas capture nothing, so calls with different signatures fit one function pointer type,
  // with their results cast to LRESULT.
  const struct {
    const char* name;
    LRESULT (*call)(MSG* msg);
  } cases[] = {
      {"SendMessageA", [](MSG* m) { return SendMessageA(m->hwnd, m->message, m->wParam, 0); }},
      {"DefWindowProcA", [](MSG* m) { return DefWindowProcA(m->hwnd, m->message, m->wParam, 0); }},
      {"IsDialogMessageA",
       [](MSG* m) { return static_cast<LRESULT>(IsDialogMessageA(m->hwnd, m)); }},
      {"TranslateMessage", [](MSG* m) { return static_cast<LRESULT>(TranslateMessage(m)); }},
      {"TranslateAcceleratorA",
       [](MSG* m) { return static_cast<LRESULT>(TranslateAcceleratorA(m->hwnd, nullptr, m)); }},
      {"PostThreadMessageA",
       [](MSG* m) {
         return static_cast<LRESULT>(PostThreadMessageA(1, m->message, m->wParam, 0));
       }},
      {"PostThreadMessageW",
       [](MSG* m) {
         return static_cast<LRESULT>(PostThreadMessageW(1, m->message, m->wParam, 0));
       }},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.call(&msg), 0) << c.name;
    EXPECT_TRUE(gDispatched.empty()) << c.name;
    EXPECT_EQ(PeekMessageA(nullptr, nullptr, 0, 0, PM_NOREMOVE), 0) << c.name;
    // Clearing the log and the queue after each row keeps one failing call from making the
    // following rows fail too.
    gDispatched.clear();
    Drain();
  }
}
