// Tests of contexts, textures and the card settings.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "RenderStuff/BasicTexture.h"
#include "RenderStuff/CardSettings.h"
#include "tests/DirectXCompat/GLTestSupport.h"

using namespace Kestrel;

namespace {

// Preference values for the card-settings tests, by "section/key".
std::map<std::string, int>& FakePrefs() {
  // Built on first use and shared by ReadFake, the fixture and the tests, so a value stored here
  // is what the next preference read finds.
  static std::map<std::string, int> values;
  return values;
}

// A pair that was not stored gives the caller's default back, so an empty map acts like a player
// who has set no preferences.
int ReadFake(const char* section, const char* key, int def) {
  const auto found = FakePrefs().find(std::string(section) + "/" + key);
  return found == FakePrefs().end() ? def : found->second;
}

// Swaps the global preference reader for ReadFake during one test. The map is static, so it is
// emptied before and after; otherwise a switch set by one test would decide the next.
class CardSettingsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gltest::OpenGL());
    FakePrefs().clear();
    gPrefIntReader = ReadFake;
  }
  // GoogleTest runs this even when the assertion in SetUp fails, so the reader is put back in that
  // case too.
  void TearDown() override {
    gPrefIntReader = saved;
    FakePrefs().clear();
  }
  // Initialised while the fixture is constructed, before SetUp installs ReadFake, so it holds the
  // reader to restore.
  PrefIntReader saved = gPrefIntReader;
};

// A texture whose upload only counts.
struct CountingTexture : BasicTexture {
  void Upload(const OurContext&) override { ++uploads; }
  void PrepareForUse(const OurContext&) override { ++prepares; }
  int uploads = 0;
  int prepares = 0;
};

TEST(Context, PowerOfTwoSizes) {
  // Sizes round up to the next power of two: 3 gives 4 and 600 gives 1024, while exact powers stay
  // as they are. Zero and negative sizes give 0, not 1.
  const long cases[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {600, 1024}, {1024, 1024}, {-5, 0}};
  for (const auto& c : cases) EXPECT_EQ(BasicTexture::CalcPowerTwoSize(c[0]), c[1]) << c[0];
}

TEST(Context, TextureMatrixFollowsTheImage) {
  ASSERT_TRUE(gltest::OpenGL());
  UseStageContext();
  // Reads back the x and y scale, which sit at 0 and 5 of GL's column-major matrix. The matrix
  // mode goes back to modelview so that later matrix calls do not change the texture matrix.
  auto diagonal = [](BasicTexture& t) {
    t.UpdateGLTextureMatrix();
    GLfloat m[16];
    glMatrixMode(GL_TEXTURE);
    glGetFloatv(GL_TEXTURE_MATRIX, m);
    glMatrixMode(GL_MODELVIEW);
    return std::make_pair(m[0], m[5]);
  };
  BasicTexture plain;
  EXPECT_EQ(diagonal(plain), std::make_pair(1.0f, 1.0f));
  BasicTexture rect;
  // Rectangle textures are addressed in texels, so the matrix has to stretch 0..1 coordinates to
  // 0..800 and 0..600.
  rect.MakeRectTexture(800, 600);
  EXPECT_EQ(rect.mTarget, kGL_TEXTURE_RECTANGLE);
  EXPECT_EQ(diagonal(rect), std::make_pair(800.0f, 600.0f));
  BasicTexture scaled;
  // The image fills part of a larger texture: 800 / 1024 = 0.78125 and 600 / 1024 = 0.5859375.
  // Both fit a float exactly, so comparing with == holds.
  scaled.MakeAddressScales(800, 600, 1024, 1024);
  EXPECT_EQ(diagonal(scaled), std::make_pair(0.78125f, 0.5859375f));
}

