#pragma once
// The human player on the generated data folder: the interface manager with its routing, the map
// view over the generated map, a game that has started, the player's country made by the country
// factory, a foreign country, a clock the test moves, the user's files in a folder of the test's
// own, and units of test kinds with their counters, which a click picks where the test puts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Identity.h"
#include "core/NotBuilt.h"
#include "graphics/DisplayList.h"
#include "graphics/Input.h"
#include "graphics/Interface.h"
#include "graphics/Window.h"
#include "graphics/WindowsTiles.h"
#include "map/MapTypes.h"
#include "map/Province.h"
#include "mapview/GameMap.h"
#include "mapview/MapViewInstall.h"
#include "mapview/Player.h"
#include "mapview/PlayerInstall.h"
#include "mapview/ProvinceSymbols.h"
#include "mapview/SpriteWorld.h"
#include "mapview/UnitFigure.h"
#include "messages/MessagesInstall.h"
#include "military/MilitaryInstall.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "script/ScriptLinks.h"
#include "session/EventHooks.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/Settings.h"
#include "session/WorldLinks.h"
#include "tests/frontend/FrontEndFixture.h"
#include "tests/graphics/RecordingSound.h"
#include "tests/mapview/MapViewFixture.h"
#include "tools/datagen/World.h"

// The kinds a test unit may claim.
enum EPlayerTestKind { PLAYER_TEST_AIR, PLAYER_TEST_NAVAL, PLAYER_TEST_LAND };
template <int Kind>
class PlayerTestUnit : public CVXUnit {
 public:
  int ParseFields(CVXParser&) override { return 0; }
  bool isLandUnit() const override { return Kind == PLAYER_TEST_LAND; }
  bool isNavalUnit() const override { return Kind == PLAYER_TEST_NAVAL; }
  bool isAirUnit() const override { return Kind == PLAYER_TEST_AIR; }
  float GetMaintenanceCost() override { return 0; }
  void SetTechSpriteLevel() override {}
  float GetPower() override { return 1; }
  float GetInternalUnitSize() const override { return 1; }
  float GetInternalTotalSize() const override { return 1; }
};
using PlayerTestArmy = PlayerTestUnit<PLAYER_TEST_LAND>;

// What the host's servers were asked.
struct PlayerSeen {
  static inline std::vector<int> requests;  // provinces of path requests the unit server got
};

// The unit server: it writes down the path requests it gets.
class PathRecorder : public CVXStaticObject {
 public:
  PathRecorder() : CVXStaticObject(UNIT_SERVER) {}
  int Update(CVXEvent* event) override {
    if (event->GetType() == _CVXEVT_UNITMOVE_ADD_DEST_)
      PlayerSeen::requests.push_back(
          static_cast<CVXUnitMoveAddDestEvent*>(event)->GetBlock()->province);
    return 3;
  }
};

class PlayerTest : public FrontEndTest {
 protected:
  static constexpr int kPlayer = 5, kForeign = 6;

  void SetUp() override {
    FrontEndTest::SetUp();
    // The user's files (autosaves) in a folder of the test's own.
    // A table case's name holds a slash, which would leave the folder above it behind.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    home_ = std::filesystem::temp_directory_path() /
            ("veltara-player-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(home_);
    std::filesystem::create_directories(home_);
    for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "HOME"}) {
      const char* value = std::getenv(variable);
      savedEnv_.push_back({variable, value ? value : "", value != nullptr});
      ::setenv(variable, (home_ / variable).c_str(), 1);
    }
    savedHooks_ = gWorldLinks;
    savedMap_ = gWorldLinks;
    savedScript_ = gScriptLinks;
    savedMilitary_ = gWorldLinks;
    savedCountry_ = gWorldLinks;
    ResetNotBuiltReports();
    CIdentity::TotalInit(NOID, 0);
    InstallMilitaryLinks();
    InstallMessagesLinks();
    InstallMapViewLinks();
    InstallPlayerLinks();
    InstallUnitFigureLinks();  // the units get their counters
    inputtest::FakeInput::Install();
    PlayerSeen::requests.clear();
    server_ = std::make_unique<PathRecorder>();
    CVXStaticObject::SetServerLookup([]() -> CVXStaticObject* { return sServer; });
    sServer = server_.get();

