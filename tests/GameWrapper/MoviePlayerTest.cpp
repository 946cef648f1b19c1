// Tests of movie playback with SDL's dummy video driver on clips made for each test.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "GameWrapper/MoviePlayer.h"
#include "SoundFiles.h"
#include "tools/datagen/Sounds.h"

namespace {

using Kestrel::MovieSize;
using Kestrel::RealMoviePlayer;

// Each test works in a folder named after itself. Players are locals of the test body, so they are
// destroyed before TearDown deletes the clips they opened.
class MoviePlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = soundtest::TempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Clip(const char* name, int frames, int width = 160, int height = 120) {
    std::string error;
    auto path = dir / name;
    // ASSERT works only in functions returning void, so a failed write is reported here and the
    // path is returned all the same.
    EXPECT_TRUE(datagen::WriteMovieClip(path, width, height, frames, 25, error)) << error;
    return path.string();
  }
  // The event is addressed by window ID, so the player must already have its window, for example
  // from show() or showPoster(). A type other than a mouse press is filled in as the Escape key.
  void PushToMovieWindow(RealMoviePlayer& player, Uint32 type) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEBUTTONDOWN) {
      event.button.windowID = SDL_GetWindowID(player.window());
      event.button.button = SDL_BUTTON_LEFT;
      event.button.state = SDL_PRESSED;
    } else {
      event.key.windowID = SDL_GetWindowID(player.window());
      event.key.state = SDL_PRESSED;
      event.key.keysym.sym = SDLK_ESCAPE;
      event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    }
    // SDL_PushEvent returns 1 only when the event was queued; 0 means that a filter dropped it.
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }
  std::filesystem::path dir;
};

TEST_F(MoviePlayerTest, OpenReportsMissingQuietlyAndOtherFailuresOnce) {
  RealMoviePlayer player;
  ::testing::internal::CaptureStderr();
  // A missing file gives 0 and no output, which callers can tell from the -1 for a file that
  // exists but cannot be played.
  EXPECT_EQ(player.openFile((dir / "none.mov").string().c_str()), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  // 300 bytes of plain text make a file that can be opened but holds no movie.
  soundtest::WriteAll((dir / "text.mov").string(), std::vector<uint8_t>(300, 'x'));
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(player.openFile((dir / "text.mov").string().c_str()), -1);
  std::string log = ::testing::internal::GetCapturedStderr();
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // log begins with ERROR.
  EXPECT_EQ(log.rfind("ERROR", 0), 0u) << log;
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  // Without a movie there is nothing to play.
  Kestrel::MoviePlayer base;
  EXPECT_EQ(base.openFile("x"), -1);
  EXPECT_EQ(base.play(31), -1);
}

TEST_F(MoviePlayerTest, PlaysToItsEndAndAgainInTheSameWindow) {
  std::string clip = Clip("logo.mov", 10);
  std::unique_ptr<Kestrel::MoviePlayer> created(Kestrel::MoviePlayer::CreateMoviePlayer());
  auto& player = static_cast<RealMoviePlayer&>(*created);
  ASSERT_EQ(player.openFile(clip.c_str()), 1);
  EXPECT_EQ(player.naturalSize().width, 160);
  EXPECT_EQ(player.naturalSize().height, 120);
  // play returns 1 when the movie ran to its end and 0 when a click stopped it.
  ASSERT_EQ(player.play(31), 1);
  EXPECT_EQ(player.framesShown(), 10);
  SDL_Window* window = player.window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN);
  EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_BORDERLESS);
  ASSERT_EQ(player.play(31), 1);
  // The count runs on over both showings, 10 and 10, and the second play starts again without
  // reopening the file.
  EXPECT_EQ(player.framesShown(), 20);
  EXPECT_EQ(player.window(), window);
  // Shown twice, the cursor was hidden once.
  EXPECT_EQ(player.cursorHideCount(), 1);
}