TEST(Context, ProxyTextureCheck) {
  ASSERT_TRUE(gltest::OpenGL());
  UseStageContext();
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  ASSERT_GT(largest, 0);
  EXPECT_TRUE(BasicTexture::checkTexImage2D(kGL_TEXTURE_2D, 0, GL_RGB5_A1, 256, 256, 0, GL_BGRA,
                                            GL_UNSIGNED_SHORT_1_5_5_5_REV));
  EXPECT_TRUE(BasicTexture::checkTexImage2D(kGL_TEXTURE_RECTANGLE, 0, GL_RGB5_A1, 800, 600, 0,
                                            GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV));
  // Too wide for the driver: the proxy answers with a width of 0.
  EXPECT_FALSE(BasicTexture::checkTexImage2D(kGL_TEXTURE_2D, 0, GL_RGBA, largest * 2, 4, 0, GL_BGRA,
                                             GL_UNSIGNED_BYTE));
  // A format GL refuses outright.
  EXPECT_FALSE(
      BasicTexture::checkTexImage2D(kGL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, 0x1234, GL_UNSIGNED_BYTE));
  // A refused format must leave no error pending, or the next error check would blame an unrelated
  // call.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(Context, NamesAreConsecutiveAndKept) {
  BasicTexture a, b;
  a.MakeName();
  b.MakeName();
  EXPECT_EQ(b.mName, a.mName + 1);
  const uint32_t kept = a.mName;
  // A texture that already has a name keeps it; a fresh one here would orphan what was uploaded
  // under the old name.
  a.MakeName();
  EXPECT_EQ(a.mName, kept);
  a.mName = b.mName = 0;  // never created in GL
  try {
    // The base class throws, so the failure line below is reached only if Upload returns.
    a.Upload(OurContext());
    ADD_FAILURE() << "a plain texture has nothing to upload";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "upload() Not supported");
  }
}

TEST(Context, VersionTexts) {
  // Just the leading major.minor number counts: "1.5.8" gives 1.5, and the driver's own version
  // after it is ignored. Empty text gives 0 instead of failing.
  EXPECT_FLOAT_EQ(ParseGLVersion("2.1 NVIDIA-1.5.37"), 2.1f);
  EXPECT_FLOAT_EQ(ParseGLVersion("1.5.8"), 1.5f);
  EXPECT_FLOAT_EQ(ParseGLVersion("4.5 (Compatibility Profile) Mesa 22.3.6"), 4.5f);
  EXPECT_FLOAT_EQ(ParseGLVersion(""), 0.0f);
}

TEST(Context, VersionIsRoundedToOneDecimal) {
  ASSERT_TRUE(gltest::OpenGL());
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  ASSERT_NE(version, nullptr);
  float v = 0;
  std::sscanf(version, "%f", &v);
  // The expected value is worked out from the driver's text: 2.12 would become 21.2, round to 21
  // and give 2.1.
  EXPECT_FLOAT_EQ(openGLVersion, std::round(v * 10) / 10);
  EXPECT_GT(openGLVersion, 1.0f);
}

TEST(Context, ErrorReportReturnsTheFirstError) {
  ASSERT_TRUE(gltest::OpenGL());
  UseStageContext();
  // Drains errors left by earlier calls, which the "clean" check below would otherwise report.
  while (glGetError() != GL_NO_ERROR) {
  }
  EXPECT_EQ(getGLErrors("clean"), 0u);
  glEnable(0x1234);  // invalid enum
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();  // stack underflow
  // The bad enum was raised first and is the one returned. The check after it shows that the
  // report also emptied GL's error state.
  EXPECT_EQ(getGLErrors("two errors"), static_cast<unsigned>(GL_INVALID_ENUM));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  glBindTexture(GL_TEXTURE_2D, 0);
  glEnd();  // invalid operation outside glBegin: reported as nothing
  EXPECT_EQ(getGLErrors("invalid operation"), 0u);
}

// A scripted GL error queue: 0 once it is empty.
std::vector<unsigned>& ErrorQueue() {
  static std::vector<unsigned> queue;
  return queue;
}
// Stands in for glGetError through gGLErrorReader: takes the oldest code off the queue, and
// answers 0, which is GL_NO_ERROR, when none is left.
unsigned NextScriptedError() {
  if (ErrorQueue().empty()) return 0;
  const unsigned code = ErrorQueue().front();
  ErrorQueue().erase(ErrorQueue().begin());
  return code;
}

