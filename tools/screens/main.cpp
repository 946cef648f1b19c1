// screens [--out DIR]: starts the game headless (SDL's off-screen video and dummy sound drivers),
// with folders of its own for the user's files (saves, options, logs) under DIR, drives the game
// with synthetic mouse clicks and keys posted to the game window, as the platform posts them, and
// writes the game's own screenshots: menu.bmp (the main menu), single.bmp (the single-player page
// with the 1936 scenario and a country chosen) and start.bmp (the first frame after the start),
// then the map at game start at each zoom level (map-zoom0.bmp to map-zoom3.bmp) and in three
// colour modes (map-mode-<n>.bmp), and the player's screen: at game start with the top bar's
// figures and buttons and the map on the player's first army (player.bmp), then after a left
// click on that army's picture has selected it (the unit window, unit.bmp) and a right click on
// the pause button beside the date has opened its menu (player-menu.bmp). Then the game is begun,
// the army ordered by a right click into a neighbouring province of its country's (order.bmp, its
// arrow on the map) and the clock run until it stands there; paused, the game is saved through
// the menu (saved.bmp, at the moment of saving), the message settings of the options box are
// opened (messages.bmp), the quit question is asked (quit.bmp), answered "stay" and asked again
// and answered with Return; the game ends, the saved game is chosen on the single-player page,
// which chooses the saved country, and started (loaded.bmp); a click on its army and on the unit
// window's reorganise button opens the reorganisation window (reorganise.bmp), a division is moved
// into the new army, and the stack's menu selects both armies (multi-unit.bmp). Ends with 0 when
// every picture was written and every step did what it should, 1 otherwise.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "GameWrapper/GameEntryPoints.h"
#include "MacSource/GameLinks.h"
#include "WindowsCompat/WindowMessages.h"
#include "core/File.h"
#include "country/Country.h"
#include "frontend/FrontEndEntry.h"
#include "frontend/FrontEndMain.h"
#include "frontend/FrontEndSinglePlayer.h"
#include "frontend/FrontEndWinner.h"
#include "frontend/FrontendScenario.h"
#include "frontend/NewFrontEnd.h"
#include "graphics/Btn.h"
#include "graphics/ButtonDB.h"
#include "graphics/ConfirmDialog.h"
#include "graphics/FileDialog.h"
#include "graphics/GenericButton.h"
#include "graphics/Input.h"
#include "graphics/Interface.h"
#include "graphics/InterfaceButton.h"
#include "graphics/NewListBox.h"
#include "graphics/QuestionBox.h"
#include "graphics/SpriteList.h"
#include "graphics/Video.h"
#include "infowindows/CombatListWindow.h"
#include "infowindows/DeploySlot.h"
#include "infowindows/DeploymentWindow.h"
#include "infowindows/DivisionSlot.h"
#include "infowindows/DivisionWindow.h"
#include "infowindows/ForceListWindows.h"
#include "infowindows/ForcePoolWindow.h"
#include "infowindows/LeaderWindow.h"
#include "infowindows/ProvSlot.h"
#include "infowindows/ProvinceListWindow.h"
#include "infowindows/ReorgWindow.h"
#include "infowindows/UnitInfoSlot.h"
#include "infowindows/UnitOrder.h"
#include "infowindows/UnitWindow.h"
#include "map/MapTypes.h"
#include "map/Province.h"
#include "mapview/GameMap.h"
#include "mapview/MapPicking.h"
#include "mapview/Player.h"
#include "mapview/UnitFigure.h"
#include "messages/EventWindow.h"
#include "messages/Hints.h"
#include "messages/InGameMenu.h"
#include "messages/MessageBoxes.h"
#include "messages/MessageHandler.h"
#include "messages/MessageSetup.h"
#include "messages/RightClickMenu.h"
#include "messages/ScenarioBoxes.h"
#include "messages/TimeMenu.h"
#include "military/LandUnit.h"
#include "military/UnitList.h"
#include "reports/EndOfYearReport.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/ScenarioInformation.h"
#include "session/StartUp.h"
#include "session/timer.h"
#include "tools/screens/ChatShots.h"
#include "tools/screens/GovernmentShots.h"
#include "tools/screens/MultiplayerShots.h"
#include "tools/screens/TutorialShots.h"

// What the OpenGL and window-system libraries keep until the process ends is theirs.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libEGL_mesa\nleak:libgallium\nleak:swrast_dri\nleak:libGLX_mesa\n"
         "leak:libglapi\nleak:libLLVM\nleak:libdrm\nleak:libdbus\nleak:libGLdispatch\n";
}

namespace {

constexpr int kFrameLimit = 20000;
constexpr int kSettleFrames = 12;  // a new page takes its first events without acting on them
constexpr int kMapModes[] = {COLORCODE_POLITICAL, COLORCODE_TERRAIN, COLORCODE_REGIONS};
// The pages, zoom levels, colour modes, player, order, saved, messages, quit, loaded, the side
// bar's windows, the report's pages and the government windows.
constexpr int kPictures = 3 + 4 + 3 + 2 + 1 + 1 + 1 + 1 + 1 + 1 + 2 + 15 + 22 +
                          kGovernmentPictures + kMultiplayerPictures + kTutorialPictures;
constexpr int kLastStep = 56 + 42;
constexpr int kMarchHours = 24 * 20;  // an army crosses into a neighbouring province in less

std::filesystem::path gOut = ".";
int gFrame = 0;
int gStep = 0;
// The scenario row the single-player tour chooses (--scenario).
const char* gScenario = "1936";
int gWaitUntil = 0;
int gWritten = 0;
bool gFailed = false;
int gCountry = -1;
int gFirstProvince = 1;
CVXUnit* gArmy = nullptr;  // the player's army that is clicked
CPoint gMouse{640, 400};   // where the pointer rests
int gTarget = 0;           // the province the army is ordered into
int gOrderHour = 0;        // the game hour of the order
std::string gSaveName;     // the saved game's file name, as the game names it
int gScrolls = 0;          // clicks on a list's scroll button so far

// The back buffer as the game's screenshot, renamed to the wanted name in the output folder.
void Shoot(const char* name) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::error_code error;
  std::filesystem::current_path(gOut, error);
  if (error) {
    std::fprintf(stderr, "screens: cannot enter %s\n", gOut.string().c_str());
    gFailed = true;
    return;
  }
  // The game saves its screenshots among the user's files.
  const std::string shot = DataFilePath("ScreenSave0.bmp");
  std::filesystem::remove(shot, error);
  const bool saved = CVideo::SaveScreen();
  if (saved) {
    std::filesystem::copy_file(shot, name, std::filesystem::copy_options::overwrite_existing,
                               error);
    std::error_code ignored;
    std::filesystem::remove(shot, ignored);
  }
  std::filesystem::current_path(before, error);
  if (!saved || error) {
    std::fprintf(stderr, "screens: %s could not be written\n", name);
    gFailed = true;
    return;
  }
  std::printf("wrote %s\n", (gOut / name).string().c_str());
  ++gWritten;
}

void Click(int x, int y) {
  const Windows::LPARAM where = static_cast<Windows::LPARAM>((y << 16) | (x & 0xFFFF));
  Windows::PostMessageA(MainWindowsHwnd, Windows::WM_LBUTTONDOWN, 1, where);
  Windows::PostMessageA(MainWindowsHwnd, Windows::WM_LBUTTONUP, 0, where);
}

void RightClick(int x, int y) {
  const Windows::LPARAM where = static_cast<Windows::LPARAM>((y << 16) | (x & 0xFFFF));
  Windows::PostMessageA(MainWindowsHwnd, Windows::WM_RBUTTONDOWN, 1, where);
  Windows::PostMessageA(MainWindowsHwnd, Windows::WM_RBUTTONUP, 0, where);
}

void ClickButton(CVXBtn* button) {
  Click(button->GetX() + button->GetWidth() / 2, button->GetY() + button->GetHeight() / 2);
}

// A typed character, as the platform reports a key with one.
void Type(int character) {
  Windows::PostMessageA(MainWindowsHwnd, Windows::WM_CHAR, static_cast<Windows::WPARAM>(character),
                        0);
}

