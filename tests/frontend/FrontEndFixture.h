#pragma once
// The front end on the generated data folder: the text database, the country table, the fonts,
// a 1,024 x 768 back buffer, a clock the test moves, synthetic input and a fresh options record.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/File.h"
#include "country/CountryDB.h"
#include "country/CountryInstall.h"
#include "frontend/FrontEndInstall.h"
#include "frontend/NewFrontEnd.h"
#include "graphics/Sprite.h"
#include "graphics/Video.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"
#include "script/NewText.h"
#include "script/lexer.h"
#include "session/Global.h"
#include "session/Scheduler.h"
#include "session/Settings.h"
#include "session/WorldInstall.h"
#include "session/WorldLinks.h"
#include "tests/graphics/InputEvents.h"
#include "tests/tools/GeneratedDataFolder.h"

class FrontEndTest : public InGeneratedDataFolder {
 protected:
  void SetUp() override {
    InGeneratedDataFolder::SetUp();
    savedSession = gWorldLinks;
    InstallCountryLinks();
    InstallWorldLinks();
    InstallFrontEndLinks();
    std::string error;
    ASSERT_TRUE(CCountryDB::Init(error)) << error;
    ASSERT_TRUE(TextStrings.Init(0));
    CLexer::InitTokens();
    CVideo::_RGBFormat = 0;
    back = std::make_unique<CImage>(1024, 768, 16);
    CVideo::pBackBuffer = back.get();
    InitFonts();
    inputtest::FakeInput::Install();
    inputtest::FakeClock::Start();
    gpSettings = new CSettings;
    gpSettings->Init();
  }

  void TearDown() override {
    gFrontEnd.Deactivate();
    CFrontEndPageBase::Destroy();
    gEventScheduler.Erase();
    gEventScheduler.EmptyInputList();
    delete gpSettings;
    gpSettings = nullptr;
    inputtest::FakeClock::Stop();
    inputtest::FakeInput::Remove();
    ShutDownFonts();
    CVideo::pBackBuffer = nullptr;
    CSprite::ClearCache();
    gWorldLinks = savedSession;
    InGeneratedDataFolder::TearDown();
  }

  // The event to the manager as the interface hands it on; the manager's result.
  static int Send(std::unique_ptr<CVXInputEvent> event) { return gFrontEnd.Update(event.get()); }
  static int Tick() { return gFrontEnd.Update(inputtest::Tick().get()); }
  // A press and release at a point.
  static int Click(int x, int y) {
    Send(inputtest::Mouse(_CVXEVT_MOUSELBDOWN_, x, y));
    return Send(inputtest::Mouse(_CVXEVT_MOUSELBUP_, x, y));
  }
  // Lets a new page take its first five events.
  static void Settle() {
    for (int i = 0; i < 5; ++i) Tick();
  }
  static int Page() { return gFrontEnd.GetPage() ? gFrontEnd.GetPage()->GetThis() : -1; }

  std::unique_ptr<CImage> back;
  CWorldLinks savedSession;
};
