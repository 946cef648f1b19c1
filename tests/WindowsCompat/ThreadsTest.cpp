// Tests of threads, mutexes and events.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "WindowsCompat/Threads.h"
#include "WindowsCompat/Time.h"

using namespace Windows;

namespace {

// Waits (without a time assertion) until the condition holds; gives up after a minute.
template <class Condition>
bool Eventually(Condition condition) {
  // Each round sleeps at least 1 ms. The condition is asked once more after the loop, so it must
  // give the same answer when called again after it has held.
  for (int i = 0; i < 60000 && !condition(); ++i) Kestrel::giveOSTime(1);
  return condition();
}

// Shared by the tests that start CountRun, so a test that checks the count sets it to 0 first.
std::atomic<int> gRuns{0};
// Returns 5 so that the test can tell the thread's own result from the 0 that GetExitCodeThread is
// expected to report.
DWORD CountRun(void*) {
  ++gRuns;
  return 5;
}

// The gate must be a std::atomic<bool> that outlives the thread, as it is read until it turns
// true.
DWORD WaitForGate(void* gate) {
  while (!static_cast<std::atomic<bool>*>(gate)->load()) Kestrel::giveOSTime(1);
  return 0;
}

}  // namespace

TEST(Threads, ANullIdStillStartsTheThreadAndTheWaitSeesItEnd) {
  gRuns = 0;
  HANDLE thread = CreateThread(nullptr, 0, CountRun, nullptr, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
  EXPECT_EQ(gRuns, 1);
  // Starts at 99 so that the 0 expected below has to come from the call.
  DWORD code = 99;
  EXPECT_EQ(GetExitCodeThread(thread, &code), 1);
  EXPECT_EQ(code, 0u);
  // A successful wait uses the thread handle up: a second wait fails instead of reporting the end
  // again, while GetExitCodeThread and TerminateThread still answer 1.
  EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_FAILED) << "the handle is given up";
  EXPECT_EQ(TerminateThread(thread, 0), 1) << "a second end of the same handle does nothing";
}

TEST(Threads, ATerminatedThreadKeepsItsObjectUntilItEnds) {
  // The count covers the threads of all tests in the process. It must be back at 0 first, or the 1
  // expected below could belong to another thread.
  ASSERT_TRUE(Eventually([] { return liveThreadObjects() == 0; })) << "objects of earlier tests";
  std::atomic<bool> gate{false};
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, WaitForGate, &gate, 0, &id);
  ASSERT_NE(thread, nullptr);
  EXPECT_NE(id, 0u);
  EXPECT_EQ(WaitForSingleObject(thread, 20), WAIT_TIMEOUT);
  // Answers 1 although the thread runs on: it is still looping on the gate, which lives on this
  // stack. The last wait of the test therefore also keeps the gate alive until the thread's object
  // is gone.
  EXPECT_EQ(TerminateThread(thread, 1), 1);
  EXPECT_EQ(liveThreadObjects(), 1) << "still running: its object must stay";
  gate = true;
  EXPECT_TRUE(Eventually([] { return liveThreadObjects() == 0; }));
}

TEST(Threads, CloseHandleGivesUpAThreadThatHasEnded) {
  ASSERT_TRUE(Eventually([] { return liveThreadObjects() == 0; })) << "objects of earlier tests";
  HANDLE thread = CreateThread(nullptr, 0, CountRun, nullptr, 0, nullptr);
  ASSERT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
  // After the successful wait CloseHandle answers 0, as it does for an unknown pointer. What
  // counts is that no object remains.
  EXPECT_EQ(CloseHandle(thread), 0);
  EXPECT_TRUE(Eventually([] { return liveThreadObjects() == 0; }));
}

TEST(Mutex, OnlyItsOwnerHoldsItAndAWaitTimesOut) {
  // TRUE makes this thread the owner from the start, which counts as the first take. The wait
  // below is the second, so two releases succeed and a third gives 0.
  HANDLE mutex = CreateMutexA(nullptr, TRUE, "owned");
  ASSERT_NE(mutex, nullptr);
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0) << "the owner may take it again";

  // The results are stored in the other thread and compared here after it has ended. They start at
  // 1, which none of the checks expects.
  std::atomic<DWORD> otherWait{1}, otherTimedWait{1}, otherRelease{1}, otherLateWait{1};
  std::thread other([&] {
    otherWait = WaitForSingleObject(mutex, 0);
    otherTimedWait = WaitForSingleObject(mutex, 30);
    otherRelease = ReleaseMutex(mutex);
  });
  other.join();
  EXPECT_EQ(otherWait, WAIT_TIMEOUT);
  EXPECT_EQ(otherTimedWait, WAIT_TIMEOUT);
  EXPECT_EQ(otherRelease, 0u) << "only the owner releases";

  EXPECT_EQ(ReleaseMutex(mutex), 1);
  EXPECT_EQ(ReleaseMutex(mutex), 1) << "each take needs a release";
  EXPECT_EQ(ReleaseMutex(mutex), 0) << "not owned any more";

  std::atomic<bool> taken{false}, letGo{false};
  std::thread holder([&] {
    otherLateWait = WaitForSingleObject(mutex, INFINITE);
    taken = true;
    while (!letGo) Kestrel::giveOSTime(1);
    ReleaseMutex(mutex);
  });
  // The mutex may only be tried once the holder reports that it has it; otherwise this thread
  // could take it first.
  ASSERT_TRUE(Eventually([&] { return taken.load(); }));
  EXPECT_EQ(otherLateWait, WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_TIMEOUT);
  letGo = true;
  EXPECT_EQ(WaitForSingleObject(mutex, INFINITE), WAIT_OBJECT_0) << "free once the holder lets go";
  holder.join();
  EXPECT_EQ(ReleaseMutex(mutex), 1);
  CloseHandle(mutex);
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_FAILED);
}