// A key without a character, as the platform reports it down and up.
void PressKey(int virtualKey) {
  const auto key = static_cast<Windows::WPARAM>(virtualKey);
  Windows::PostMessageA(MainWindowsHwnd, Windows::WM_KEYDOWN, key, 0);
  Windows::PostMessageA(MainWindowsHwnd, Windows::WM_KEYUP, key, 0);
}

// The open window of a kind, front-most first; null when none is open.
template <class Kind>
Kind* OpenWindow() {
  if (gpInterface == nullptr) return nullptr;
  CWindowList& list = gpInterface->GetWindowList();
  for (auto it = list.Head(); !it.IsNone(); it = it.Next())
    if (!it.IsRemoved())
      if (auto* window = dynamic_cast<Kind*>(*it)) return window;
  return nullptr;
}

// A historical event the player must answer takes every click and key while it waits: its
// first action's button (placed within the sheet) answers it. True when one was open.
bool AnswerEvent() {
  auto* window = OpenWindow<CEventWindow>();
  if (window == nullptr || window->GetButtons() == nullptr || window->GetButtons()->IsEmpty())
    return false;
  auto* button = dynamic_cast<CVXBtn*>(*window->GetButtons()->Head());
  if (button == nullptr) return false;
  Click(window->GetX() + button->GetX() + button->GetWidth() / 2,
        window->GetY() + button->GetY() + button->GetHeight() / 2);
  return true;
}

int GameHours() {
  const CDate& date = CVXGame::GetCurrentDate();
  return date.GetHours();
}

int PageKind() {
  CFrontEndPageBase* page = gFrontEnd.GetPage();
  return gFrontEnd.IsActive() && page ? page->GetThis() : -1;
}

void Fail(const char* what) {
  std::fprintf(stderr, "screens: %s\n", what);
  gFailed = true;
}

void Wait(int frames) { gWaitUntil = gFrame + frames; }

// Shows the map at a zoom level in a colour mode, lets a frame draw it, then shoots it under the
// name made of the pattern and number, and goes to the next step.
void ShootMap(int level, int mode, const char* pattern, int number) {
  if (CGameMapBase::MapMode.mode != mode || CGameMapBase::nZoomLevel != level ||
      CGameMap::InvalidMap) {
    CGameMapBase::SetZoomLevel(level);
    if (CGameMapBase::MapMode.mode != mode)
      gpMap->SetColorCoding(CGameMapBase::MapMode.country, mode);
    CGameMap::InvalidateMap();
    Wait(2);
    return;
  }
  char name[32];
  std::snprintf(name, sizeof name, pattern, number);
  Shoot(name);
  ++gStep;
}

// The player's first army standing on land with its picture on the map (not aboard a fleet or
// transport planes).
CVXUnit* FirstArmy() {
  for (auto it = gpPlayer->GetUnits().Head(); !it.IsNone(); it = it.Next()) {
    auto* army = dynamic_cast<CVXLandUnit*>(it.Get());
    if (army == nullptr || army->carryingFleet || army->carryingAir) continue;
    const CProvince* province = army->GetProvince();
    if (province && province->IsLand() && CUnitFigure::Of(army)) return army;
  }
  return nullptr;
}

// The middle of the unit's picture over the map, as the player's own picking finds it: of the
// points near the picture that pick the unit, the one nearest to their mean.
bool FindPicture(CVXUnit* unit, CPoint* point) {
  const CPoint centre = CGameMapBase::WorldToScreen(CUnitFigure::Of(unit)->GetPosition());
  constexpr int kReach = 64;
  std::vector<CPoint> hits;
  for (int y = centre.y - kReach; y <= centre.y + kReach; y += 2)
    for (int x = centre.x - kReach; x <= centre.x + kReach; x += 2) {
      if (x < 256 || y < 68 || x >= 1024 || y >= 768) continue;  // the side bar and top bar
      const int code = gpPlayer->GetSelectionAt(x, y);
      if ((code == 1 || code == 3) && gpPlayer->GetHitUnit() == unit) hits.push_back({x, y});
    }
  if (hits.empty()) return false;
  long sumX = 0, sumY = 0;
  for (const CPoint& hit : hits) {
    sumX += hit.x;
    sumY += hit.y;
  }
  const long meanX = sumX / static_cast<long>(hits.size());
  const long meanY = sumY / static_cast<long>(hits.size());
  auto distance = [&](const CPoint& p) {
    return (p.x - meanX) * (p.x - meanX) + (p.y - meanY) * (p.y - meanY);
  };
  *point = hits.front();
  for (const CPoint& hit : hits)
    if (distance(hit) < distance(*point)) *point = hit;
  return true;
}

// The side bar's list buttons of the top bar.
constexpr int kMapButton = 44, kSummaryButton = 25, kProvincesButton = 26, kArmiesButton = 27,
              kFleetsButton = 28, kAirButton = 29, kCombatsButton = 30, kPoolButton = 31;
constexpr int kFirstSideBarStep = 56;
constexpr int kWarHours = 24 * 60;      // the army reaches the enemy's army within two months
constexpr int kBombingHours = 24 * 30;  // the bomber finds the enemy's army within a month
CVXCountry* gEnemy = nullptr;           // the country the player goes to war with
int gEnemyProvince = 0;                 // where its army stands
int gWaited = 0;                        // frames waited for the host's answer
CVXUnit* gBomber = nullptr;             // the player's bomber wing, sent against the enemy's army
int gReportPage = 0;                    // the report's page the tool shoots next

CVXBtn* SideBarButton(int id) { return gpPlayer->GetButtonDB()->GetButton(id); }

// The pointer rests on the top bar, away from the map and the side bar, so that no tool tip
// covers the windows in the pictures.
void Rest() { gMouse = CPoint{650, 60}; }

void Press(CVXBtn* button) {
  ClickButton(button);
  Rest();
}

// The first row of a list of a kind, for which the test holds; null when none.
template <class Row, class Test>
Row* FindRow(CNewListBox* list, Test test) {
  for (auto it = list->Head(); !it.IsNone(); it = it.Next())
    if (auto* row = dynamic_cast<Row*>(it.Get()); row && test(*row)) return row;
  return nullptr;
}

bool InState(CVXPlayerState state, const char* what) {
  if (gpPlayer->GetState() == state) return true;
  std::fprintf(stderr, "screens: state %d\n", static_cast<int>(gpPlayer->GetState()));
  Fail(what);
  return false;
}

bool IsBomber(CVXUnit* unit) {
  if (unit == nullptr || !unit->isAirUnit()) return false;
  for (auto it = unit->Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->type == DIV_TACTICAL_BOMBER) return true;
  return false;
}

// The unit window's order panel on a page; null when it shows none or another page.
CIWUnitOrder* OrderPanel(OrderMode page) {
  if (gpPlayer->GetState() != PS_UNIT) return nullptr;
  CIWUnitOrder* panel = static_cast<CUnitWindow*>(gpPlayer->GetWindow(PS_UNIT))->GetOrderPanel();
  return panel != nullptr && panel->GetPage() == page ? panel : nullptr;
}

void Next(int frames) {
  Wait(frames);
  ++gStep;
}

// The foreign army nearest to the player's army, of a country outside the player's alliance,
// over land that the player or that country holds; its province, 0 for none.
int NearestForeignArmy(CVXCountry** owner) {
  int best = 0, bestDistance = 0;
  for (int id = 1; id < 186; ++id) {
    CVXCountry* other = CVXCountry::Get(id);
    if (other == nullptr || other == gpPlayer || !CVXCountry::IsRealCountry(id)) continue;
    if (gpPlayer->IsAllied(id) ||
        (other->m_pAlliance && other->m_pAlliance == gpPlayer->m_pAlliance))
      continue;
    std::vector<int> distance(PROVINCE_ROWS, -1);
    std::vector<int> queue = {gArmy->GetLocation()};
    distance[queue[0]] = 0;
    for (size_t i = 0; i < queue.size(); ++i) {
      const CProvince* here = CProvince::GetProvince(queue[i]);
      if (best != 0 && distance[queue[i]] >= bestDistance) break;
      bool found = false;
      for (auto it = here->GetUnitList().Head(); !it.IsNone() && !found; it = it.Next())
        found = it.Get()->isLandUnit() && it.Get()->GetCountry() == other;
      if (found) {
        best = queue[i];
        bestDistance = distance[queue[i]];
        *owner = other;
        break;
      }
      for (int n = 0; n < here->GetUsableNeighborCount(); ++n) {
        const CProvince* next = here->GetNeighbor(n);
        if (next == nullptr || next->IsWater() || distance[next->GetNumber()] >= 0) continue;
        if (next->GetController() != gpPlayer && next->GetController() != other) continue;
        distance[next->GetNumber()] = distance[queue[i]] + 1;
        queue.push_back(next->GetNumber());
      }
    }
  }
  return best;
}

