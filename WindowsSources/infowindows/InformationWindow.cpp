// The information-window base: its frame sprites, the forward and back buttons, the hand-over of
// unknown buttons to the player, the leader picture buttons and the clean-up of empty units.
#include "infowindows/InformationWindow.h"

#include <cstdio>

#include "core/File.h"
#include "country/Country.h"
#include "graphics/Btn.h"
#include "graphics/LightedButton.h"
#include "graphics/Palette.h"
#include "infowindows/WindowKit.h"
#include "mapview/Player.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "military/UnitList.h"

namespace {

// Supplies what the side windows have in common: frame sprites, paging buttons, leader pictures
// and the removal of empty units. The base owns its sprites and buttons from constructor to
// destructor, and derived windows call UpdatePrevNext and DrawPrevNext when they want paging.
// Button presses it does not keep go to the player. The unit clean-up works on a country's own
// list, apart from any window state.
constexpr const char* kUnknownFace = "gfx\\interface\\pics\\unknown.bmp";

bool SameKind(const CVXUnit* a, const CVXUnit* b) {
  return (a->isLandUnit() && b->isLandUnit()) || (a->isAirUnit() && b->isAirUnit()) ||
         (a->isNavalUnit() && b->isNavalUnit());
}

}  // namespace

CInformationWindow::CInformationWindow(CVXPlayer* player)
    : CSprite("gfx\\interface\\middle.bmp"), _pPlayer(player) {
  _pBar = new CSprite("gfx\\interface\\balk.bmp");
  _Changed = false;
  _pSideBar = new CSprite("gfx\\interface\\sidebar_bg.bmp");
  _pForward = new CVXBtn("gfx\\interface\\forward.bmp", 0, '.');
  _pBack = new CVXBtn("gfx\\interface\\back.bmp", 0, ',');
  _pForward->SetWholeBox(true);
  _pBack->SetWholeBox(true);
  _pListHeader = new CSprite("gfx\\interface\\bg_listheader.bmp");
}

CInformationWindow::~CInformationWindow() {
  delete _pBar;
  delete _pSideBar;
  delete _pListHeader;
  delete _pForward;
  delete _pBack;
}

int CInformationWindow::Update(CVXEvent* event) { return CSprite::Update(event); }

int CInformationWindow::Draw(CVXDrawType) {
  _pSideBar->MoveTo(0, 96);
  _pSideBar->Draw(DRAW_NORMAL);
  return 0;
}

// IDs 57 to 62 are swallowed here and do not reach the player; without a player the others also
// give 0.
int CInformationWindow::HandleButtonPressed(int id) {
  if (id >= 57 && id <= 62) return 0;
  return _pPlayer ? _pPlayer->HandleButtonPressed(id) : 0;
}

int CInformationWindow::UpdatePrevNext(CVXEvent* event) {
  // While an edit box is open, the event is kept from the arrows so that typing cannot turn the
  // page.
  if (HasOpenEditBox()) return 0;
  int result = _pForward->Update(event);
  // Back sees the event if forward left it unused, and one call pages in one direction at most.
  if (result == 0) result = _pBack->Update(event);
  if (_pForward->IsClicked())
    OnNext();
  else if (_pBack->IsClicked())
    OnPrev();
  return result;
}

int CInformationWindow::DrawPrevNext(CVXDrawType, int y) {
  _pForward->MoveTo(GetX() + 240, y);
  _pBack->MoveTo(GetX() + 4, y);
  _pBack->Draw(DRAW_NORMAL);
  _pForward->Draw(DRAW_NORMAL);
  return 0;
}

void CInformationWindow::InitLeaderButton(CVXBtn** slot, const char* picture, int) {
  // The old button is deleted first, so the slot must hold null or a button it owns.
  delete *slot;
  *slot = nullptr;
  char path[600];
  const char* file = kUnknownFace;
  if (picture != nullptr && picture[0] != '\0') {
    if (szModDir[0] != '\0')
      std::snprintf(path, sizeof path, "%s\\%s", szModDir, picture);
    else
      std::snprintf(path, sizeof path, "%s", picture);
    // The mod folder's picture wins, then the plain path, then the unknown face. The file pointer
    // may point into the local path buffer, so the button has to be built before this function
    // returns.
    if (iw::Opens(path))
      file = path;
    else if (iw::Opens(picture))
      file = picture;
  }
  auto* button = new CVXLightedButton(file, 0, 0);
  button->SetTotalFrames(1);
  button->SetLocalPalette(CPalette::FindPalette("leader_minister_palette.bmp"));
  *slot = button;
}

void CInformationWindow::InitLeaderButton(CVXBtn** slot, CVXLeader* leader) {
  InitLeaderButton(slot, leader ? leader->GetPictureName() : "", 0);
}

void CInformationWindow::KillEmptyUnitsAt(CVXCountry* country, int province) {
  if (country == nullptr) return;
  CList<CVXUnit*>& units = country->GetUnits();
  // A locked list is already being walked, so the clean-up is skipped for this call.
  if (units.IsLocked()) return;
  units.Lock();
  for (auto it = units.Head(); !it.IsNone(); it = it.Next()) {
    if (it.IsRemoved()) continue;
    CVXUnit* unit = it.Get();
    if (unit->GetLocation() != province || unit->GetTotalSize() >= 1 || unit->isBeingDeleted)
      continue;
    CVXUnit* best = nullptr;
    int most = 0;
    if (CList<CVXUnit*>* here = unit->GetProvinceUnitList())
      for (auto other = here->Head(); !other.IsNone(); other = other.Next()) {
        CVXUnit* candidate = other.Get();
        if (candidate == unit || !SameKind(candidate, unit)) continue;
        // Starting from 0 with a strict comparison, empty units are not chosen and ties keep the
        // first: sizes 0, 5, 5 pick the first 5.
        if (candidate->GetTotalSize() > most) {
          most = candidate->GetTotalSize();
          best = candidate;
        }
      }
    // With no unit of its kind to join, the empty unit is demobilized; otherwise it is merged with
    // the largest.
    if (best == nullptr) {
      country->DemobilizeUnit(unit);
    } else {
      CVXUnitList pair;
      pair.AddTail(best);
      pair.AddTail(unit);
      country->Merge(&pair);
      // The pair just borrows the two units for the merge, so it is emptied before it goes out of
      // scope.
      pair.RemoveAll();
    }
  }
  units.Unlock();
}
