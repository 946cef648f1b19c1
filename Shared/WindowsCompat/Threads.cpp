// Windows threads, mutexes and events, and the main thread's deferred calls.
#include "WindowsCompat/Threads.h"

#include <atomic>
#include <condition_variable>
#include <system_error>
#include <thread>
#include <unordered_set>

#include "WindowsCompat/IUnknownImp.h"
#include "WindowsCompat/Logging.h"
#include "WindowsCompat/Time.h"

namespace Kestrel {

namespace {

constinit Logging gLog("code", sourceFileBaseName(__FILE__), Logging::kError);

// The object behind every handle that can be waited on.
class WaitableObject : public IUnknownImp {
 public:
  using IUnknownImp::IUnknownImp;
  // Gives WAIT_OBJECT_0 or WAIT_TIMEOUT. The caller must hold a reference throughout, since the
  // handle may be closed by another thread meanwhile.
  virtual Windows::DWORD wait(Windows::DWORD ms) = 0;
};

// Waits on the condition until ready() holds or ms have passed (INFINITE: no limit).
template <class Ready>
bool WaitUntil(std::condition_variable& condition, std::unique_lock<std::mutex>& lock,
               Windows::DWORD ms, Ready ready) {
  // Taken as a plain number, INFINITE would be a limit of about 49.7 days.
  if (ms == Windows::INFINITE) {
    condition.wait(lock, ready);
    return true;
  }
  // Wakeups without cause are absorbed by testing ready again, and the result is its last value,
  // so ms = 0 simply tests the state once.
  return condition.wait_for(lock, std::chrono::milliseconds(ms), ready);
}

class MutexObject : public WaitableObject {
 public:
  // The owner may wait again without blocking, and each wait that succeeds adds one to mDepth:
  // three waits need three releases before another thread gets in.
  Windows::DWORD wait(Windows::DWORD ms) override {
    const auto self = std::this_thread::get_id();
    std::unique_lock<std::mutex> lock(mMutex);
    // mMutex guards just the two bookkeeping fields and is let go while waiting; the lock the
    // program sees is mOwner with mDepth.
    if (!WaitUntil(mFree, lock, ms, [&] { return mDepth == 0 || mOwner == self; }))
      return Windows::WAIT_TIMEOUT;
    mOwner = self;
    ++mDepth;
    return Windows::WAIT_OBJECT_0;
  }
  bool release() {
    std::lock_guard<std::mutex> lock(mMutex);
    // Only the owning thread can release; any other thread, or one release too many, gets false
    // and changes nothing.
    if (mDepth == 0 || mOwner != std::this_thread::get_id()) return false;
    if (--mDepth == 0) {
      mOwner = {};
      // One wakeup is enough, as a single thread can take the mutex.
      mFree.notify_one();
    }
    return true;
  }

 private:
  std::mutex mMutex;
  std::condition_variable mFree;
  std::thread::id mOwner;
  int mDepth = 0;
};

class EventObject : public WaitableObject {
 public:
  EventObject(bool manualReset, bool signalled)
      : mManualReset(manualReset), mSignalled(signalled) {}
  Windows::DWORD wait(Windows::DWORD ms) override {
    std::unique_lock<std::mutex> lock(mMutex);
    if (!WaitUntil(mSet, lock, ms, [&] { return mSignalled; })) return Windows::WAIT_TIMEOUT;
    // An automatic event is used up under the same lock that saw it set. Of three waiters woken by
    // one set, the first passes and the other two find it cleared and wait on.
    if (!mManualReset) mSignalled = false;
    return Windows::WAIT_OBJECT_0;
  }
  void set(bool signalled) {
    std::lock_guard<std::mutex> lock(mMutex);
    mSignalled = signalled;
    // All are woken because a manual event lets every waiter through; an automatic one sorts them
    // out in wait.
    if (signalled) mSet.notify_all();
  }