// The steps of the side-bar windows, from the province list on.
void DriveSideBar() {
  switch (gStep) {
    case kFirstSideBarStep: {  // the province list; a click on the army's province opens it
      // The loaded game shows its start box: the game is begun and paused again.
      if (CStartupBox* box = OpenWindow<CStartupBox>(); box && box->GetButton()) {
        Press(box->GetButton());
        Wait(3);
        return;
      }
      if (gpTimer->IsRunning()) {
        Type('/');
        Wait(3);
        return;
      }
      if (CHints* hints = OpenWindow<CHints>()) {
        Press(hints->GetButton(0));
        Wait(3);
        return;
      }
      if (!InState(PS_PROVINCE_LIST, "the provinces button opened no province list")) return;
      Shoot("province-list.bmp");
      auto* list = static_cast<CProvinceListWindow*>(gpPlayer->GetWindow(PS_PROVINCE_LIST));
      const int where = gArmy->GetLocation();
      auto* row = FindRow<CIWProvSlot>(list->GetList(),
                                       [&](CIWProvSlot& r) { return r.GetProvinceID() == where; });
      if (row == nullptr) return Fail("the province list has no row of the army's province");
      gScrolls = 0;
      return Next(2);
    }
    case kFirstSideBarStep + 1: {
      // The list shows its first rows: a longer one is scrolled with its own down button, as
      // the player does, until the army's row is among the rows shown.
      auto* list = static_cast<CProvinceListWindow*>(gpPlayer->GetWindow(PS_PROVINCE_LIST));
      CNewListBox* rows = list->GetList();
      const int where = gArmy->GetLocation();
      auto* row =
          FindRow<CIWProvSlot>(rows, [&](CIWProvSlot& r) { return r.GetProvinceID() == where; });
      if (row == nullptr) return Fail("the army's province row lost its place");
      const bool above = row->GetY() < rows->GetY();  // rows above the view lie off the screen
      if (above || row->GetY() + row->GetHeight() > rows->GetY() + rows->GetListHeight()) {
        if (!(above ? rows->CanScrollUp() : rows->CanScrollDown()) || ++gScrolls > rows->GetSize())
          return Fail("the province list does not scroll to the army's row");
        Press(above ? rows->GetUpButton() : rows->GetDownButton());
        Wait(2);
        return;
      }
      Press(row->GetPlate());
      return Next(3);
    }
    case kFirstSideBarStep + 2: {  // the province window; then a sea zone on the map
      if (!InState(PS_PROVINCE, "the province row opened no province window")) return;
      if (CGameMap::nSelected != gArmy->GetLocation())
        return Fail("the province window shows another province");
      Shoot("province.bmp");
      const CProvince* sea = nullptr;
      for (auto id = gpPlayer->GetControlledProvinces().Head(); !id.IsNone(); id = id.Next()) {
        const CProvince* p = CProvince::GetProvince(id.Get());
        for (int i = 0; p && i < p->GetUsableNeighborCount() && sea == nullptr; ++i)
          if (p->GetNeighbor(i) && p->GetNeighbor(i)->IsWater() &&
              p->GetNeighbor(i)->GetTerrain() == TERRAIN_OCEAN)
            sea = p->GetNeighbor(i);
        if (sea) break;
      }
      if (sea == nullptr) return Fail("the player's country has no sea beside it");
      const CMapPoint centre = sea->GetCenter();
      CGameMapBase::SetFocus(centre.x, centre.y);
      CGameMap::InvalidateMap();
      gTarget = sea->GetNumber();
      return Next(3);
    }
    case kFirstSideBarStep + 3: {  // a point of the map where the player's picking finds the sea
      bool found = false;
      for (int y = 100; y < 760 && !found; y += 8)
        for (int x = 270; x < 1016 && !found; x += 8)
          if (gpPlayer->GetSelectionAt(x, y) == HIT_SEA && gpPlayer->GetHitProvince() == gTarget) {
            gMouse = CPoint{x, y};
            found = true;
          }
      if (!found) return Fail("the sea beside the player's country is not on the map");
      Click(gMouse.x, gMouse.y);
      Rest();
      return Next(3);
    }
    case kFirstSideBarStep + 4:
      if (!InState(PS_SEA, "the click on the sea opened no sea window")) return;
      Shoot("sea.bmp");
      Press(SideBarButton(kArmiesButton));
      return Next(3);
    case kFirstSideBarStep + 5:
      if (!InState(PS_ARMY_LIST, "the armies button opened no army list")) return;
      Shoot("army-list.bmp");
      Press(SideBarButton(kFleetsButton));
      return Next(3);
    case kFirstSideBarStep + 6:
      if (!InState(PS_NAVY_LIST, "the fleets button opened no fleet list")) return;
      Shoot("fleet-list.bmp");
      Press(SideBarButton(kAirButton));
      return Next(3);
    case kFirstSideBarStep + 7:
      if (!InState(PS_AIR_LIST, "the air button opened no air list")) return;
      Shoot("air-list.bmp");
      Press(SideBarButton(kPoolButton));
      return Next(3);
    case kFirstSideBarStep + 8: {  // the force pool; its division goes to the deployment window
      if (!InState(PS_FORCE_POOL, "the pool button opened no force pool")) return;
      Shoot("force-pool.bmp");
      auto* pool = static_cast<CForcePoolWindow*>(gpPlayer->GetWindow(PS_FORCE_POOL));
      auto* row = FindRow<CIWRedeploymentSlot>(pool->GetList(), [](CIWRedeploymentSlot& r) {
        return r.GetDivision() && r.GetDivision()->type != DIV_NONE;
      });
      if (row == nullptr) return Fail("the force pool holds no division");
      Press(row->GetPlate());
      return Next(3);
    }
    case kFirstSideBarStep + 9: {  // a target unit is chosen
      if (!InState(PS_DEPLOYMENT, "the pool's division opened no deployment window")) return;
      auto* window = static_cast<CDeploymentWindow*>(gpPlayer->GetWindow(PS_DEPLOYMENT));
      auto* row = FindRow<CIWTargetSlot>(window->GetTargets(),
                                         [](CIWTargetSlot& r) { return r.GetUnit() == gArmy; });
      if (row == nullptr)
        row = FindRow<CIWTargetSlot>(window->GetTargets(), [](CIWTargetSlot&) { return true; });
      if (row == nullptr) return Fail("the deployment window offers no unit");
      Click(row->GetX() + 150, row->GetY() + 10);
      Rest();
      return Next(3);
    }
    case kFirstSideBarStep + 10: {
      auto* window = static_cast<CDeploymentWindow*>(gpPlayer->GetWindow(PS_DEPLOYMENT));
      if (window->GetTargets()->GetSelection() == nullptr)
        return Fail("the click chose no target unit");
      Shoot("deployment.bmp");
      Press(window->GetOKButton());
      return Next(3);
    }
    case kFirstSideBarStep + 11:  // the division joined the unit; the army's row, its leader
      if (!InState(PS_FORCE_POOL, "OK did not return to the force pool")) return;
      Press(SideBarButton(kArmiesButton));
      return Next(3);
    case kFirstSideBarStep + 12: {
      auto* list = static_cast<CArmyListWindow*>(gpPlayer->GetWindow(PS_ARMY_LIST));
      auto* row = FindRow<CIWUnitInfoSlot>(list->GetList(),
                                           [](CIWUnitInfoSlot& r) { return r.GetUnit() == gArmy; });
      if (row == nullptr) return Fail("the army list has no row of the army");
      Press(row->GetRowPlate());
      return Next(3);
    }
    case kFirstSideBarStep + 13: {
      if (!InState(PS_UNIT, "the army's row opened no unit window")) return;
      auto* window = static_cast<CUnitWindow*>(gpPlayer->GetWindow(PS_UNIT));
      Press(window->GetLeaderButton());
      return Next(3);
    }
    case kFirstSideBarStep + 14: {
      if (!InState(PS_LEADER, "the commander's picture opened no leader window")) return;
      Shoot("leader.bmp");
      Press(static_cast<CLeaderWindow*>(gpPlayer->GetWindow(PS_LEADER))->GetBackButton());
      return Next(3);
    }
    case kFirstSideBarStep + 15: {  // back in the unit window: a division's row
      if (!InState(PS_UNIT, "back did not return to the unit window")) return;
      auto* window = static_cast<CUnitWindow*>(gpPlayer->GetWindow(PS_UNIT));
      if (window->GetDivisionList()->IsEmpty()) return Fail("the unit window lists no division");
      Press(static_cast<CIWDivisionSlot*>(window->GetDivisionList()->Head().Get())->GetPlate());
      return Next(3);
    }
    case kFirstSideBarStep + 16:
      if (!InState(PS_DIVISION, "the division's row opened no division window")) return;
      Shoot("division.bmp");
      Press(SideBarButton(kFleetsButton));
      return Next(3);
    case kFirstSideBarStep + 17: {  // the home fleet and its destroyer, which sank a ship
      auto* list = static_cast<CNavyListWindow*>(gpPlayer->GetWindow(PS_NAVY_LIST));
      auto* row = FindRow<CIWUnitInfoSlot>(list->GetList(), [](CIWUnitInfoSlot& r) {
        CVXUnit* fleet = r.GetUnit();
        if (fleet == nullptr) return false;
        for (auto it = fleet->Head(); !it.IsNone(); it = it.Next())
          if (it.Get()->GetOurSunksCount() > 0) return true;
        return false;
      });
      if (row == nullptr) return Fail("no fleet of the list holds a ship that sank another");
      Press(row->GetRowPlate());
      return Next(3);
    }
    case kFirstSideBarStep + 18: {
      if (!InState(PS_UNIT, "the fleet's row opened no unit window")) return;
      auto* window = static_cast<CUnitWindow*>(gpPlayer->GetWindow(PS_UNIT));
      auto* row = FindRow<CIWDivisionSlot>(window->GetDivisionList(), [](CIWDivisionSlot& r) {
        return r.GetDivision() && r.GetDivision()->GetOurSunksCount() > 0;
      });
      if (row == nullptr) return Fail("the fleet window lists no ship that sank another");
      Press(row->GetPlate());
      return Next(3);
    }
    case kFirstSideBarStep + 19: {
      if (!InState(PS_DIVISION, "the ship's row opened no division window")) return;
      Press(static_cast<CDivisionWindow*>(gpPlayer->GetWindow(PS_DIVISION))->GetKillsButton());
      return Next(3);
    }
    case kFirstSideBarStep + 20:
      if (!InState(PS_KILLS, "the kills button opened no kills window")) return;
      Shoot("kills.bmp");
      Press(SideBarButton(kSummaryButton));
      return Next(3);
    case kFirstSideBarStep + 21: {
      // The summary is the report: each of its pages in turn, by its forward button.
      if (!InState(PS_SUMMARY, "the summary button opened no summary window")) return;
      CVXEndOfYearReport* report = gpPlayer->GetEYR();
      if (report == nullptr || !CVXEndOfYearReport::_isShown)
        return Fail("the summary window shows no report");
      if (report->GetCurrentPage() != gReportPage)
        return Fail("the report's forward button did not turn the page");
      if (gReportPage == 0) Shoot("summary.bmp");
      char name[32];
      std::snprintf(name, sizeof name, "report-%02d.bmp", gReportPage);
      Shoot(name);
      if (gReportPage < EYR_HISTORY) {
        ++gReportPage;
        Press(report->GetForwardButton());
        return Wait(3);
      }
      // The map's button brings the map and the side bar back, with the province list.
      Press(SideBarButton(kMapButton));
      return Next(3);
    }
    case kFirstSideBarStep + 22:
      if (!InState(PS_PROVINCE_LIST, "the map's button did not bring the map back")) return;
      Press(SideBarButton(kArmiesButton));
      return Next(3);
    case kFirstSideBarStep + 23: {  // war with the nearest foreign army's country
      gEnemyProvince = NearestForeignArmy(&gEnemy);
      if (gEnemyProvince == 0) return Fail("no foreign army can be reached over land");
      // The politics window that declares wars is another window's: its command is sent here.
      gpPlayer->DeclareWar(gEnemy->GetCountryID());
      auto* list = static_cast<CArmyListWindow*>(gpPlayer->GetWindow(PS_ARMY_LIST));
      auto* row = FindRow<CIWUnitInfoSlot>(list->GetList(),
                                           [](CIWUnitInfoSlot& r) { return r.GetUnit() == gArmy; });
      if (row == nullptr) return Fail("the army list lost the army");
      Press(row->GetRowPlate());
      return Next(4);
    }
    case kFirstSideBarStep + 24: {  // the army ordered into the enemy's province
      if (!gpPlayer->IsEnemy(gEnemy->GetCountryID())) return Fail("the declaration made no war");
      if (!InState(PS_UNIT, "the army's row did not select it")) return;
      const CMapPoint to = CProvince::GetProvince(gEnemyProvince)->GetCenter();
      CGameMapBase::SetFocus(to.x, to.y);
      CGameMap::InvalidateMap();
      gMouse = CGameMapBase::WorldToScreen(CPoint{to.x, to.y});
      return Next(3);
    }
    case kFirstSideBarStep + 25:  // the clock runs again: the host answers the order
      // The declaration's message box is read and closed first.
      if (auto* box = OpenWindow<CMessageBoxBase>(); box != nullptr && box->GetButton(1)) {
        Press(box->GetButton(1));
        gMouse = CGameMapBase::WorldToScreen(
            CPoint{CProvince::GetProvince(gEnemyProvince)->GetCenter().x,
                   CProvince::GetProvince(gEnemyProvince)->GetCenter().y});
        Wait(3);
        return;
      }
      if (!gpTimer->IsRunning()) Type('/');
      RightClick(gMouse.x, gMouse.y);
      return Next(4);
    case kFirstSideBarStep + 26:  // the attack's time: at once; the host gives the army its path
      if (CTimeMenu* menu = OpenWindow<CTimeMenu>(); menu && menu->GetOK()) {
        Press(menu->GetOK());
        Wait(3);
        return;
      }
      if (!gArmy->IsMoving()) {
        if (++gWaited < 300) return;
        return Fail("the order towards the enemy gave the army no path");
      }
      gOrderHour = GameHours();
      for (int i = 0; i < 8; ++i) Type('.');
      return Next(1);
    case kFirstSideBarStep + 27:  // the clock runs until the army fights
      // A message box or an event that comes on the way holds the clock: it is read and closed,
      // and the clock goes on.
      if (AnswerEvent()) {
        Wait(3);
        return;
      }
      if (auto* box = OpenWindow<CMessageBoxBase>(); box != nullptr && box->GetButton(1)) {
        ClickButton(box->GetButton(1));
        Wait(3);
        return;
      }
      if (!gpTimer->IsRunning() && gArmy->combats.IsEmpty()) {
        Type('/');
        Wait(3);
        return;
      }
      if (!gArmy->combats.IsEmpty()) {
        Type('/');
        return Next(3);
      }
      if (GameHours() - gOrderHour > kWarHours) return Fail("the army met no enemy in battle");
      return;
    case kFirstSideBarStep + 28:
      if (auto* box = OpenWindow<CMessageBoxBase>(); box != nullptr && box->GetButton(1)) {
        Press(box->GetButton(1));
        Wait(3);
        return;
      }
      Press(SideBarButton(kCombatsButton));
      return Next(3);
    case kFirstSideBarStep + 29: {
      if (!InState(PS_COMBAT_LIST, "the combats button opened no combat list")) return;
      auto* list = static_cast<CCombatListWindow*>(gpPlayer->GetWindow(PS_COMBAT_LIST));
      auto* row = FindRow<CIWCombatInfoSlot>(list->GetList(), [](CIWCombatInfoSlot& r) {
        return r.GetCombat() && gArmy->combats.Contains(r.GetCombat());
      });
      if (row == nullptr) return Fail("the combat list shows not the army's battle");
      Shoot("combat-list.bmp");
      Press(row->GetPlate());
      return Next(3);
    }
    case kFirstSideBarStep + 30:
      if (!InState(PS_BATTLE, "the battle's row opened no battle window")) return;
      Shoot("battle.bmp");
      Press(SideBarButton(kAirButton));
      return Next(3);
    case kFirstSideBarStep + 31: {  // the bomber wing's row opens its unit window
      if (!InState(PS_AIR_LIST, "the air button opened no air list")) return;
      auto* list = static_cast<CAirListWindow*>(gpPlayer->GetWindow(PS_AIR_LIST));
      auto* row = FindRow<CIWUnitInfoSlot>(
          list->GetList(), [](CIWUnitInfoSlot& r) { return IsBomber(r.GetUnit()); });
      if (row == nullptr) return Fail("the air list has no bomber");
      gBomber = row->GetUnit();
      Press(row->GetRowPlate());
      return Next(3);
    }
    case kFirstSideBarStep + 32:  // its task plate opens the order panel on the missions
      if (!InState(PS_UNIT, "the bomber's row opened no unit window")) return;
      Press(static_cast<CUnitWindow*>(gpPlayer->GetWindow(PS_UNIT))->GetTaskPlate());
      return Next(3);
    case kFirstSideBarStep + 33: {  // ground attack
      CIWUnitOrder* panel = OrderPanel(ORDER_MISSION);
      if (panel == nullptr) return Fail("the bomber's task plate opened no mission page");
      auto* row = FindRow<COrderMissionSlot>(panel->GetList(), [](COrderMissionSlot& r) {
        return r.GetMission() == MISSION_GROUND_ATTACK;
      });
      if (row == nullptr) return Fail("the bomber's missions hold no ground attack");
      gWaited = 0;
      Click(row->GetX() + 40, row->GetY() + 6);
      Rest();
      return Next(3);
    }
    case kFirstSideBarStep + 34: {  // the area of the enemy's army, fighting the player's
      CIWUnitOrder* panel = OrderPanel(ORDER_TARGET);
      if (panel == nullptr) return Fail("the ground attack opened no target page");
      auto* row = FindRow<COrderTargetSlot>(
          panel->GetList(), [](COrderTargetSlot& r) { return r.IsTarget(gEnemyProvince); });
      if (row == nullptr) return Fail("the enemy's army stands beyond the bomber's range");
      // The list's down arrow scrolls until the row is shown whole.
      CNewListBox* list = panel->GetList();
      bool shown = false, first = false;
      for (auto it = list->Head(); !it.IsNone(); it = it.Next()) {
        if (it.Get() == list->GetFirstShown()) first = true;
        if (it.Get() == row) shown = first;
      }
      shown = shown && row->GetY() >= list->GetY() &&
              row->GetY() + row->GetHeight() <= list->GetY() + list->GetListHeight();
      if (!shown) {
        if (!list->CanScrollDown() || ++gWaited > 400)
          return Fail("the target list does not scroll to the enemy's area");
        Press(list->GetDownButton());
        Wait(2);
        return;
      }
      return Next(1);
    }
    case kFirstSideBarStep + 35: {
      CIWUnitOrder* panel = OrderPanel(ORDER_TARGET);
      if (panel == nullptr) return Fail("the target page closed");
      auto* row = FindRow<COrderTargetSlot>(
          panel->GetList(), [](COrderTargetSlot& r) { return r.IsTarget(gEnemyProvince); });
      Click(row->GetX() + 40, row->GetY() + 6);
      Rest();
      return Next(3);
    }
    case kFirstSideBarStep + 36: {  // the detail page's OK gives the mission
      CIWUnitOrder* panel = OrderPanel(ORDER_DETAIL);
      if (panel == nullptr) return Fail("the target gave no detail page");
      Press(panel->GetDetail().GetOK());
      return Next(3);
    }
    case kFirstSideBarStep + 37:  // the clock runs until the bomber bombs the enemy's army
      if (gBomber->GetMission().type != MISSION_GROUND_ATTACK)
        return Fail("OK gave the bomber no ground attack");
      gOrderHour = GameHours();
      if (!gpTimer->IsRunning()) Type('/');
      return Next(1);
    case kFirstSideBarStep + 38:
      if (auto* box = OpenWindow<CMessageBoxBase>(); box != nullptr && box->GetButton(1)) {
        Press(box->GetButton(1));
        Wait(3);
        return;
      }
      if (gBomber->bombardment != nullptr) {
        if (gpTimer->IsRunning()) Type('/');
        Press(SideBarButton(kAirButton));
        return Next(3);
      }
      if (!gpTimer->IsRunning()) Type('/');
      if (GameHours() - gOrderHour > kBombingHours) return Fail("the bomber bombed nothing");
      Wait(2);
      return;
    case kFirstSideBarStep + 39: {  // the bomber's row again: its unit window
      if (auto* box = OpenWindow<CMessageBoxBase>(); box != nullptr && box->GetButton(1)) {
        Press(box->GetButton(1));
        Wait(3);
        return;
      }
      if (!InState(PS_AIR_LIST, "the air button opened no air list")) return;
      auto* list = static_cast<CAirListWindow*>(gpPlayer->GetWindow(PS_AIR_LIST));
      auto* row = FindRow<CIWUnitInfoSlot>(
          list->GetList(), [](CIWUnitInfoSlot& r) { return r.GetUnit() == gBomber; });
      if (row == nullptr) return Fail("the air list lost the bomber");
      Press(row->GetRowPlate());
      return Next(3);
    }
    case kFirstSideBarStep + 40:
      if (!InState(PS_UNIT, "the bomber's row opened no unit window")) return;
      if (gBomber->bombardment == nullptr) return Fail("the bomber's bombardment ended");
      // No control of the game opens the bombardment window: it is the state of a selected unit
      // that bombs, entered here as the player object enters it.
      gpPlayer->SwitchState(PS_BOMBARDMENT);
      return Next(3);
    case kFirstSideBarStep + 41:
      if (!InState(PS_BOMBARDMENT, "the bombardment window did not open")) return;
      Shoot("bombardment.bmp");
      ++gStep;
      return;
    default: return;
  }
}