TEST(Context, ErrorReportLinesAndStops) {
  struct Case {
    const char* name;
    std::vector<unsigned> queue;
    unsigned result;
    std::vector<std::string> lines;  // in order
    size_t left;                     // codes the report did not read
  };
  // The directory part of the path is dropped from the report. The text stops at the colon, so the
  // line number is not compared.
  const std::string from = " from scripted (ContextTest.cpp:";
  // An invalid operation makes the report read one code further. If that is a second invalid
  // operation, the report stops and returns GL_INVALID_OPERATION, leaving the enum error unread.
  // If it is another code, that code is lost and reading goes on, so in the last case the stack
  // overflow never shows and the first error is returned. An invalid operation at the very start
  // ends the report silently with 0.
  const Case cases[] = {
      {"two errors",
       {GL_OUT_OF_MEMORY, GL_INVALID_ENUM},
       GL_OUT_OF_MEMORY,
       {"gl has err out of memory (0x00505)" + from, "... and invalid enumerant (0x00500)"},
       0},
      {"invalid operation first", {GL_INVALID_OPERATION, GL_INVALID_ENUM}, 0, {}, 1},
      {"invalid operation twice",
       {GL_INVALID_VALUE, GL_INVALID_OPERATION, GL_INVALID_OPERATION, GL_INVALID_ENUM},
       GL_INVALID_OPERATION,
       {"gl has err invalid value (0x00501)" + from},
       1},
      // The code read after a single invalid operation is swallowed.
      {"invalid operation once",
       {GL_INVALID_VALUE, GL_INVALID_OPERATION, GL_STACK_OVERFLOW, GL_INVALID_ENUM},
       GL_INVALID_VALUE,
       {"gl has err invalid value (0x00501)" + from, "... and invalid operation (0x00502)",
        "... and invalid enumerant (0x00500)"},
       0},
  };
  const GLErrorReader saved = gGLErrorReader;
  // The checks until the reader is restored are all EXPECT, which do not return early, so a
  // failing case cannot leave the scripted reader installed.
  gGLErrorReader = NextScriptedError;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ErrorQueue() = c.queue;
    ::testing::internal::CaptureStderr();
    const unsigned result = getGLErrors_("scripted", "/some/where/ContextTest.cpp", 42);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(ErrorQueue().size(), c.left);
    size_t at = 0;
    for (const std::string& line : c.lines) {
      // Searching from the last match enforces the order of the lines. Once a line is missing, the
      // position is npos and the later ones fail as well.
      at = log.find(line, at);
      EXPECT_NE(at, std::string::npos) << line << " in:\n" << log;
    }
    // With no expected lines the loop above checks nothing, so silence is tested here.
    if (c.lines.empty()) {
      EXPECT_EQ(log, "");
    }
    EXPECT_EQ(log.find("stack overflow"), std::string::npos);
  }
  // After more than ten reports an invalid operation ends the report.
  ErrorQueue().assign(10, GL_INVALID_VALUE);
  // Of these 13 codes 12 are read: the ten values, the invalid operation and the code after it.
  // One is left, and the result is still the first error.
  ErrorQueue().insert(ErrorQueue().end(),
                      {GL_INVALID_OPERATION, GL_INVALID_ENUM, GL_INVALID_VALUE});
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(getGLErrors_("many", "x.cpp", 1), static_cast<unsigned>(GL_INVALID_VALUE));
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(ErrorQueue().size(), 1u);
  EXPECT_NE(log.find("... and invalid operation (0x00502)"), std::string::npos);
  gGLErrorReader = saved;
  ErrorQueue().clear();
}

