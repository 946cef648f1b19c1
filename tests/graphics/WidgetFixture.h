#pragma once
// Widgets in a data folder of their own: the generated control pictures and fonts, the small
// block font as "gfx\fonts\eurostilecond14.bmp" so sizes are known, synthetic input, a clock and
// a 16-bit back buffer.
#include <memory>
#include <string>

#include "graphics/Sprite.h"
#include "graphics/imagebase.h"
#include "tests/graphics/FontFixture.h"
#include "tests/graphics/InputEvents.h"
#include "tools/datagen/ControlPictures.h"

class WidgetTest : public FontTest {
 protected:
  void SetUp() override {
    FontTest::SetUp();
    std::string error;
    ASSERT_TRUE(datagen::WriteControlPictures(".", error)) << error;
    // The block font also stands for the fonts the widgets fetch by name.
    for (const char* name :
         {"gfx\\fonts\\eurostilecond14.bmp", "gfx\\fonts\\eurostilecond14bold.bmp",
          "gfx\\fonts\\eurostilecond20bold.bmp", "gfx\\fonts\\eurostilecond24bold.bmp"})
      gpFontDB->Add(name, &font);
    inputtest::FakeInput::Install();
    inputtest::FakeClock::Start();
    back = std::make_unique<CImage>(640, 480, 16);
    CVideo::pBackBuffer = back.get();
  }
  void TearDown() override {
    CVideo::pBackBuffer = nullptr;
    inputtest::FakeClock::Stop();
    inputtest::FakeInput::Remove();
    CSprite::ClearCache();
    FontTest::TearDown();
  }

  std::unique_ptr<CImage> back;
};