TEST(Mutex, ExcludesEveryOtherThread) {
  HANDLE mutex = CreateMutexA(nullptr, FALSE, nullptr);
  std::atomic<bool> inside{false};
  std::atomic<int> overlaps{0};
  // A plain int on purpose: the mutex alone guards it. Four threads of 200 rounds give 800, and a
  // lost update would show as less.
  int counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(WaitForSingleObject(mutex, INFINITE), WAIT_OBJECT_0);
        // exchange returns the old value, so true means that another thread is between its wait
        // and its release.
        if (inside.exchange(true)) ++overlaps;
        ++counter;
        // Gives the other threads a chance to run while the mutex is held, so that a missing
        // exclusion is more likely to show.
        std::this_thread::yield();
        // Must be cleared before the release, or the next owner would find it set and count an
        // overlap that never was.
        inside = false;
        ReleaseMutex(mutex);
      }
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(overlaps, 0);
  EXPECT_EQ(counter, 800);
  CloseHandle(mutex);
}

TEST(Events, AutoResetReleasesOneWaitManualStaysSet) {
  struct Case {
    BOOL manualReset;
    // What a further wait of 0 ms gives after one wait has been let through: a timeout with auto
    // reset, success with manual reset.
    DWORD secondWait;
  };
  for (const Case c : {Case{FALSE, WAIT_TIMEOUT}, Case{TRUE, WAIT_OBJECT_0}}) {
    HANDLE event = CreateEventA(nullptr, c.manualReset, FALSE, nullptr);
    EXPECT_EQ(WaitForSingleObject(event, 10), WAIT_TIMEOUT);
    std::atomic<DWORD> waited{1};
    std::thread waiter([&] { waited = WaitForSingleObject(event, INFINITE); });
    // It does not matter whether the waiter is already waiting: the event stays set until a wait
    // takes it, so no sleep is needed between the two.
    EXPECT_EQ(SetEvent(event), 1);
    waiter.join();
    EXPECT_EQ(waited, WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(event, 0), c.secondWait) << "manual reset " << c.manualReset;
    // Needed for the manual event, which is still set here; the auto-reset one was cleared by the
    // wait and must accept the call as well.
    EXPECT_EQ(ResetEvent(event), 1);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    CloseHandle(event);

    HANDLE set = CreateEventA(nullptr, c.manualReset, TRUE, nullptr);
    EXPECT_EQ(WaitForSingleObject(set, 0), WAIT_OBJECT_0) << "made set";
    EXPECT_EQ(WaitForSingleObject(set, 0), c.secondWait) << "manual reset " << c.manualReset;
    CloseHandle(set);
  }
}

TEST(Handles, UnknownOrWrongKindsAreRefused) {
  // Its address is a valid pointer that no Create call returned.
  int notAHandle = 0;
  EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
  // Must fail at once even with INFINITE, or the test would hang.
  EXPECT_EQ(WaitForSingleObject(&notAHandle, INFINITE), WAIT_FAILED);
  EXPECT_EQ(SetEvent(&notAHandle), 0);
  EXPECT_EQ(ReleaseMutex(nullptr), 0);
  HANDLE mutex = CreateMutexA(nullptr, FALSE, nullptr);
  EXPECT_EQ(SetEvent(mutex), 0) << "a mutex is no event";
  CloseHandle(mutex);
  EXPECT_EQ(CloseHandle(&notAHandle), 0);
  // Unlike the other calls, TerminateThread answers 1 for a null handle too.
  EXPECT_EQ(TerminateThread(nullptr, 0), 1);
}

