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
#include "graphics/FileDialog.h"
#include "graphics/GenericButton.h"
#include "graphics/Input.h"
#include "graphics/Interface.h"
#include "graphics/InterfaceButton.h"
#include "graphics/NewListBox.h"
#include "graphics/QuestionBox.h"
#include "graphics/SpriteList.h"
#include "graphics/Video.h"
#include "infowindows/ReorgWindow.h"
#include "infowindows/UnitWindow.h"
#include "map/MapTypes.h"
#include "map/Province.h"
#include "mapview/GameMap.h"
#include "mapview/Player.h"
#include "mapview/UnitFigure.h"
#include "messages/Hints.h"
#include "messages/InGameMenu.h"
#include "messages/MessageBoxes.h"
#include "messages/MessageHandler.h"
#include "messages/MessageSetup.h"
#include "messages/RightClickMenu.h"
#include "messages/ScenarioBoxes.h"
#include "military/LandUnit.h"
#include "military/UnitList.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/ScenarioInformation.h"
#include "session/StartUp.h"
#include "session/timer.h"
#include "tools/screens/GovernmentShots.h"

// What the OpenGL and window-system libraries keep until the process ends is theirs.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libEGL_mesa\nleak:libgallium\nleak:swrast_dri\nleak:libGLX_mesa\n"
         "leak:libglapi\nleak:libLLVM\nleak:libdrm\nleak:libdbus\nleak:libGLdispatch\n";
}

namespace {

constexpr int kFrameLimit = 20000;
constexpr int kSettleFrames = 12;  // a new page takes its first events without acting on them
constexpr int kMapModes[] = {COLORCODE_POLITICAL, COLORCODE_TERRAIN, COLORCODE_REGIONS};
// The pages, zoom levels, colour modes, player, order, saved, messages, quit, loaded.
constexpr int kPictures = 3 + 4 + 3 + 2 + 1 + 1 + 1 + 1 + 1 + 1 + 2 + kGovernmentPictures;
constexpr int kLastStep = 56;
constexpr int kMarchHours = 24 * 20;  // an army crosses into a neighbouring province in less

std::filesystem::path gOut = ".";
int gFrame = 0;
int gStep = 0;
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
        if (entry && std::strcmp(entry->GetText(), "1936") == 0) row = entry;
      }
      if (row == nullptr) return Fail("the scenario list has no 1936");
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
      if (gArmy->GetLocation() == gTarget && !gArmy->IsMoving()) {
        Type('/');  // the pause key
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
      if (gpTimer->IsRunning()) return Fail("the pause key did not stop the clock");
      // A message box the march brought (an upgrade done, say) is read and closed first.
      if (auto* box = OpenWindow<CMessageBoxBase>(); box != nullptr && box->GetButton(1)) {
        ClickButton(box->GetButton(1));
        Wait(3);
        return;
      }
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
      ++gStep;
      return;
    default: return;
  }
}

bool gToured = false;  // the government windows' tour is done

void Point(int x, int y) { gMouse = CPoint{x, y}; }

bool ScreensTick() {
  const bool going = gameMainTick();
  ++gFrame;
  if (!going) return false;
  Drive();
  if (gStep >= kLastStep && !gToured && !gFailed && gFrame >= gWaitUntil) {
    static const SScreensTool tool{&Shoot, &Click, &Fail, &Wait, &Point};
    gToured = DriveGovernment(tool);
  }
  if ((gStep >= kLastStep && gToured) || gFailed || gFrame > kFrameLimit) {
    if (gStep < kLastStep && !gFailed) Fail("the pages did not reach the start in time");
    Windows::PostMessageA(MainWindowsHwnd, 2, 0, 0);  // the window's destroy message: shut down
  }
  return true;
}

constexpr const char* kUsage =
    "usage: screens [--out DIR]\n"
    "Starts the game headless, drives the front end to a started game and writes its\n"
    "screenshots into DIR (the current folder without --out); ends with 0 when every picture\n"
    "was written.\n";

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      gOut = std::filesystem::absolute(argv[++i]);
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  gOut = std::filesystem::absolute(gOut);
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
  game.mainTick = &ScreensTick;
  game.mainShutdown = &gameMainShutdown;
  game.windowProcedure = &MessageHandlingProcedure;
  const int status = Kestrel::RunApplication(game, argc, argv);
  if (status != 0) return status;
  return gFailed || gWritten != kPictures ? 1 : 0;
}