    gpWindowsTiles16 = new CWindowsTiles(16);
    gpWindowsTiles8 = new CWindowsTiles(8);
    gpWindowsTiles7 = new CWindowsTiles(7);
    CWindow::InitClass();
    gpDisplayList = new CDisplayList;
    gpInterface = new CInterface;
    // The provinces take the map's pictures whatever test ran before.
    InstallProvinceSymbols();
    CGameMapProvince::AllocateProvinces();
    ASSERT_TRUE(CGameMapProvince::ReadBoundingBoxes("map\\boundbox.tbl"));
    ASSERT_EQ(CGameMapProvince::InitProvinces(), 1) << CGameMapProvince::LoadError();
    gpMap = new CGameMap;
    ASSERT_TRUE(gpMap->Init());
    gpGame = new CVXGame;
    gpGame->m_Started = true;
    CVXGame::_inGame = 1;
    gpTimer->SetDate(CDate{0, 1, 0, 1936});
    gpTimer->SetRunning(true);

    CVXCountry::InitCountryArray();
    for (auto& control : gCountryControl) control = CONTROL_COMPUTER;
    gCountryControl[kPlayer] = CONTROL_LOCAL;
    gCountryControl[kForeign] = CONTROL_REMOTE;
    gpGameQ = &queue_;
    BeforePlayer();
    CVXCountry::ConstructCountry(kPlayer);
    CVXCountry::ConstructCountry(kForeign);
    player = dynamic_cast<CVXPlayer*>(CVXCountry::Get(kPlayer));
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(gpPlayer, player);
    foreign = CVXCountry::Get(kForeign);
    // Two neighbouring land provinces of the player's, one of the foreign country's.
    const datagen::World& world = datagen::GeneratedWorld();
    for (int id : world.RealProvinces()) {
      const datagen::WorldProvince& p = world.Province(id);
      if (p.water || p.terrain == datagen::kRiver) continue;
      if (home == 0) {
        home = id;
      } else if (target == 0 && id != home) {
        target = id;
      } else if (abroad == 0) {
        abroad = id;
        break;
      }
    }
    ASSERT_GT(abroad, 0);
    for (int id : {home, target}) {
      P(id).SetOwner(player);
      P(id).InitController(player);
    }
    P(abroad).SetOwner(foreign);
    P(abroad).InitController(foreign);
  }

  void TearDown() override {
    for (auto& unit : units_) {
      if (CProvince* p = unit->GetProvince()) p->GetUnitList().Remove(unit.get());
      if (unit->GetCountry()) unit->GetCountry()->GetUnits().Remove(unit.get());
    }
    if (player) player->GetSelection()->DeSelectAll();
    while (!queue_.IsEmpty()) queue_.Delete(queue_.Head().Get());
    units_.clear();
    CVXCountry::InitCountryArray();
    for (auto& control : gCountryControl) control = CONTROL_COMPUTER;
    gpGameQ = nullptr;
    delete gpGame;
    gpGame = nullptr;
    CVXGame::_inGame = 0;
    delete gpMap;
    gpMap = nullptr;
    CGameMapProvince::FreeProvinces();
    delete gpInterface;
    gpInterface = nullptr;
    delete gpDisplayList;
    gpDisplayList = nullptr;
    CWindow::ShutdownClass();
    for (CWindowsTiles** set : {&gpWindowsTiles7, &gpWindowsTiles8, &gpWindowsTiles16}) {
      delete *set;
      *set = nullptr;
    }
    gpEventNetwork = nullptr;
    CVXStaticObject::SetServerLookup(nullptr);
    sServer = nullptr;
    server_.reset();
    gEventScheduler.EmptyExternalList();
    CIdentity::TotalCleanup();
    gWorldLinks = savedHooks_;
    gWorldLinks = savedMap_;
    gScriptLinks = savedScript_;
    gWorldLinks = savedMilitary_;
    gWorldLinks = savedCountry_;
    CInput::_isShift = CInput::_isControl = 0;
    FrontEndTest::TearDown();
    for (const auto& saved : savedEnv_) {
      if (saved.set)
        ::setenv(saved.name, saved.value.c_str(), 1);
      else
        ::unsetenv(saved.name);
    }
    std::filesystem::remove_all(home_);
  }

  // What a test sets up before the country factory makes the player.
  virtual void BeforePlayer() {}

  static CProvince& P(int id) { return *CProvince::GetProvince(id); }

  // A land unit of the owner standing in the province.
  CVXUnit& Army(CVXCountry* owner, int province) {
    auto unit = std::make_unique<PlayerTestArmy>();
    unit->CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
    unit->SetCountry(owner);
    owner->GetUnits().AddTail(unit.get());
    unit->SetLocation(province);
    P(province).GetUnitList().AddTail(unit.get());
    CVXUnit& made = *unit;
    units_.push_back(std::move(unit));
    return made;
  }

  // The screen point of a province's cue point, with the map focused on it.
  static CPoint Show(int id) {
    const datagen::WorldPoint cue = datagen::GeneratedWorld().Province(id).cue;
    CGameMapBase::SetFocus(cue.x, cue.y);
    return CGameMapBase::WorldToScreen(CPoint{cue.x, cue.y});
  }
  static CPoint At(int id) {
    const datagen::WorldPoint cue = datagen::GeneratedWorld().Province(id).cue;
    return CGameMapBase::WorldToScreen(CPoint{cue.x, cue.y});
  }
  // The unit's counter moved to the province's cue point, with the map focused there and the
  // counters shown: a click on the returned screen point picks the unit.
  static CPoint PickAt(CVXUnit& unit, int id) {
    gpSettings->Record().unitCounters = 1;
    const datagen::WorldPoint cue = datagen::GeneratedWorld().Province(id).cue;
    CUnitFigure::Of(&unit)->Strip().MoveTo(cue.x, cue.y);
    return Show(id);
  }
  // The unit's counter out of the way of every click.
  static void Unpick(CVXUnit& unit) { CUnitFigure::Of(&unit)->Strip().MoveTo(-10000, -10000); }

  // Input through the interface manager's routing, as the frame hands it over.
  static int Route(std::unique_ptr<CVXInputEvent> event) {
    CInput::_ClippedPos.x = event->GetBlock()->x;
    CInput::_ClippedPos.y = event->GetBlock()->y;
    CInput::_ClippedPos = CPoint{event->GetBlock()->x, event->GetBlock()->y};
    return gpInterface->HandleInput(event.get());
  }
  static int RightClick(CPoint at) {
    Route(inputtest::Mouse(_CVXEVT_MOUSERBDOWN_, at.x, at.y));
    return Route(inputtest::Mouse(_CVXEVT_MOUSERBUP_, at.x, at.y));
  }
  static int LeftClick(CPoint at) {
    Route(inputtest::Mouse(_CVXEVT_MOUSELBDOWN_, at.x, at.y));
    return Route(inputtest::Mouse(_CVXEVT_MOUSELBUP_, at.x, at.y));
  }
  // Animation ticks one by one, as the clock's timer counts them.
  static void AdvanceTicks(int ticks) {
    for (int i = 0; i < ticks; ++i) inputtest::FakeClock::Advance(1);
  }
  static int Key(int key) {
    auto event = inputtest::Key(key);
    return gpInterface->HandleInput(event.get());
  }

  CVXPlayer* player = nullptr;
  CVXCountry* foreign = nullptr;
  int home = 0, target = 0, abroad = 0;
  RecordingSound sound;

 private:
  struct SavedEnv {
    const char* name;
    std::string value;
    bool set;
  };
  static inline CVXStaticObject* sServer = nullptr;
  std::filesystem::path home_;
  std::vector<SavedEnv> savedEnv_;
  CVXObjectList queue_;
  std::vector<std::unique_ptr<CVXUnit>> units_;
  std::unique_ptr<PathRecorder> server_;
  CWorldLinks savedHooks_;
  CWorldLinks savedMap_;
  CScriptLinks savedScript_;
  CWorldLinks savedMilitary_;
  CWorldLinks savedCountry_;
  MapViewState state_;
};