// One step of the script per call, once the previous step's frames have passed.
void Drive() {
  if (gFrame < gWaitUntil) return;
  switch (gStep) {
    case 0:  // the main menu, settled
      if (PageKind() != PAGE_MAIN) return;
      Wait(kSettleFrames);
      ++gStep;
      return;
    case 1: {
      Shoot("menu.bmp");
      auto* menu = static_cast<CFrontEndMain*>(gFrontEnd.GetPage());
      ClickButton(menu->GetButton(1));
      ++gStep;
      return;
    }
    case 2:  // the single-player page: choose the 1936 scenario
      if (PageKind() != PAGE_SINGLE) return;
      Wait(kSettleFrames);
      ++gStep;
      return;
    case 3: {
      auto* page = static_cast<CFrontEndSinglePlayer*>(gFrontEnd.GetPage());
      CFEListBox* list = page->GetScenarioList();
      CFrontEndEntry* row = nullptr;
      for (auto it = list->Head(); !it.IsNone() && row == nullptr; it = it.Next()) {
        auto* entry = dynamic_cast<CFrontEndEntry*>(*it);
        if (entry && std::strcmp(entry->GetText(), gScenario) == 0) row = entry;
      }
      if (row == nullptr) return Fail("the scenario list has not the scenario asked for");
      Click(row->GetX() + 20, row->GetY() + 4);
      Wait(4);
      ++gStep;
      return;
    }
    case 4: {  // a country: the first shield
      auto* page = static_cast<CFrontEndSinglePlayer*>(gFrontEnd.GetPage());
      if (page->GetPanel() == nullptr) return Fail("choosing 1936 made no scenario panel");
      CFEShieldButton* shield = page->GetPanel()->GetShield(0);
      if (shield == nullptr) return Fail("the 1936 scenario shows no country");
      ClickButton(shield);
      Wait(4);
      ++gStep;
      return;
    }
    case 5: {
      auto* page = static_cast<CFrontEndSinglePlayer*>(gFrontEnd.GetPage());
      if (page->GetCountry() < 0) return Fail("pressing a shield chose no country");
      gCountry = page->GetPanel()->GetHeader()->m_NationOrder[page->GetCountry()];
      Shoot("single.bmp");
      ClickButton(page->GetStartButton());
      ++gStep;
      return;
    }
    case 6:  // the front end hands over; the next frame is the first of the game
      if (gFrontEnd.IsActive()) return;
      for (int id = 1; id < PROVINCE_ROWS && gFirstProvince == 1; ++id) {
        const CProvince* province = CProvince::GetProvince(id);
        const CVXCountry* owner = province ? province->GetOwner() : nullptr;
        if (owner && owner->GetCountryID() == gCountry) gFirstProvince = id;
      }
      ++gStep;
      return;
    case 7:
      Shoot("start.bmp");
      if (gpMap == nullptr) return Fail("the game has no map view");
      // The off-screen window has no pointer: it would rest in the corner and scroll the map.
      // The map pictures are taken with the mouse over the map's middle.
      CInput::_pCursorPos = [](int* x, int* y) {
        *x = gMouse.x;
        *y = gMouse.y;
        return true;
      };
      gpMap->SetColorCoding(0, COLORCODE_POLITICAL);
      // The chosen country's first province in the middle of the map window.
      CGameMapBase::SetFocus(CGameMapBase::GetCenterPoint(gFirstProvince).x,
                             CGameMapBase::GetCenterPoint(gFirstProvince).y);
      ++gStep;
      return;
    case 8:
    case 9:
    case 10:
    case 11:  // each zoom level, in the political mode
      return ShootMap(gStep - 8, COLORCODE_POLITICAL, "map-zoom%d.bmp", gStep - 8);
    case 12:
    case 13:
    case 14:  // each colour mode at zoom 1
      return ShootMap(1, kMapModes[gStep - 12], "map-mode-%d.bmp", kMapModes[gStep - 12]);
    case 15: {  // back to the start's view: zoom 0, the political map on the player's army
      if (gpPlayer == nullptr) return Fail("the game has no human player");
      gArmy = FirstArmy();
      if (gArmy == nullptr) return Fail("the player has no army on the map");
      CGameMapBase::SetZoomLevel(0);
      gpMap->SetColorCoding(gCountry, COLORCODE_POLITICAL);
      const CPoint at = CUnitFigure::Of(gArmy)->GetPosition();
      CGameMapBase::SetFocus(at.x, at.y);
      CGameMap::InvalidateMap();
      Wait(3);
      ++gStep;
      return;
    }
    case 16: {
      Shoot("player.bmp");
      // A left click on the army's picture, where the player's own picking finds it.
      CPoint at;
      if (!FindPicture(gArmy, &at)) return Fail("the army's picture is not on the map");
      gMouse = at;
      Click(at.x, at.y);
      Wait(3);
      ++gStep;
      return;
    }
    case 17: {
      if (gpPlayer->GetSelection()->IsEmpty())
        return Fail("the click on the army selected nothing");
      if (gpPlayer->GetState() != PS_UNIT) return Fail("the selected army shows no unit window");
      Shoot("unit.bmp");
      // A right click on the pause button beside the date: the top bar is not the map, so the
      // selected army takes no order and the pause button's menu opens.
      CVXBtn* pause = gpPlayer->GetButtonDB()->GetButton(56);
      if (pause == nullptr) return Fail("the player has no pause button");
      // The pointer goes there first: the menu opens under it and stays while it rests on it.
      gMouse =
          CPoint{pause->GetX() + pause->GetWidth() / 2, pause->GetY() + pause->GetHeight() / 2};
      RightClick(gMouse.x, gMouse.y);
      Wait(3);
      ++gStep;
      return;
    }
    case 18:
      if (gpPlayer->GetRCDM() == nullptr) return Fail("the right click opened no menu");
      if (gpPlayer->GetSelection()->IsEmpty()) return Fail("the right click lost the selection");
      Shoot("player-menu.bmp");
      ++gStep;
      return;
    case 19:  // the pointer leaves the menu, which closes
      gMouse = CPoint{640, 300};
      Wait(3);
      ++gStep;
      return;
    case 20: {  // the game begins: the start box's button
      if (gpPlayer->GetRCDM() != nullptr) return Fail("the right-click menu stays open");
      CStartupBox* box = OpenWindow<CStartupBox>();
      if (box == nullptr || box->GetButton() == nullptr) return Fail("the game shows no start box");
      gMouse = CPoint{box->GetButton()->GetX() + box->GetButton()->GetWidth() / 2,
                      box->GetButton()->GetY() + box->GetButton()->GetHeight() / 2};
      ClickButton(box->GetButton());
      Wait(3);
      ++gStep;
      return;
    }
    case 21: {  // the army is ordered into a land province of its country's next to it
      if (OpenWindow<CStartupBox>() != nullptr) return Fail("the start box stays open");
      // The hints a game starts with are closed first.
      if (CHints* hints = OpenWindow<CHints>()) {
        ClickButton(hints->GetButton(0));
        Wait(3);
        return;
      }
      const CProvince* home = gArmy->GetProvince();
      for (int i = 0; home && i < home->GetUsableNeighborCount() && gTarget == 0; ++i) {
        const CProvince* next = home->GetNeighbor(i);
        if (next && next->IsLand() && next->GetController() == gpPlayer)
          gTarget = next->GetNumber();
      }
      if (gTarget == 0) return Fail("the army has no land neighbour of its country's");
      // Both provinces in the map window, the target's centre under the pointer.
      const CMapPoint from = home->GetCenter();
      const CMapPoint to = CProvince::GetProvince(gTarget)->GetCenter();
      CGameMapBase::SetFocus((from.x + to.x) / 2, (from.y + to.y) / 2);
      CGameMap::InvalidateMap();
      gMouse = CGameMapBase::WorldToScreen(CPoint{to.x, to.y});
      Wait(3);
      ++gStep;
      return;
    }
    case 22:
      if (gpPlayer->GetSelection()->IsEmpty()) return Fail("the army is no longer selected");
      RightClick(gMouse.x, gMouse.y);
      Wait(4);
      ++gStep;
      return;
    case 23:
      if (!gArmy->IsMoving()) return Fail("the order gave the army no path");
      Shoot("order.bmp");
      gOrderHour = GameHours();
      // The fastest game speed: one key press raises it one step.
      for (int i = 0; i < 8; ++i) Type('.');
      gMouse = CPoint{640, 300};
      ++gStep;
      return;
    case 24:  // time passes until the army stands in the province it was ordered into
      // A message box or an event that comes on the way holds the clock: it is read and closed.
      if (AnswerEvent()) {
        Wait(3);
        return;
      }
      if (auto* box = OpenWindow<CMessageBoxBase>(); box != nullptr && box->GetButton(1)) {
        ClickButton(box->GetButton(1));
        Wait(3);
        return;
      }
      if (gArmy->GetLocation() == gTarget && !gArmy->IsMoving()) {
        // The pause key, unless a message of the arrival has stopped the clock already.
        if (gpTimer->IsRunning()) Type('/');
        Wait(3);
        ++gStep;
        return;
      }
      if (GameHours() - gOrderHour > kMarchHours) {
        char what[128];
        std::snprintf(what, sizeof what, "the ordered army did not move in %d game hours",
                      GameHours() - gOrderHour);
        return Fail(what);
      }
      return;
    case 25: {  // the menu, then its save button
      // A message box the march brought (an upgrade done, say) is read and closed first.
      if (AnswerEvent()) {
        Wait(3);
        return;
      }
      if (auto* box = OpenWindow<CMessageBoxBase>(); box != nullptr && box->GetButton(1)) {
        ClickButton(box->GetButton(1));
        Wait(3);
        return;
      }
      // The keys go one a frame: the speed keys typed with the order may still stand before it.
      if (gpTimer->IsRunning()) {
        if (++gWaited > 30) return Fail("the pause key did not stop the clock");
        Wait(1);
        return;
      }
      gWaited = 0;
      CVXBtn* menu = gpPlayer->GetButtonDB()->GetButton(23);
      if (menu == nullptr) return Fail("the player has no menu button");
      ClickButton(menu);
      Wait(4);
      ++gStep;
      return;
    }
    case 26:
      if (gpOptions == nullptr) return Fail("the menu button opened no menu");
      ClickButton(gpOptions->GetButton(COptMain::SAVE));
      Wait(4);
      ++gStep;
      return;
    case 27: {  // the proposed name, confirmed
      CFileDialog* dialog = gpOptions ? gpOptions->GetFileDialog() : nullptr;
      if (dialog == nullptr) return Fail("the save button opened no file dialog");
      ClickButton(dialog->GetOKButton());
      Wait(2);
      ++gStep;
      return;
    }
    case 28:  // the frame writes the game at its next poll
      if (gpGame == nullptr || gpGame->m_SavePending) return;
      gSaveName = gpGame->GetFileName();
      Wait(2);
      ++gStep;
      return;
    case 29: {
      const std::string file = DataFilePath(gSaveName.c_str());
      if (!std::filesystem::exists(file)) return Fail("the saved game is not in the saves folder");
      Shoot("saved.bmp");
      ClickButton(gpPlayer->GetButtonDB()->GetButton(23));
      Wait(4);
      ++gStep;
      return;
    }
    case 30:  // the options box, then its message settings
      if (gpOptions == nullptr) return Fail("the menu did not open again");
      ClickButton(gpOptions->GetButton(COptMain::OPTIONS));
      Wait(4);
      ++gStep;
      return;
    case 31:
      if (gpOptions->GetSettings() == nullptr) return Fail("the options button opened no box");
      ClickButton(gpOptions->GetSettings()->GetMessages());
      Wait(4);
      ++gStep;
      return;
    case 32: {  // a line chosen: the title, the four choices and their labels show
      if (!gpOptions->GetSettings()->IsMessageScreenOpen())
        return Fail("the messages button opened no settings");
      CNewListBox* list = gMessageHandler.GetSetupList();
      CNewListBoxEntry* line = nullptr;
      for (auto it = list->Head(); !it.IsNone() && line == nullptr; it = it.Next())
        if (auto* type = dynamic_cast<CMessageHandEntry*>(*it)) line = type;
      if (line == nullptr) return Fail("the message settings list no message");
      Click(line->GetX() + 30, line->GetY() + 4);
      Wait(3);
      ++gStep;
      return;
    }
    case 33:
      if (gMessageHandler.GetSelectedType() < 0) return Fail("a click chose no message");
      Shoot("messages.bmp");
      Type(13);  // OK
      Wait(4);
      ++gStep;
      return;
    case 34:
      if (gpOptions->GetSettings()->IsMessageScreenOpen())
        return Fail("Return did not close the message settings");
      ClickButton(gpOptions->GetSettings()->GetCancel());
      Wait(4);
      ++gStep;
      return;
    case 35:  // quit: the question
      if (gpOptions == nullptr || gpOptions->GetSettings() != nullptr)
        return Fail("the options box did not close");
      ClickButton(gpOptions->GetButton(COptMain::QUIT));
      Wait(4);
      ++gStep;
      return;
    case 36: {
      CQuestionBox* box = OpenWindow<CQuestionBox>();
      if (box == nullptr || box->GetButton2() == nullptr) return Fail("quit asks no question");
      Shoot("quit.bmp");
      ClickButton(box->GetButton2());  // stay
      Wait(4);
      ++gStep;
      return;
    }
    case 37:  // the game goes on; quit again, answered with Return
      if (OpenWindow<CQuestionBox>() != nullptr) return Fail("the question stays after an answer");
      if (gpGame == nullptr || gpGame->m_Quitting || gFrontEnd.IsActive())
        return Fail("staying ended the game");
      ClickButton(gpPlayer->GetButtonDB()->GetButton(23));
      Wait(4);
      ++gStep;
      return;
    case 38:
      if (gpOptions == nullptr) return Fail("the menu did not open after staying");
      ClickButton(gpOptions->GetButton(COptMain::QUIT));
      Wait(4);
      ++gStep;
      return;
    case 39:
      if (OpenWindow<CQuestionBox>() == nullptr) return Fail("quit asks no question again");
      Type(13);
      ++gStep;
      return;
    case 40:  // the game ends: the end page, then the main menu
      if (PageKind() != PAGE_LOSER && PageKind() != PAGE_WINNER) return;
      Wait(kSettleFrames);
      ++gStep;
      return;
    case 41: {
      auto* page = static_cast<CFrontEndEndPage*>(gFrontEnd.GetPage());
      ClickButton(page->GetOK());
      ++gStep;
      return;
    }
    case 42:
      if (PageKind() != PAGE_MAIN) return;
      Wait(kSettleFrames);
      ++gStep;
      return;
    case 43: {
      auto* menu = static_cast<CFrontEndMain*>(gFrontEnd.GetPage());
      ClickButton(menu->GetButton(1));
      ++gStep;
      return;
    }
    case 44: {  // the single-player page lists the one saved game
      if (PageKind() != PAGE_SINGLE) return;
      auto* page = static_cast<CFrontEndSinglePlayer*>(gFrontEnd.GetPage());
      CFEListBox* saved = page->GetSavedList();
      if (saved->GetSize() != 1) return Fail("the saves folder holds other games than the tool's");
      Wait(kSettleFrames);
      ++gStep;
      return;
    }
    case 45: {
      auto* page = static_cast<CFrontEndSinglePlayer*>(gFrontEnd.GetPage());
      auto* row = dynamic_cast<CFrontEndEntry*>(*page->GetSavedList()->Head());
      if (row == nullptr) return Fail("the saved game's row is missing");
      Click(row->GetX() + 20, row->GetY() + 4);
      Wait(4);
      ++gStep;
      return;
    }
    case 46: {  // the saved country is chosen; the game starts
      auto* page = static_cast<CFrontEndSinglePlayer*>(gFrontEnd.GetPage());
      CVXScenarioInformation* header = page->GetPanel() ? page->GetPanel()->GetHeader() : nullptr;
      if (header == nullptr) return Fail("choosing the saved game made no panel");
      const int chosen = page->GetCountry();
      if (chosen < 0 || header->m_NationOrder[chosen] != gCountry)
        return Fail("the saved game's country is not chosen");
      ClickButton(page->GetStartButton());
      ++gStep;
      return;
    }
    case 47:  // the loaded game's first frames
      if (gFrontEnd.IsActive() || gpGame == nullptr) return;
      Wait(3);
      ++gStep;
      return;
    case 48: {  // the loaded game's army under the pointer
      Shoot("loaded.bmp");
      gArmy = FirstArmy();
      if (gArmy == nullptr) return Fail("the loaded game has no army on the map");
      const CPoint at = CUnitFigure::Of(gArmy)->GetPosition();
      CGameMapBase::SetFocus(at.x, at.y);
      CGameMap::InvalidateMap();
      Wait(3);
      ++gStep;
      return;
    }
    case 49: {  // a click on the army opens its unit window
      CPoint at;
      if (!FindPicture(gArmy, &at)) return Fail("the loaded army's picture is not on the map");
      gMouse = at;
      Click(at.x, at.y);
      Wait(3);
      ++gStep;
      return;
    }
    case 50: {  // the unit window's reorganise button
      auto* window = dynamic_cast<CUnitWindow*>(gpPlayer->GetWindow(PS_UNIT));
      if (gpPlayer->GetState() != PS_UNIT || window == nullptr)
        return Fail("the click on the loaded army opened no unit window");
      gMouse = CPoint{window->GetReorgButton()->GetX() + 10, window->GetReorgButton()->GetY() + 10};
      Click(gMouse.x, gMouse.y);
      Wait(3);
      ++gStep;
      return;
    }
    case 51: {  // the reorganisation window; its first division moves into the new unit
      auto* window = dynamic_cast<CReorgWindow*>(gpPlayer->GetWindow(PS_REORG));
      if (gpPlayer->GetState() != PS_REORG || window == nullptr)
        return Fail("the reorganise button opened no reorganisation window");
      Shoot("reorganise.bmp");
      auto* row = window->GetUpperList()->IsEmpty()
                      ? nullptr
                      : static_cast<CIWReorgSlot*>(window->GetUpperList()->Head().Get());
      if (row == nullptr) return Fail("the reorganisation window lists no division");
      gMouse = CPoint{row->GetMoveButton()->GetX() + 4, row->GetMoveButton()->GetY() + 4};
      Click(gMouse.x, gMouse.y);
      Wait(3);
      ++gStep;
      return;
    }
    case 52: {  // both armies hold a division; a click on a neighbouring province ends the choice
      auto* window = dynamic_cast<CReorgWindow*>(gpPlayer->GetWindow(PS_REORG));
      if (window == nullptr || window->GetLowerList()->GetSize() != 1)
        return Fail("the move button moved no division");
      const CProvince* here = gArmy->GetProvince();
      const CProvince* empty = nullptr;
      for (int i = 0; here && i < here->GetUsableNeighborCount() && empty == nullptr; ++i) {
        const CProvince* next = here->GetNeighbor(i);
        if (next && next->IsLand() && next->GetUnitList().IsEmpty()) empty = next;
      }
      if (empty == nullptr) return Fail("the army's province has no empty land neighbour");
      const CMapPoint centre = empty->GetCenter();
      gMouse = CGameMapBase::WorldToScreen(CPoint{centre.x, centre.y});
      Click(gMouse.x, gMouse.y);
      Wait(3);
      ++gStep;
      return;
    }
    case 53: {  // a right click on the stack opens its menu
      if (!gpPlayer->GetSelection()->IsEmpty()) return Fail("the province click kept the units");
      CPoint at;
      if (!FindPicture(gArmy, &at)) return Fail("the army's picture left the map");
      gMouse = at;
      RightClick(at.x, at.y);
      Wait(3);
      ++gStep;
      return;
    }
    case 54: {  // "select armies"
      CRightClickMenu* menu = gpPlayer->GetRCDM();
      if (menu == nullptr) return Fail("the right click on the stack opened no menu");
      CRightClickAction* select = nullptr;
      for (auto it = menu->Head(); !it.IsNone() && select == nullptr; it = it.Next())
        if (auto* action = dynamic_cast<CRightClickAction*>(*it))
          if (action->GetCommand() == RCDM_SELECTARMY) select = action;
      if (select == nullptr) return Fail("the stack's menu cannot select armies");
      gMouse = CPoint{select->GetX() + 4, select->GetY() + 4};
      Click(gMouse.x, gMouse.y);
      Wait(3);
      ++gStep;
      return;
    }
    case 55:
      if (gpPlayer->GetState() != PS_MULTI_UNIT) {
        std::fprintf(stderr, "screens: state %d, %d selected\n", int(gpPlayer->GetState()),
                     gpPlayer->GetSelection()->GetSize());
        return Fail("selecting the stack's armies opened no multi-unit window");
      }
      Shoot("multi-unit.bmp");
      ClickButton(SideBarButton(kProvincesButton));
      Wait(3);
      ++gStep;
      return;
    default: return DriveSideBar();
  }
}

