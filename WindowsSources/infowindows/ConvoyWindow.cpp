// The convoy window and its rows: the list of the country's convoys, ship changes sent to the
// host as convoy events, when the creation buttons are needed, the automatic convoy settings and
// the two child windows.
#include "infowindows/ConvoyWindow.h"

#include <cstdio>

#include "country/Country.h"
#include "graphics/Btn.h"
#include "graphics/GenericButton.h"
#include "graphics/font.h"
#include "infowindows/ConvoyCreationWindow.h"
#include "infowindows/ConvoyInfoWindow.h"
#include "infowindows/GovernmentKit.h"
#include "infowindows/ProductionSlots.h"
#include "infowindows/WindowKit.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "mapview/Player.h"
#include "politics/Convoy.h"
#include "politics/Development.h"
#include "politics/Diplomacy.h"
#include "session/EventClasses.h"
#include "session/Settings.h"

namespace {

// Lists the player's convoys in rows and opens at most one info window and one creation window
// above them. A row keeps its convoy's id, sends ship changes to the host and calls SetInfo on the
// window when clicked. On each event the window first rebuilds a list that no longer matches the
// player's convoys, then offers the event to the child windows, the list, the buttons and the
// check boxes; a nonzero result stops the later ones. Both children are owned here and deleted
// when their answer asks for it.
char gSlotText[1024];
char gWindowText[256];

// For the ship events sent by the rows, value is the number of ships, here 1 per press.
void SendConvoy(unsigned type, const DynamicID& convoy, uint32_t value) {
  auto* event = new CVXConvoyEvent(type, ALLSERVER);
  event->GetBlock()->convoy = convoy;
  event->GetBlock()->value = value;
  PostToHostEvent(event);
}

bool IsClickType(CVXEvent* event) {
  return event != nullptr && event->GetType() == _CVXEVT_MOUSELBUP_;
}

// Valid only for mouse events, since the cast is unchecked; callers test the event type first.
CPoint At(CVXEvent* event) {
  const auto* block = static_cast<CVXInputEvent*>(event)->GetBlock();
  return CPoint{block->x, block->y};
}

// Whether some convoy of the list belongs to the country and is (or is not) a supply convoy.
bool HasConvoy(CList<CConvoy*>& list, const CVXCountry* owner, bool supply) {
  for (auto it = list.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->m_pOwner == owner && it.Get()->IsSupplyConvoy() == supply) return true;
  return false;
}

}  // namespace

// ---- A convoy row ----

CIWConvoySlot::CIWConvoySlot(CConvoy* convoy, CConvoyWindow* window)
    : _Convoy(convoy ? convoy->GetID() : NOID), _pWindow(window) {
  // The order is escort plus, escort minus, transport plus, transport minus, and Place, Update and
  // kEvents depend on it.
  static const char* const kButtons[4] = {"gfx\\interface\\button area\\btn_plus_small.bmp",
                                          "gfx\\interface\\button area\\btn_minus_small.bmp",
                                          "gfx\\interface\\button area\\btn_plus_small.bmp",
                                          "gfx\\interface\\button area\\btn_minus_Small.bmp"};
  for (int i = 0; i < 4; ++i) {
    _pButtons[i] = new CVXBtn(kButtons[i], 0, 0);
    // The row has no place in the list yet, so the buttons wait far off the screen until Place
    // moves them.
    _pButtons[i]->MoveTo(-1000, -1000);
  }
  _pEscort = new CSprite("gfx\\interface\\escort.bmp");
  _pTransport = new CSprite("gfx\\interface\\transport.bmp");
  SetSelectable(true);
}

CIWConvoySlot::~CIWConvoySlot() {
  for (CVXBtn* b : _pButtons) delete b;
  delete _pEscort;
  delete _pTransport;
}

// Looking the convoy up by id on each use lets a row outlive its convoy until the list is rebuilt;
// Update, Draw and the tool tip then do nothing.
CConvoy* CIWConvoySlot::GetConvoy() const {
  return _Convoy == NOID ? nullptr
                         : dynamic_cast<CConvoy*>(CVXDynamicObject::GetObjectFromID(_Convoy));
}

