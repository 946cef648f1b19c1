// screens [--out DIR]: starts the game headless (SDL's off-screen video and dummy sound drivers),
// drives the front end with synthetic mouse clicks posted to the game window, as the platform
// posts them, and writes the game's own screenshots: menu.bmp (the main menu), single.bmp (the
// single-player page with the 1936 scenario and a country chosen) and start.bmp (the first frame
// after the start), then the map at game start at each zoom level (map-zoom0.bmp to
// map-zoom3.bmp) and in three colour modes (map-mode-<n>.bmp), and the player's screen: at game
// start with the top bar's figures and buttons and the map on the player's first army
// (player.bmp), then after a left click on that army's picture has selected it (the unit window
// open) and a right click on the pause button beside the date has opened its menu
// (player-menu.bmp). Ends with 0 when every picture was written, 1 otherwise.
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
#include "frontend/FrontendScenario.h"
#include "frontend/NewFrontEnd.h"
#include "graphics/Btn.h"
#include "graphics/ButtonDB.h"
#include "graphics/Input.h"
#include "graphics/InterfaceButton.h"
#include "graphics/Video.h"
#include "map/MapTypes.h"
#include "map/Province.h"
#include "mapview/GameMap.h"
#include "mapview/Player.h"
#include "mapview/UnitFigure.h"
#include "military/LandUnit.h"
#include "military/UnitList.h"
#include "session/StartUp.h"

// What the OpenGL and window-system libraries keep until the process ends is theirs.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libEGL_mesa\nleak:libgallium\nleak:swrast_dri\nleak:libGLX_mesa\n"
         "leak:libglapi\nleak:libLLVM\nleak:libdrm\nleak:libdbus\nleak:libGLdispatch\n";
}

namespace {

constexpr int kFrameLimit = 3000;
constexpr int kSettleFrames = 12;  // a new page takes its first events without acting on them
constexpr int kMapModes[] = {COLORCODE_POLITICAL, COLORCODE_TERRAIN, COLORCODE_REGIONS};
constexpr int kPictures = 3 + 4 + 3 + 2;  // the pages, zoom levels, colour modes, player
constexpr int kLastStep = 19;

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
      gCountry = page->GetCountry();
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
    default: return;
  }
}

bool ScreensTick() {
  const bool going = gameMainTick();
  ++gFrame;
  if (!going) return false;
  Drive();
  if (gStep >= kLastStep || gFailed || gFrame > kFrameLimit) {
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