TEST(Context, TextureIsUploadedOncePerContextAndDeletedInEach) {
  ASSERT_TRUE(gltest::OpenGL());
  const OurContext stage = GetStageContext();
  UseContext(stage);
  // Without sharing, a texture object in one context does not exist in the other, so the image has
  // to be uploaded to both.
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
  SDL_GLContext second = SDL_GL_CreateContext(gltest::Window());
  ASSERT_NE(second, nullptr);
  const OurContext other(gltest::Window(), second);
  // Creating a context makes it current, so the stage context is selected again before the texture
  // is used.
  stage.use_();
  {
    CountingTexture t;
    // Two contexts in four uses give two uploads; returning to the stage context after the other
    // one must not upload again.
    t.UseInContext(stage);
    t.UseInContext(stage);
    t.UseInContext(other);
    t.UseInContext(stage);
    EXPECT_EQ(t.uploads, 2);
    EXPECT_EQ(t.prepares, 2);
    EXPECT_EQ(t.mRegister.mMap.size(), 2u);
    // Give the name a GL texture in both contexts.
    t.MakeName();
    // The same number names a separate texture in each context. A name becomes a texture when it
    // is first bound, which is what glIsTexture reports.
    for (const OurContext* c : {&stage, &other}) {
      UseContext(*c);
      glBindTexture(GL_TEXTURE_2D, t.mName);
      glBindTexture(GL_TEXTURE_2D, 0);
      EXPECT_TRUE(glIsTexture(t.mName));
    }
    stage.use_();
    const uint32_t name = t.mName;
    // Destroyed by hand so that the deletion can be observed inside the block. The placement new
    // puts a live object back, because the end of the block destroys t once more.
    t.~CountingTexture();
    new (&t) CountingTexture();
    EXPECT_EQ(GetCurrentContext(), stage);  // the context current before stays current
    EXPECT_FALSE(glIsTexture(name));
    UseContext(other);
    EXPECT_FALSE(glIsTexture(name));
    stage.use_();
  }
  // Deleted after the block, since the texture's destructor has to work in this context.
  SDL_GL_DeleteContext(second);
  stage.use_();
}

TEST_F(CardSettingsFixture, DriverWordAndSection) {
  // The driver's name is taken from the version text in lower case, with or without a dash after
  // it. A bare version number gives an empty word.
  EXPECT_EQ(CardSettings::DriverWord("2.1 ATI-1.5.18"), "ati");
  EXPECT_EQ(CardSettings::DriverWord("1.2 APPLE-1.4.56"), "apple");
  EXPECT_EQ(CardSettings::DriverWord("1.5 NVIDIA-1.4.18"), "nvidia");
  EXPECT_EQ(CardSettings::DriverWord("4.5 (Compatibility Profile) Mesa 22.3.6"), "mesa");
  EXPECT_EQ(CardSettings::DriverWord("1.5.8"), "");
  CardSettings settings;
  EXPECT_EQ(settings.section(), "CardSettings#default");
  settings.setContext(GetStageContext());
  EXPECT_EQ(settings.section(),
            "CardSettings#" +
                CardSettings::DriverWord(reinterpret_cast<const char*>(glGetString(GL_VERSION))));
}

TEST_F(CardSettingsFixture, SwitchesAndCache) {
  CardSettings settings;
  UseStageContext();
  // Before a context is set the default section decides, and the verdict is cached.
  FakePrefs()["CardSettings#default/" + std::string(kRectTextureExtension)] = -1;
  EXPECT_FALSE(settings.checkExtension(kRectTextureExtension));
  // Setting a context drops the cached verdicts, even when it is the same context, as the second
  // call below shows.
  settings.setContext(GetStageContext());
  EXPECT_TRUE(
      settings.checkExtension(kRectTextureExtension));  // asked again in the driver's section
  FakePrefs()[settings.section() + "/" + kRectTextureExtension] = -1;
  EXPECT_TRUE(settings.checkExtension(kRectTextureExtension));  // cached
  settings.setContext(GetStageContext());
  EXPECT_FALSE(settings.checkExtension(kRectTextureExtension));
  // Forcing on counts for the general check only.
  FakePrefs()[settings.section() + "/GL_VELTARA_missing"] = 1;
  // A preference of 1 cannot make checkExtension claim an extension the driver lacks, while -1
  // switches one off for both checks.
  EXPECT_FALSE(settings.checkExtension("GL_VELTARA_missing"));
  EXPECT_TRUE(settings._checkExtension("GL_VELTARA_missing"));
  EXPECT_FALSE(settings._checkExtension(kRectTextureExtension));
}

