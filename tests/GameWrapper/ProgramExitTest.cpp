// Tests of a sanitized program's end: its leak check at exit comes to a verdict when a dynamic
// TLS block starts 16 bytes past a page, whether the main thread or a thread still running holds
// it, and a block lost before the exit is still reported.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// The library's block for the calling thread, which the loader allocates at this first touch.
// With the smallest red zones a block of a page less 16 bytes fills a page of its own and
// starts 16 bytes past it: an exit code of 3 or 4 says the case could not be set up.
void TouchPage() {
  void* library = dlopen(VELTARA_TLS_PAGE_MODULE, RTLD_NOW);
  if (!library) std::_Exit(3);
  auto page = reinterpret_cast<char* (*)()>(dlsym(library, "PageOfTls"));
  if (!page) std::_Exit(3);
  if (reinterpret_cast<uintptr_t>(page()) % 4096 != 16) std::_Exit(4);
}

void HeldByTheMainThread() {
  TouchPage();
  std::exit(0);
}

void HeldByARunningThread() {
  std::atomic<bool> touched{false};
  std::thread([&touched] {
    TouchPage();
    touched = true;
    for (;;) pause();
  }).detach();
  while (!touched) usleep(1000);
  std::exit(0);
}

void* volatile gLost;

void LosesABlock() {
  TouchPage();
  gLost = std::malloc(77);
  gLost = nullptr;
  std::exit(0);
}

bool FailedToExit(int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 0; }

class ProgramExit : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kSanitized) GTEST_SKIP() << "only the sanitizer build checks for leaks at exit";
    // Each case is a program of its own, started with the smallest red zones.
    style_ = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* options = std::getenv("ASAN_OPTIONS");
    had_ = options != nullptr;
    options_ = had_ ? options : "";
    setenv("ASAN_OPTIONS", (options_ + ":detect_leaks=1:max_redzone=16").c_str(), 1);
  }
  void TearDown() override {
    if (!kSanitized) return;
    GTEST_FLAG_SET(death_test_style, style_);
    if (had_)
      setenv("ASAN_OPTIONS", options_.c_str(), 1);
    else
      unsetenv("ASAN_OPTIONS");
  }
  std::string style_, options_;
  bool had_ = false;
};

TEST_F(ProgramExit, TheLeakCheckSurvivesABlockOfTlsStartingPastAPage) {
  EXPECT_EXIT(HeldByTheMainThread(), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(HeldByARunningThread(), ::testing::ExitedWithCode(0), "");
}

TEST_F(ProgramExit, ALeakBeforeTheExitIsStillReported) {
  EXPECT_EXIT(LosesABlock(), FailedToExit, "Direct leak of 77 byte");
}

}  // namespace