// Transports are on the upper line and escorts on the lower. Run before both input and drawing,
// because scrolling the list changes _X and _Y.
void CIWConvoySlot::Place() {
  _pButtons[0]->MoveTo(_X + 270, _Y + 24);
  _pButtons[1]->MoveTo(_X + 256, _Y + 24);
  _pButtons[2]->MoveTo(_X + 270, _Y + 4);
  _pButtons[3]->MoveTo(_X + 256, _Y + 4);
}

int CIWConvoySlot::Update(CVXEvent* event) {
  CConvoy* convoy = GetConvoy();
  if (convoy == nullptr || event == nullptr) return 0;
  Place();
  // The buttons are enabled afresh and then disabled by the current counts, so one that was
  // disabled comes back once ships are there.
  for (CVXBtn* b : _pButtons) b->Enable();
  const CVXCountry* owner = gov::Local();
  if (convoy->m_Escorts <= 0) iw::DisableButton(_pButtons[1]);
  if (convoy->m_Transports <= 0) iw::DisableButton(_pButtons[3]);
  // The pool holds fractions but ships are assigned whole: 0.9 is cut to 0 and disables the plus
  // button, 1.2 leaves it enabled.
  if (owner == nullptr || static_cast<int>(owner->m_Transports) < 1)
    iw::DisableButton(_pButtons[2]);
  if (owner == nullptr || static_cast<int>(owner->m_Escorts) < 1) iw::DisableButton(_pButtons[0]);
  int result = 0;
  for (int i = 0; i < 4 && result == 0; ++i) result = _pButtons[i]->Update(event);
  static const unsigned kEvents[4] = {_CVXEVT_ADD_ESCORTS_, _CVXEVT_REM_ESCORTS_,
                                      _CVXEVT_ADD_TRANSPORTS_, _CVXEVT_REM_TRANSPORTS_};
  for (int i = 0; i < 4; ++i)
    if (_pButtons[i]->IsPressed()) SendConvoy(kEvents[i], _Convoy, 1);
  // Only a click that no button took opens the info window; otherwise adding a ship would open it
  // too.
  if (result == 0 && IsClickType(event)) {
    const CPoint p = At(event);
    if (Within(p.x, p.y)) _pWindow->SetInfo(convoy);
  }
  return result;
}

int CIWConvoySlot::Draw(CVXDrawType) {
  const CConvoy* convoy = GetConvoy();
  CFont* font = iw::Font(iw::kFont14);
  if (convoy == nullptr || font == nullptr) return 0;
  const int x = _X, y = _Y;
  char text[256];
  font->PrintDrop(ConvoyRoute(text, sizeof text, *convoy), x, y, CVideo::pBackBuffer,
                  ConvoyRouteColour(*convoy, IsHighlighted()));
  Place();
  // Red marks a convoy that is needed but short of ships, such as 3 transports where 5 are
  // required. One that is not needed stays white however few it has. The escort figure takes the
  // same colour, although escorts play no part in the test.
  const uint16_t figures =
      !convoy->IsNotNeeded() && convoy->m_Transports < convoy->GetNeededTransports() ? gov::Red()
                                                                                     : iw::kWhite;
  _pTransport->DrawAt(x + 182, y + 4);
  _pButtons[3]->Draw(DRAW_NORMAL);
  _pButtons[2]->Draw(DRAW_NORMAL);
  font->PrintDrop(iw::Format(text, sizeof text, "%d", convoy->m_Transports), x + 236, y + 4,
                  CVideo::pBackBuffer, figures);
  _pEscort->DrawAt(x + 182, y + 24);
  _pButtons[1]->Draw(DRAW_NORMAL);
  _pButtons[0]->Draw(DRAW_NORMAL);
  font->PrintDrop(iw::Format(text, sizeof text, "%d", convoy->m_Escorts), x + 236, y + 24,
                  CVideo::pBackBuffer, figures);
  DrawConvoyGoods(*convoy, x, y + 16);
  return 0;
}