TEST_F(MoviePlayerTest, ClickStopsItEarlyAndKeysDoNot) {
  std::string clip = Clip("long.mov", 50);
  RealMoviePlayer player;
  ASSERT_EQ(player.openFile(clip.c_str()), 1);
  // This creates the window before play, so that the events below have an ID to carry.
  player.showPoster();
  ASSERT_NE(player.window(), nullptr);
  PushToMovieWindow(player, SDL_KEYDOWN);
  PushToMovieWindow(player, SDL_MOUSEBUTTONDOWN);
  // Frames counted before playback must not blur the check, so only the difference is compared
  // with the clip's 50.
  const int before = player.framesShown();
  EXPECT_EQ(player.play(31), 0);
  EXPECT_LT(player.framesShown() - before, 50);
  // A mask without the click bit lets the movie run on.
  std::string shortClip = Clip("short.mov", 5);
  RealMoviePlayer other;
  ASSERT_EQ(other.openFile(shortClip.c_str()), 1);
  other.show();
  PushToMovieWindow(other, SDL_MOUSEBUTTONDOWN);
  PushToMovieWindow(other, SDL_KEYDOWN);
  // 31 is 11111 in binary and 30 is 11110, so only the lowest bit, the click, is left out. With
  // the click and the key both waiting, the movie still reaches its end.
  EXPECT_EQ(other.play(30), 1);
}

TEST_F(MoviePlayerTest, NiceScalingCentresTheLargestFittingFactor) {
  std::string clip = Clip("small.mov", 3, 320, 240);
  RealMoviePlayer player;
  ASSERT_EQ(player.openFile(clip.c_str()), 1);
  player.show();
  // Zero for both limits leaves the factor bounded by the display alone. Factor 3 gives 960 by
  // 720; 3.5 would need a width of 1120.
  player.setNiceScaling(0, 0);
  EXPECT_EQ(player.displaySize().width, 960);
  EXPECT_EQ(player.displaySize().height, 720);
  EXPECT_EQ(player.play(31), 1);
}

TEST(MovieScaling, ScaleSizeNicelyByTable) {
  // Factors rise in steps of one half from the truncated minimum. The maximum itself is excluded,
  // and 0 means no maximum. If no factor fits, the size comes back unchanged: 640 by 480 doubled
  // is 1280 by 960, too big for 1024 by 768.
  struct {
    MovieSize size;
    float minimum, maximum;
    MovieSize bounds, expected;
  } const cases[] = {
      {{320, 240}, 0, 0, {1024, 768}, {960, 720}},
      {{320, 240}, 2, 3, {1024, 768}, {800, 600}},     // 2.5 is the last below 3
      {{320, 240}, 1.9f, 0, {1024, 768}, {960, 720}},  // minimum truncated to 1
      {{640, 480}, 2, 0, {1024, 768}, {640, 480}},     // even the first factor is too big
      {{1200, 480}, 0, 0, {1024, 768}, {1200, 480}},   // already larger than the bounds
      {{320, 240}, 3, 2, {1024, 768}, {320, 240}},     // maximum not above minimum
  };
  for (auto c : cases) {
    MovieSize got = Kestrel::scaleSizeNicely(c.size, c.minimum, c.maximum, c.bounds);
    EXPECT_EQ(got.width, c.expected.width) << c.size.width << " " << c.minimum;
    EXPECT_EQ(got.height, c.expected.height) << c.size.width << " " << c.minimum;
  }
}

TEST(MovieLocation, MissingAndBadPaths) {
  // A well-formed path to a missing file gets its own code, different from the one shared by an
  // empty and a null path.
  EXPECT_EQ(Kestrel::NativePathNameToFSSpec("/nonexistent/x.mov", nullptr, 0), -43);
  EXPECT_EQ(Kestrel::NativePathNameToFSSpec("", nullptr, 0), -2020);
  EXPECT_EQ(Kestrel::NativePathNameToFSSpec(nullptr, nullptr, 0), -2020);
}

}  // namespace