 private:
  std::mutex mMutex;
  std::condition_variable mSet;
  const bool mManualReset;
  // A set with nobody waiting is remembered here, so the next wait passes at once; two such sets
  // count as one.
  bool mSignalled;
};

// The handles given out and not yet closed. A handle is looked up here before use, so a
// closed or foreign handle is refused instead of followed.
std::mutex& HandlesMutex() {
  static std::mutex mutex;
  return mutex;
}
std::unordered_set<WaitableObject*>& Handles() {
  static std::unordered_set<WaitableObject*> handles;
  return handles;
}

void AddHandle(WaitableObject* object) {
  std::lock_guard<std::mutex> lock(HandlesMutex());
  Handles().insert(object);
}

// The object behind a live handle with a reference taken for the caller, or null.
WaitableObject* AcquireHandle(Windows::HANDLE handle) {
  std::lock_guard<std::mutex> lock(HandlesMutex());
  // The cast pointer is only compared with the entries, and is followed once it has been found
  // among them.
  auto it = Handles().find(static_cast<WaitableObject*>(handle));
  if (it == Handles().end()) return nullptr;
  (*it)->AddRef();
  // The reference was added with the table still locked; otherwise another thread could close and
  // free the object between the lookup and AddRef.
  return *it;
}

// Closes the handle: the caller gets its reference to release, or null for no live handle.
WaitableObject* TakeHandle(Windows::HANDLE handle) {
  std::lock_guard<std::mutex> lock(HandlesMutex());
  auto it = Handles().find(static_cast<WaitableObject*>(handle));
  if (it == Handles().end()) return nullptr;
  WaitableObject* object = *it;
  // With the entry gone, a second close finds nothing, so the handle's reference is given up just
  // once.
  Handles().erase(it);
  return object;
}

std::atomic<bool> gMainRunLoopKnown{false};

}  // namespace

}  // namespace Kestrel

namespace Windows {

// The object behind a thread handle. It holds two references: the handle's and the running
// thread's, so it is freed only once the handle is given up and the thread has ended.
class WindowsThread : public Kestrel::WaitableObject {
 public:
  static constexpr uint32_t kTag = 0x1001BEEF;

  WindowsThread(LPTHREAD_START_ROUTINE function, void* argument)
      : WaitableObject(2), mFunction(function), mArgument(argument) {
    // Counted here and in the destructor, so liveThreadObjects includes threads whose handle is
    // closed but which still run.
    ++gLive;
  }
  ~WindowsThread() override { --gLive; }

  static inline std::atomic<int> gLive{0};

  bool start() {
    try {
      // Detached, so nothing joins it; waiters learn of its end through mFinished, and the
      // thread's own reference keeps this object alive for MainProc.
      std::thread(&WindowsThread::MainProc, this).detach();
      return true;
    } catch (const std::system_error&) {
      // MainProc did not run in this case, so neither reference has been released; CreateThread
      // cleans up.
      return false;
    }
  }

  Windows::DWORD wait(Windows::DWORD ms) override {
    std::unique_lock<std::mutex> lock(mMutex);
    return Kestrel::WaitUntil(mEnded, lock, ms, [&] { return mFinished; }) ? WAIT_OBJECT_0
                                                                           : WAIT_TIMEOUT;
  }

  bool finished() {
    std::lock_guard<std::mutex> lock(mMutex);
    return mFinished;
  }

  uint32_t tag() const { return mTag; }

 private:
  void MainProc() {
    // Runs without the lock, so wait and finished can be called from other threads meanwhile.
    const DWORD result = mFunction(mArgument);
    {
      std::lock_guard<std::mutex> lock(mMutex);
      mExitCode = result;
      // Set under the lock that waiters test it with, so none can miss the change between its test
      // and its sleep.
      mFinished = true;
      mEnded.notify_all();
    }
    // It stands outside the block because the lock must be given back before the object, and
    // mMutex in it, may be destroyed.
    Release();  // the running thread's reference; nothing of the object is touched after it
  }