const char* CIWConvoySlot::GetInstantRollover(int, int) {
  const CConvoy* convoy = GetConvoy();
  // The rows share one text buffer, so the returned text lasts until the next row's tool tip is
  // asked for.
  return convoy ? ConvoyRollover(gSlotText, sizeof gSlotText, *convoy) : nullptr;
}

// ---- The window ----

CConvoyWindow::CConvoyWindow(CVXPlayer* player)
    : CSprite("gfx\\interface\\bg_convoys.bmp"), _pPlayer(player) {
  _pList = new CNewListBox(GetWidth() - 58, 300, LISTBOX_DEFAULT, 0);
  CFont* bold = iw::Font(iw::kFont14Bold);
  _pCreateResource = new CVXGenericButton(iw::Text("CONVOY_CREATE_RES"), bold, 0);
  _pCreateSupply = new CVXGenericButton(iw::Text("CONVOY_CREATE_SUP"), bold, 0);
  _pClose = new CVXGenericButton(iw::Text("CLOSE"), bold, 156);
  for (CVXBtn*& check : _pChecks) {
    check = new CVXBtn("gfx\\interface\\btn_kryssruta_small.bmp", 0, 0);
    check->SetRepeatNeedsHold(false);  // a check box stays down
  }
  // Needs _pList, so it must follow the creation of the list box.
  RefreshConvoyList();
  if (gpSettings != nullptr) {
    const SOptionsRecord& r = gpSettings->Record();
    // Box 0 is resource convoys, 1 maintenance and 2 supply convoys; Update writes the settings
    // back by the same numbers. Without settings the boxes keep their initial state.
    const int settings[3] = {r.autoResourceConvoys, r.autoConvoyMaintenance, r.autoSupplyConvoys};
    for (int i = 0; i < 3; ++i) {
      if (settings[i] != 0)
        _pChecks[i]->Down();
      else
        _pChecks[i]->Up();
    }
  }
  MoveTo(616, 96);
  PlaceElements();
}

CConvoyWindow::~CConvoyWindow() {
  // The children belong to this window and go with it; the player is merely referred to.
  delete _pInfo;
  delete _pCreation;
  delete _pList;
  delete _pCreateResource;
  delete _pCreateSupply;
  delete _pClose;
  for (CVXBtn* check : _pChecks) delete check;
}

void CConvoyWindow::PlaceElements() {
  const int x = GetX(), y = GetY();
  _pList->MoveTo(x + 32, y + 64);
  _pCreateResource->MoveTo(x + 96, y + 504);
  _pCreateSupply->MoveTo(x + 96, y + 528);
  for (int i = 0; i < 3; ++i) _pChecks[i]->MoveTo(x + 48, y + 416 + 24 * i);
  _pClose->MoveTo(x + 96, y + 570);
}

// Replaces the open info window, or just closes it when given null, and records the choice with
// the player.
void CConvoyWindow::SetInfo(CConvoy* convoy) {
  // Must come before the new window is made, because CConvoyInfoWindow reads the convoy's id from
  // the player in its constructor.
  if (_pPlayer != nullptr) _pPlayer->SetConvoy(convoy ? convoy->GetID() : NOID);
  delete _pInfo;
  _pInfo = nullptr;
  if (convoy != nullptr) {
    _pInfo = new CConvoyInfoWindow(_pPlayer);
    // With this window at y 96 the child lands at y 136, the position its fixed tool tip bounds
    // are written for.
    _pInfo->MoveTo(GetX(), GetY() + 40);
  }
}

// Rebuilds the rows in the order of the player's convoys and keeps the selection by convoy, not by
// position, since the old rows are replaced.
void CConvoyWindow::RefreshConvoyList() {
  auto* selected = dynamic_cast<CIWConvoySlot*>(_pList->GetSelection());
  // Taken before the rows are cleared and used afterwards only for comparison. A selected row
  // whose convoy has gone gives null, and nothing is selected again.
  const CConvoy* keep = selected ? selected->GetConvoy() : nullptr;
  _pList->ClearSelection();
  iw::ClearList(_pList);
  if (_pPlayer != nullptr)
    for (auto it = _pPlayer->m_Convoys.Head(); !it.IsNone(); it = it.Next())
      _pList->AddEntry(new CIWConvoySlot(it.Get(), this));
  _pList->ResetPos();
  if (keep != nullptr)
    for (auto it = _pList->Head(); !it.IsNone(); it = it.Next())
      if (static_cast<CIWConvoySlot*>(it.Get())->GetConvoy() == keep)
        _pList->SetSelection(it.Get());
}