// The driver's extension list stays readable after its context is gone (the window may replace
// the stage context), and no ask switches to the deleted context.
TEST_F(CardSettingsFixture, AnswersOutliveTheirContext) {
  const OurContext stage = GetStageContext();
  UseContext(stage);
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
  SDL_GLContext second = SDL_GL_CreateContext(gltest::Window());
  ASSERT_NE(second, nullptr);
  stage.use_();
  CardSettings settings;
  settings.setContext(OurContext(gltest::Window(), second));
  const bool rect = settings.checkExtension(kRectTextureExtension);
  SDL_GL_DeleteContext(second);
  stage.use_();
  EXPECT_EQ(settings.checkExtension(kRectTextureExtension), rect);  // cached
  // Asked for the first time after the context is gone, so no cached verdict helps. The stage
  // context serves as the reference for the answer.
  EXPECT_EQ(settings.checkExtension("GL_ARB_multitexture"),
            CurrentContextHasExtension("GL_ARB_multitexture"));
  EXPECT_FALSE(settings.checkExtension("GL_VELTARA_missing"));
  EXPECT_FALSE(settings._checkExtension("GL_VELTARA_missing"));
  EXPECT_EQ(GetCurrentContext(), stage);
}

TEST_F(CardSettingsFixture, RectanglesSwitchedOffGivePowerOfTwoSurfaces) {
  void* out = nullptr;
  ASSERT_EQ(Windows::DirectDrawCreateEx(nullptr, &out, Windows::IID_IDirectDraw7, nullptr), 0);
  auto* dd = static_cast<Windows::IDirectDraw7*>(out);
  gltest::ResetDisplay();
  ASSERT_EQ(dd->SetDisplayMode(640, 480, 16, 0, 0), 0);
  CardSettings& shared = CardSettings::Get();
  shared.setContext(GetStageContext());
  // Has to be stored before the surface is created, because the texture's target and size are
  // fixed by then.
  FakePrefs()[shared.section() + "/" + kRectTextureExtension] = -1;
  Windows::DDSURFACEDESC2 d =
      gltest::Desc(Windows::DDSD_CAPS | Windows::DDSD_WIDTH | Windows::DDSD_HEIGHT,
                   Windows::DDSCAPS_OFFSCREENPLAIN, 800, 600);
  Windows::IDirectDrawSurface7* s = nullptr;
  ASSERT_EQ(dd->CreateSurface(&d, &s, nullptr), 0);
  Windows::DDSURFACEDESC2 locked = gltest::Desc(0, 0, 0, 0);
  ASSERT_EQ(s->Lock(nullptr, &locked, 0, nullptr), 0);
  // The width 800 rounds up to 1024 pixels of 2 bytes, so a row takes 2048 bytes.
  EXPECT_EQ(locked.lPitch, 2048);
  s->Unlock(nullptr);
  auto* standard = dynamic_cast<IDirectDrawStandardSurfaceImp7*>(s);
  EXPECT_EQ(standard->mTexHeight, 1024u);
  EXPECT_EQ(standard->mTarget, kGL_TEXTURE_2D);
  // Shown by a flip in the 640 x 480 window, the image (blue first column, red elsewhere)
  // fills it and the green rest of the texture stays out of sight.
  ASSERT_EQ(s->Lock(nullptr, &locked, 0, nullptr), 0);
  auto* pixels = static_cast<uint16_t*>(locked.lpSurface);
  // Green covers the whole 1024 x 1024 texture first, so any part shown outside the image is
  // noticed. The image rows are then written 1024 pixels apart, not 800.
  for (uint32_t i = 0; i < 1024u * 1024u; ++i) pixels[i] = 0x03E0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) pixels[y * 1024 + x] = x == 0 ? 0x001F : 0x7C00;
  s->Unlock(nullptr);
  Windows::DDSURFACEDESC2 pd =
      gltest::Desc(Windows::DDSD_CAPS, Windows::DDSCAPS_PRIMARYSURFACE, 0, 0);
  Windows::IDirectDrawSurface7* primary = nullptr;
  ASSERT_EQ(dd->CreateSurface(&pd, &primary, nullptr), 0);
  ASSERT_EQ(primary->Flip(s, 0), 0);
  // Unscaled, the image would cover 640 * 800 / 1024 = 500 columns, and the right corners would be
  // green. Scaled, a window column spans 1.25 image columns, so column 0 has its centre at 0.625,
  // inside the blue one.
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(0, 0), 0, 0, 255));
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(0, 479), 0, 0, 255));
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(639, 479), 255, 0, 0));
  EXPECT_TRUE(gltest::IsColor(gltest::ReadStage(639, 0), 255, 0, 0));
  primary->Release();
  s->Release();
  shared.setContext(GetStageContext());  // forget the cached verdict
  gltest::ResetDisplay();
  dd->Release();
}

}  // namespace