bool gToured = false;             // the government windows' tour is done
bool gMultiplayerToured = false;  // the multiplayer pages' tour is done
bool gHelped = false;             // the in-game helpers' tour is done

void Point(int x, int y) { gMouse = CPoint{x, y}; }

bool ScreensTick() {
  const bool going = gameMainTick();
  ++gFrame;
  if (!going) return false;
  static const SScreensTool tool{&Shoot, &Click, &Fail, &Wait, &Point, &Type, &PressKey};
  // The multiplayer pages first, from the main menu and back to it.
  if (!gMultiplayerToured && !gFailed) {
    if (gFrame >= gWaitUntil) gMultiplayerToured = DriveMultiplayer(tool);
    if (gFrame > kFrameLimit) Fail("the multiplayer pages did not end in time");
    if (!gFailed) return true;
  }
  Drive();
  if (gStep >= kLastStep && !gToured && !gFailed && gFrame >= gWaitUntil)
    gToured = DriveGovernment(tool);
  else if (gToured && !gHelped && !gFailed && gFrame >= gWaitUntil)
    gHelped = DriveTutorial(tool);
  if ((gStep >= kLastStep && gToured && gHelped) || gFailed || gFrame > kFrameLimit) {
    if (gStep < kLastStep && !gFailed) Fail("the pages did not reach the start in time");
    Windows::PostMessageA(MainWindowsHwnd, 2, 0, 0);  // the window's destroy message: shut down
  }
  return true;
}