// Compares row by row, so a changed order counts as much as a changed number: rows A, B against
// convoys B, A are out of date. A row whose convoy has gone resolves to null and fails the match.
// Without a player there is nothing to compare, and the list is left alone.
bool CConvoyWindow::ListIsCurrent() const {
  if (_pPlayer == nullptr) return true;
  if (_pList->GetSize() != _pPlayer->m_Convoys.GetSize()) return false;
  auto row = _pList->Head();
  for (auto it = _pPlayer->m_Convoys.Head(); !it.IsNone(); it = it.Next(), row = row.Next())
    if (row.IsNone() || static_cast<CIWConvoySlot*>(row.Get())->GetConvoy() != it.Get())
      return false;
  return true;
}

// True as soon as one land area other than the home area, with at least one province, has no
// supply convoy of the player ending in it. With a home area and two others, of which one is
// supplied, the answer is true because of the second.
bool CConvoyWindow::NeedsSupplyConvoy(CVXPlayer& player) {
  CVXOwnerArea* home = player.GetHomeArea();
  for (auto it = player.GetLandAreas().Head(); !it.IsNone(); it = it.Next()) {
    CVXOwnerArea* area = it.Get();
    if (area == home || area->GetProvinces().IsEmpty()) continue;
    if (!HasConvoy(area->GetEndingConvoys(), &player, true)) return true;
  }
  return false;
}

// Makes the same test for non-supply convoys, on GetConvoys instead of GetEndingConvoys, and then
// looks at the player's puppets.
bool CConvoyWindow::NeedsResourceConvoy(CVXPlayer& player) {
  CVXOwnerArea* home = player.GetHomeArea();
  for (auto it = player.GetLandAreas().Head(); !it.IsNone(); it = it.Next()) {
    CVXOwnerArea* area = it.Get();
    if (area == home || area->GetProvinces().IsEmpty()) continue;
    if (!HasConvoy(area->GetConvoys(), &player, false)) return true;
  }
  for (int id = 0; id < COUNTRY_COUNT; ++id) {
    CVXCountry* puppet = CVXCountry::Get(id);
    if (puppet == nullptr || puppet->m_pDiplomacy == nullptr ||
        puppet->m_pDiplomacy->m_Master != player.GetCountryID())
      continue;
    CVXOwnerArea* puppetHome = puppet->GetHomeArea();
    // For a puppet, any convoy listed at its home area is enough, whoever owns it and whatever its
    // kind, unlike the test above.
    if (puppetHome == nullptr || !puppetHome->GetConvoys().IsEmpty()) continue;
    bool touches = false;
    for (auto n = puppetHome->GetNeighbors().Head(); !n.IsNone(); n = n.Next())
      if (n.Get()->area && n.Get()->area->GetOwner() == &player) touches = true;
    // A puppet whose home area borders land of the player needs no convoy; one without such a
    // border does.
    if (!touches) return true;
  }
  return false;
}