  const uint32_t mTag = kTag;
  std::mutex mMutex;
  std::condition_variable mEnded;
  bool mFinished = false;
  DWORD mExitCode = 0;
  LPTHREAD_START_ROUTINE mFunction;
  void* mArgument;
};

namespace {

std::atomic<DWORD> gNextThreadId{1};

// Gives up a thread handle. The thread gets up to 201 chances of 10 microseconds to finish;
// one that is still running keeps the object until it ends.
void EndThread(HANDLE handle) {
  // The handle is dead from here on for every other call, while the reference taken keeps the
  // object usable below.
  Kestrel::WaitableObject* object = Kestrel::TakeHandle(handle);
  if (!object) return;
  // A mutex or event handle skips the waiting and is simply released.
  if (auto* thread = dynamic_cast<WindowsThread*>(object)) {
    // At least about 2 milliseconds in all for a thread that keeps running, since a sleep may last
    // longer than asked.
    for (int attempt = 0; attempt < 201 && !thread->finished(); ++attempt)
      std::this_thread::sleep_for(std::chrono::microseconds(10));
    if (!thread->finished())
      Kestrel::gLog.warn("thread still running; it is released when it ends");
  }
  object->Release();
}

}  // namespace

HANDLE CreateThread(SECURITY_ATTRIBUTES*, size_t, LPTHREAD_START_ROUTINE function, void* argument,
                    DWORD, DWORD* id) {
  if (!function) return nullptr;
  auto* thread = new WindowsThread(function, argument);
  Kestrel::AddHandle(thread);
  if (!thread->start()) {
    Kestrel::gLog.error("cannot start a thread");
    // The entry must go before the delete, or the table would hold a dangling pointer.
    Kestrel::TakeHandle(thread);
    // Deleted directly because the thread that would give up the second reference does not exist;
    // a single Release would leave the object behind.
    delete thread;
    return nullptr;
  }
  // Numbers run 1, 2, 3 and are not handles. The thread is already running here, so its function
  // may start before *id is filled in.
  if (id) *id = gNextThreadId++;
  return thread;
}

// This call gives up the handle: later waits on it return WAIT_FAILED. The code is reported as 0
// whatever the thread returned, and TRUE comes back even for an unknown handle.
BOOL GetExitCodeThread(HANDLE thread, DWORD* code) {
  if (code) *code = 0;
  EndThread(thread);
  return TRUE;
}

// Nothing is stopped by force; the thread's function runs on to its own end, and the handle is no
// longer valid.
BOOL TerminateThread(HANDLE thread, DWORD) {
  EndThread(thread);
  return TRUE;
}

BOOL SetThreadPriority(HANDLE, int) { return 0; }

int liveThreadObjects() { return WindowsThread::gLive; }

HANDLE CreateMutexA(SECURITY_ATTRIBUTES*, BOOL initialOwner, const char*) {
  auto* mutex = new Kestrel::MutexObject();
  // Cannot block, since nobody else knows the mutex yet; the calling thread becomes its owner with
  // a depth of 1.
  if (initialOwner) mutex->wait(INFINITE);
  Kestrel::AddHandle(mutex);
  return mutex;
}

BOOL ReleaseMutex(HANDLE handle) {
  Kestrel::WaitableObject* object = Kestrel::AcquireHandle(handle);
  if (!object) return FALSE;
  auto* mutex = dynamic_cast<Kestrel::MutexObject*>(object);
  // A handle of another kind gives null from the cast and so FALSE, but its reference is still
  // returned below.
  const bool released = mutex && mutex->release();
  object->Release();
  return released ? TRUE : FALSE;
}

HANDLE CreateEventA(SECURITY_ATTRIBUTES*, BOOL manualReset, BOOL initialState, const char*) {
  auto* event = new Kestrel::EventObject(manualReset != 0, initialState != 0);
  Kestrel::AddHandle(event);
  return event;
}

namespace {
BOOL SetEventState(HANDLE handle, bool signalled) {
  Kestrel::WaitableObject* object = Kestrel::AcquireHandle(handle);
  if (!object) return FALSE;
  auto* event = dynamic_cast<Kestrel::EventObject*>(object);
  if (event) event->set(signalled);
  object->Release();
  return event ? TRUE : FALSE;
}
}  // namespace

BOOL SetEvent(HANDLE event) { return SetEventState(event, true); }

BOOL ResetEvent(HANDLE event) { return SetEventState(event, false); }

DWORD WaitForSingleObject(HANDLE handle, DWORD ms) {
  Kestrel::WaitableObject* object = Kestrel::AcquireHandle(handle);
  if (!object) return WAIT_FAILED;
  // The wait runs outside the table's lock, so other handles stay usable, and the reference taken
  // above keeps the object alive if its handle is closed meanwhile.
  const DWORD result = object->wait(ms);
  object->Release();
  return result;
}

BOOL CloseHandle(HANDLE handle) {
  // Closing a thread's handle does not wait for the thread or end it; its own reference remains
  // until MainProc is done.
  if (Kestrel::WaitableObject* object = Kestrel::TakeHandle(handle)) object->Release();
  return 0;
}

void Sleep(DWORD ms) { Kestrel::giveOSTime(ms); }

DWORD SleepEx(DWORD ms, BOOL) {
  Kestrel::giveOSTime(ms);
  return 0;
}

BOOL CreateProcessA(const char*, char*, SECURITY_ATTRIBUTES*, SECURITY_ATTRIBUTES*, BOOL, DWORD,
                    void*, const char*, STARTUPINFOA*, PROCESS_INFORMATION*) {
  return 0;
}

BOOL GetExitCodeProcess(HANDLE, DWORD*) { return 0; }

}  // namespace Windows