bool gSession = false;  // --session: the chat tour in a network session
bool gChatted = false;  // the chat tour is done

bool SessionTick() {
  const bool going = gameMainTick();
  ++gFrame;
  if (!going) return false;
  static const SScreensTool tool{&Shoot, &Click, &Fail, &Wait, &Point, &Type, &PressKey};
  if (!gChatted && !gFailed && gFrame >= gWaitUntil) gChatted = DriveChat(tool);
  if (gChatted || gFailed || gFrame > kFrameLimit) {
    if (!gChatted && !gFailed) Fail("the session tour did not end in time");
    StopChatJoiner();
    Windows::PostMessageA(MainWindowsHwnd, 2, 0, 0);
  }
  return true;
}

constexpr const char* kUsage =
    "usage: screens [--out DIR] [--session] [--scenario NAME]\n"
    "Starts the game headless, drives the front end to a started game and writes its\n"
    "screenshots into DIR (the current folder without --out); ends with 0 when every picture\n"
    "was written. With --session the game hosts a network session that the runner beside the\n"
    "tool joins, and only the chat's picture is written. --scenario names the row of the\n"
    "scenario list the single-player tour chooses (default 1936); with another scenario the\n"
    "multiplayer pages, which show the 1936 scenario, are left out.\n";

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      gOut = std::filesystem::absolute(argv[++i]);
    } else if (std::strcmp(argv[i], "--session") == 0) {
      gSession = true;
    } else if (std::strcmp(argv[i], "--scenario") == 0 && i + 1 < argc) {
      gScenario = argv[++i];
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  gOut = std::filesystem::absolute(gOut);
  if (std::strcmp(gScenario, "1936") != 0) gMultiplayerToured = true;
  std::error_code error;
  std::filesystem::create_directories(gOut, error);
  // The user's files (saves, options, logs) in folders of the tool's own, emptied first: the
  // saved games the pages list are the one the tool writes, never the user's.
  const std::filesystem::path user = gOut / "user files";
  std::filesystem::remove_all(user, error);
  for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
    setenv(variable, (user / variable).c_str(), 1);
  // Kept loaded to the end, so what Mesa keeps can be told apart from the game's own leaks.
  for (const char* library : {"libEGL.so.1", "libEGL_mesa.so.0", "libdbus-1.so.3",
                              "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
    dlopen(library, RTLD_NOW | RTLD_NODELETE);
  // Headless whatever the caller's environment asks: Mesa's off-screen OpenGL, no sound device.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  InstallGameLinks();
  Kestrel::GameEntryPoints game;
  game.winMain = &WinMain;
  game.mainTick = gSession ? &SessionTick : &ScreensTick;
  if (gSession) {
    std::error_code ignored;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ignored);
    SetChatJoiner((self.parent_path() / "runner").string(), gOut.string());
  }
  game.mainShutdown = &gameMainShutdown;
  game.windowProcedure = &MessageHandlingProcedure;
  const int status = Kestrel::RunApplication(game, argc, argv);
  EndMultiplayerTour();
  if (status != 0) return status;
  const int pictures = gSession                              ? kChatPictures
                       : std::strcmp(gScenario, "1936") != 0 ? kPictures - kMultiplayerPictures
                                                             : kPictures;
  return gFailed || gWritten != pictures ? 1 : 0;
}