int CConvoyWindow::Update(CVXEvent* event) {
  if (event == nullptr) return 0;
  PlaceElements();
  // Done before the list sees the event, so rows are not replaced while one of them is handling
  // it.
  if (!ListIsCurrent()) RefreshConvoyList();
  int result = 0;
  if (_pInfo != nullptr) {
    if (_pInfo->Update(event) == 1) {
      delete _pInfo;
      _pInfo = nullptr;
      // The closing click counts as used. Left at 0, the same click could go on to a row, a button
      // or the test that closes this whole window.
      result = 3;
    }
  }
  // The creation window gets events only while no info window is open; its answers 1 and 2 both
  // close it, and any other is passed on as the result.
  if (result == 0 && _pInfo == nullptr && _pCreation != nullptr) {
    const int answer = _pCreation->Update(event);
    if (answer == 1 || answer == 2) {
      delete _pCreation;
      _pCreation = nullptr;
      result = 3;
    } else {
      result = answer;
    }
  }
  // A request to show a convoy waits while a child window is open, and is cleared once its window
  // has been made so that it opens once.
  if (_pInfo == nullptr && _pCreation == nullptr && _pPlayer != nullptr &&
      _pPlayer->GetConvoyToShow() != NOID) {
    if (auto* convoy = dynamic_cast<CConvoy*>(
            CVXDynamicObject::GetObjectFromID(_pPlayer->GetConvoyToShow()))) {
      SetInfo(convoy);
      _pPlayer->SetConvoyToShow(NOID);
    }
  }
  if (result == 0) result = _pList->Update(event);
  _pCreateResource->Enable();
  _pCreateSupply->Enable();
  // The need is worked out again on each event, so a button is disabled once the last uncovered
  // area has its convoy.
  if (_pPlayer == nullptr || !NeedsSupplyConvoy(*_pPlayer)) iw::DisableButton(_pCreateSupply);
  if (_pPlayer == nullptr || !NeedsResourceConvoy(*_pPlayer)) iw::DisableButton(_pCreateResource);
  if (result == 0) {
    result = _pCreateSupply->Update(event);
    if (_pCreateSupply->IsClicked()) {
      // An earlier creation window is dropped first, so there is one at most and the new one
      // starts at its first step.
      delete _pCreation;
      _pCreation = new CConvoyCreationWindow(CONVOY_SUPPLY);
    }
  }
  if (result == 0) {
    result = _pCreateResource->Update(event);
    if (_pCreateResource->IsClicked()) {
      delete _pCreation;
      _pCreation = new CConvoyCreationWindow(CONVOY_RESOURCE);
    }
  }
  if (result == 0) {
    // Reached only if nothing above took the event, so a click outside closes this window but not
    // when a child or a button has used it.
    if (IsClickType(event) && !Within(At(event).x, At(event).y)) return 1;
    result = _pClose->Update(event);
    if (_pClose->IsClicked()) return 1;
  }
  if (_pPlayer == nullptr || !_pPlayer->IsPrimaryLocal())
    for (CVXBtn* check : _pChecks) iw::DisableButton(check);
  // Resource convoys, supply convoys, maintenance.
  static const int kOrder[3] = {0, 2, 1};
  // The result is tested at the top of the loop, so the box that took the click still stores its
  // state below before the loop ends.
  for (int i : kOrder) {
    if (result != 0) break;
    result = _pChecks[i]->Update(event);
    if (gpSettings == nullptr) continue;
    SOptionsRecord& r = gpSettings->Record();
    // The reference picks the settings field for this box, and the assignment below writes
    // straight into the settings record. It runs for each box reached, clicked or not, so the
    // record follows the boxes.
    int32_t& setting = i == 0   ? r.autoResourceConvoys
                       : i == 1 ? r.autoConvoyMaintenance
                                : r.autoSupplyConvoys;
    setting = _pChecks[i]->isDown() ? 1 : 0;
  }
  if (result == 0 && event->GetType() == _CVXEVT_MOUSELBUP_ && Within(At(event).x, At(event).y))
    return 3;
  return result;
}