namespace Kestrel {

bool CommandQueue::isEmpty() { return mEntries.empty(); }

bool CommandQueue::run() { return false; }

bool CommandQueue_Lockable::isEmpty() {
  std::lock_guard<std::mutex> lock(mMutex);
  return mEntries.empty();
}

void CommandQueue_Lockable::add(const CommandEntry& entry) {
  std::lock_guard<std::mutex> lock(mMutex);
  mEntries.push_back(entry);
}

bool CommandQueue_Lockable::run() {
  bool ran = false;
  for (;;) {
    CommandEntry entry;
    {
      std::lock_guard<std::mutex> lock(mMutex);
      // True means that at least one command ran in this pass.
      if (mEntries.empty()) return ran;
      // The entry is copied out and the lock dropped before the call, because a command may add to
      // this same queue and std::mutex must not be locked twice by one thread. Commands added that
      // way run in the same pass, so one that keeps adding itself keeps run from returning.
      entry = mEntries.front();
      mEntries.pop_front();
    }
    entry.call(entry, entry.argument);
    ran = true;
  }
}

void setMainRunLoopKnown(bool known) { gMainRunLoopKnown = known; }

bool mainRunLoopKnown() { return gMainRunLoopKnown; }

void CommandQueue_MainThread::setActive(bool active) {
  std::lock_guard<std::mutex> lock(mTimerMutex);
  // The timer is made once, on the first call after the main run loop is known, even when active
  // is false. Calls before that only record the flag.
  if (!mHasTimer && mainRunLoopKnown()) {
    mHasTimer = true;
    mNextFire = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                   std::chrono::duration<float>(mInterval));
  }
  mActive = active;
}

bool CommandQueue_MainThread::hasTimer() {
  std::lock_guard<std::mutex> lock(mTimerMutex);
  return mHasTimer;
}

void CommandQueue_MainThread::TimerProc(void*, void* info) {
  auto* queue = static_cast<CommandQueue_MainThread*>(info);
  // Queued commands run first, then idle is called at every firing, even if the queue was empty.
  queue->mQueue.run();
  queue->idle();
}

void CommandQueue_MainThread::fireTimerIfDue(Clock::time_point now) {
  {
    std::lock_guard<std::mutex> lock(mTimerMutex);
    if (!mHasTimer || now < mNextFire) return;
    const auto interval =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(mInterval));
    while (mNextFire <= now) mNextFire += interval;
  }
  // Called with the lock released, so a command can call setActive or hasTimer, which lock the
  // same mutex.
  TimerProc(this, this);
}

CommandQueue_MainThread gDefaultQueue;

}  // namespace Kestrel