namespace {

// Records on which thread and in what order its calls ran.
struct Recorder {
  // Neither vector has a lock, which holds because the queue runs the calls on one thread, after
  // the poster has been joined.
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  Kestrel::CommandQueue_MainThread* queue = nullptr;
  // The pointer only carries a number and is never followed: posting 3 as a void* appends 3 to
  // order.
  bool Note(void* value) {
    order.push_back(static_cast<int>(reinterpret_cast<intptr_t>(value)));
    threads.push_back(std::this_thread::get_id());
    return true;
  }
  // Adds an entry while the queue is running this one. The test must set queue before it posts
  // this method.
  bool NoteAndPostAgain(void* value) {
    Note(value);
    queue->post(this, &Recorder::Note, reinterpret_cast<void*>(intptr_t{99}));
    return true;
  }
};

struct CountingQueue : Kestrel::CommandQueue_MainThread {
  int idles = 0;
  void idle() override { ++idles; }
};

class CommandQueueTest : public ::testing::Test {
 protected:
  // The flag is global and decides whether a queue makes its timer, so TearDown sets it back for
  // the tests that follow.
  void SetUp() override { Kestrel::setMainRunLoopKnown(true); }
  void TearDown() override { Kestrel::setMainRunLoopKnown(false); }
};

}  // namespace

TEST_F(CommandQueueTest, CommandsPostedFromAnotherThreadRunOnTheMainThreadInOrder) {
  CountingQueue queue;
  Recorder recorder;
  std::thread poster([&] {
    for (intptr_t i = 1; i <= 5; ++i)
      queue.post(&recorder, &Recorder::Note, reinterpret_cast<void*>(i));
  });
  // With the poster ended, all five commands are in the queue, so an empty order below is no
  // matter of timing.
  poster.join();
  EXPECT_TRUE(queue.hasTimer());
  EXPECT_TRUE(queue.isActive());
  EXPECT_TRUE(recorder.order.empty()) << "nothing runs on the posting thread";

  // Taken after the posts have made the timer, so too little time has passed for it to be due;
  // 2100 ms later it is. Passing the time in spares the test a real sleep.
  const auto now = Kestrel::CommandQueue_MainThread::Clock::now();
  queue.fireTimerIfDue(now);
  EXPECT_TRUE(recorder.order.empty()) << "the timer fires one interval after activation";
  queue.fireTimerIfDue(now + std::chrono::milliseconds(2100));
  EXPECT_EQ(recorder.order, (std::vector<int>{1, 2, 3, 4, 5}));
  for (auto id : recorder.threads) EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_EQ(queue.idles, 1);
  EXPECT_TRUE(queue.queue().isEmpty());
}

TEST_F(CommandQueueTest, AnEntryThatPostsAnotherRunsBothInOneDrain) {
  CountingQueue queue;
  Recorder recorder;
  recorder.queue = &queue;
  queue.post(&recorder, &Recorder::NoteAndPostAgain, reinterpret_cast<void*>(intptr_t{1}));
  // One run goes on until the queue is empty, so it also reaches the 99 added on the way.
  EXPECT_TRUE(queue.queue().run());
  EXPECT_EQ(recorder.order, (std::vector<int>{1, 99}));
  EXPECT_FALSE(queue.queue().run()) << "nothing left to run";
}

TEST_F(CommandQueueTest, NoTimerBeforeTheMainLoopIsKnown) {
  Kestrel::setMainRunLoopKnown(false);
  CountingQueue queue;
  queue.setActive(true);
  EXPECT_FALSE(queue.hasTimer());
  queue.fireTimerIfDue(Kestrel::CommandQueue_MainThread::Clock::now() + std::chrono::hours(1));
  EXPECT_EQ(queue.idles, 0);
  Kestrel::setMainRunLoopKnown(true);
  // Any setActive call makes the missing timer once the loop is known, even one that passes false.
  queue.setActive(false);
  EXPECT_TRUE(queue.hasTimer()) << "a later activation makes it; the flag does not stop it";
  EXPECT_FALSE(queue.isActive());
  queue.fireTimerIfDue(Kestrel::CommandQueue_MainThread::Clock::now() + std::chrono::hours(1));
  // An hour spans many intervals, yet one call fires once and does not catch up.
  EXPECT_EQ(queue.idles, 1);
}

TEST(CommandQueueBase, ThePlainQueueRunsNothing) {
  Kestrel::CommandQueue plain;
  EXPECT_TRUE(plain.isEmpty());
  EXPECT_FALSE(plain.run());
}

// Each sleep lasts at least the time asked for (only the lower bound: how much longer it takes
// is up to the machine).
TEST(Sleeping, EverySleepLastsAtLeastItsTime) {
  const struct {
    const char* name;
    void (*sleep)();
    long long ms;
  } cases[] = {
      {"Sleep(30)", [] { Sleep(30); }, 30},
      {"SleepEx(30)", [] { EXPECT_EQ(SleepEx(30, FALSE), 0u); }, 30},
      {"giveOSTime(30)", [] { Kestrel::giveOSTime(30); }, 30},
      {"giveOSTime()", [] { Kestrel::giveOSTime(); }, 10},
  };
  for (const auto& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    c.sleep();
    // The cast cuts off fractions, so 29.9 ms counts as 29 and fails against 30. The steady clock
    // keeps changes of the system time out of the measurement.
    const auto slept = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    EXPECT_GE(slept.count(), c.ms) << c.name;
  }
}