int CConvoyWindow::Draw(CVXDrawType type) {
  CSprite::Draw(type);
  PlaceElements();
  const int x = GetX(), y = GetY(), w = GetWidth();
  int active = 0, all = 0;
  float transports = 0.0f, escorts = 0.0f;
  if (_pPlayer != nullptr) {
    // The loop header counts all convoys while the body counts the active ones: five convoys with
    // two idle give 3 and 5 for the heading.
    for (auto it = _pPlayer->m_Convoys.Head(); !it.IsNone(); it = it.Next(), ++all)
      if (it.Get()->IsActive()) ++active;
    transports = _pPlayer->m_Transports;
    escorts = _pPlayer->m_Escorts;
  }
  char text[256];
  if (CFont* big = iw::Font("gfx\\fonts\\eurostilecond20bold.bmp"))
    big->PrintDropCenter(iw::Format(text, sizeof text, iw::Text("CONVOYINFO1"), active, all),
                         x + w / 2, y + 24, CVideo::pBackBuffer, iw::kWhite);
  if (CFont* font = iw::Font(iw::kFont14))
    font->PrintDropCenter(iw::Format(text, sizeof text, iw::Text("CONVOYINFO2"),
                                     static_cast<int>(transports), static_cast<int>(escorts)),
                          x + w / 2, y + 40, CVideo::pBackBuffer, iw::kWhite);
  _pList->Draw(type);
  _pCreateResource->Draw(type);
  _pCreateSupply->Draw(type);
  static const char* const kLabels[3] = {"AUTORESCO", "AUTOMAICO", "AUTOSUPCO"};
  for (int i = 0; i < 3; ++i) {
    _pChecks[i]->Draw(type);
    iw::Print(iw::kFont14, iw::Text(kLabels[i]), x + 80, y + 416 + 24 * i, iw::kWhite);
  }
  // Children are drawn over the list and buttons, and Close after them, so it stays visible where
  // they overlap.
  if (_pInfo != nullptr) _pInfo->DrawAt(x, y + 40);
  if (_pCreation != nullptr) _pCreation->DrawAt(x + 16, y + 16);
  _pClose->Draw(type);
  return 0;
}

const char* CConvoyWindow::GetInstantRollover(int x, int y) {
  // The children lie on top, so they are asked first; even a null from them ends the search, and
  // nothing beneath them shows its tip.
  if (_pInfo != nullptr && _pInfo->Within(x, y)) return _pInfo->GetInstantRollover(x, y);
  if (_pCreation != nullptr && _pCreation->Within(x, y))
    return _pCreation->GetInstantRollover(x, y);
  if (_pList->Within(x, y)) return _pList->GetInstantRollover(x, y);
  // The create buttons have a tip only while disabled, to tell why they cannot be used.
  if (_pCreateResource->IsDisabled() && _pCreateResource->Within(x, y))
    return iw::Text("C_CR_DIS_IRO");
  if (_pCreateSupply->IsDisabled() && _pCreateSupply->Within(x, y)) return iw::Text("C_CS_DIS_IRO");
  // Screen positions again, matching the second heading line, drawn at y 136 when the window is at
  // y 96.
  if (_pPlayer != nullptr && y >= 137 && y <= 145) {
    const bool transports = x >= 716 && x <= 794, escorts = x >= 803 && x <= 866;
    if (transports || escorts) {
      int inConvoys = 0, building = 0;
      for (auto it = _pPlayer->m_Convoys.Head(); !it.IsNone(); it = it.Next())
        inConvoys += transports ? it.Get()->m_Transports : it.Get()->m_Escorts;
      for (auto it = _pPlayer->m_Developments.Head(); !it.IsNone(); it = it.Next())
        if (it.Get()->IsConvoyDev() &&
            static_cast<CConvoyDevelopment*>(it.Get())->m_Type ==
                (transports ? CONVOY_DEV_TRANSPORTS : CONVOY_DEV_ESCORTS))
          building += it.Get()->m_Size;
      // The first figure given is the total owned: a pool of 4.7 with convoys holding 3 and 2
      // gives 4 + 5 = 9, then 5 in convoys, then those being built, which are not part of the 9.
      const int pool = static_cast<int>(transports ? _pPlayer->m_Transports : _pPlayer->m_Escorts);
      return iw::Format(gWindowText, sizeof gWindowText, iw::Text("NUM_CONV"), pool + inConvoys,
                        inConvoys, building);
    }
  }
  return nullptr;
}

const char* CConvoyWindow::GetDelayedRollover(int x, int y) {
  // The info window has no delayed tips and answers null, which still keeps the list below it from
  // giving one.
  if (_pInfo != nullptr && _pInfo->Within(x, y)) return _pInfo->GetDelayedRollover(x, y);
  if (_pCreation != nullptr && _pCreation->Within(x, y))
    return _pCreation->GetDelayedRollover(x, y);
  if (_pList->Within(x, y)) return _pList->GetDelayedRollover(x, y);
  return nullptr;
}
