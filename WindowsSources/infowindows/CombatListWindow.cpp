// The combat list window and its rows: which combats are listed and in what order, what a row
// shows, its tool tips and the click that opens the battle window.
#include "infowindows/CombatListWindow.h"

#include <strings.h>

#include <cstdio>

#include "combat/Combat.h"
#include "combat/CombatEvent.h"
#include "combat/Combatant.h"
#include "country/Country.h"
#include "graphics/Btn.h"
#include "graphics/Palette.h"
#include "infowindows/WindowKit.h"
#include "map/Province.h"
#include "mapview/GameMap.h"
#include "mapview/GameMapBase.h"
#include "mapview/Player.h"
#include "military/Leader.h"
#include "military/UnitList.h"

namespace {

// The scan in ForListedCombats includes this id, so it is the highest province number looked at,
// not a count.
constexpr int kLastProvince = 2607;
// Tool tips are returned as pointers into these buffers, so a text holds only until the next tip
// of the same sort is formatted; both sides of every row share gSideText.
char gSideText[1024];
char gProgressText[256];

// A side without a leader country falls back to the controller of the combat's province. The
// result is null when the side has no combat either, and callers must test for that.
CVXCountry* SideCountry(CVXCombatant& side) {
  if (CVXCountry* leader = side.GetLeaderCountry()) return leader;
  CVXCombat* combat = side.GetCombat();
  return combat ? combat->GetProvince().GetController() : nullptr;
}

// The kind order: true when a combat of kind a goes before one of kind b under the order.
bool KindFirst(int order, int a, int b) {
  // The order is the index of the sort button pressed. Two combats of the favoured kind give false
  // both ways, so neither moves ahead of the other: under order 2, kinds 3 and 1 give true, but 3
  // and 3 give false.
  switch (order) {
    case 1: return a == 1 && b != 1;
    case 2: return a == 3 && b != 3;
    case 3: return a == 2 && b != 2;
    case 4: {
      // Three kinds share the last button and rank equally among themselves.
      auto bombing = [](int k) { return k == 4 || k == 5 || k == 6; };
      return bombing(a) && !bombing(b);
    }
    // Order 0 sorts by province name, which Rebuild handles before it would come here.
    default: return false;
  }
}

// This is the one place that decides which combats are listed. CountListed and Rebuild both go
// through it, and Update compares their results, so a filter added to just one of them would make
// the window rebuild on every update.
template <class Visit>
void ForListedCombats(Visit visit) {
  for (int id = 0; id <= kLastProvince; ++id) {
    CProvince* p = CProvince::GetProvince(id);
    if (p == nullptr || p->GetCombats() == nullptr) continue;
    for (auto it = p->GetCombats()->Head(); !it.IsNone(); it = it.Next())
      if (it.Get()->ShowForPlayer() && it.Get()->MaySelect()) visit(it.Get());
  }
}

// Turning a missing name into an empty string lets the result go straight to strcasecmp and to the
// print call.
const char* ProvinceName(const CVXCombat& combat) {
  const char* name = combat.GetProvince().GetName();
  return name ? name : "";
}

}  // namespace

// The value is the attacker's share from 0 to 1. At 0.65 the attacker's text shows 65; at 0.3 the
// defender's text shows 100 - 30 = 70. An even 0.5 counts as the attacker's.
const char* ProgressRollover(char* buffer, size_t size, float p) {
  if (p >= 0.5f)
    return iw::Format(buffer, size, iw::Text("BATTLE_APROGRESS"), static_cast<double>(p * 100.0f));
  return iw::Format(buffer, size, iw::Text("BATTLE_DPROGRESS"),
                    static_cast<double>(100.0f - p * 100.0f));
}

// ---- A side of a row ----

CIWCombatInfoSide::CIWCombatInfoSide(CVXCombatant& side)
    : _pOrg(new CSprite("gfx\\interface\\org_meter.bmp")),
      _pStrength(new CSprite("gfx\\interface\\mor_meter.bmp")),
      _pFlag(new CSprite) {
  // The lines below use _pLeader without a test, so this call has to leave a button there even
  // when the side has no leader. The destructor deletes it.
  CInformationWindow::InitLeaderButton(&_pLeader, side.GetLeader());
  _pLeader->SetScale(1);
  _pOrg->SetTotalFrames(26);
  _pStrength->SetTotalFrames(26);
  // The flag is picked once, when the row is built; without a country the sprite keeps no bitmap.
  if (CVXCountry* country = SideCountry(side)) {
    _pFlag->SetBitmap(CVXCountry::GetFlagName(country->GetCountryID()));
    _pFlag->SetTotalFrames(25);
    _pFlag->SetFrame(0);
    _pFlag->SetLocalPalette(CPalette::FindPalette("flag palette.bmp"));
  }
  // Parked far off the screen, the sprites cannot catch the mouse before the first Draw has placed
  // them.
  for (CSprite* s : {static_cast<CSprite*>(_pLeader), _pOrg, _pStrength, _pFlag})
    s->MoveTo(-1000, -1000);
}

CIWCombatInfoSide::~CIWCombatInfoSide() {
  delete _pLeader;
  delete _pOrg;
  delete _pStrength;
  delete _pFlag;
}

// The position is the row's top left corner. The attacker's parts run from the left edge and the
// defender's sit towards the right, and the unit list may be null for either side.
void CIWCombatInfoSide::Draw(CVXCombatant& side, CPoint at, bool attacker) {
  CVXUnitList* units = side.GetUnits();
  const int x = at.x, y = at.y;
  _pLeader->DrawAt(attacker ? x + 8 : x + 200, y + 4);
  // The strength meter shows the mean per unit, so the total is divided by the unit count: 3 units
  // with 240 in total give 80. The floor of 1 keeps an empty list from dividing by zero.
  // Organisation already comes as an average.
  float count = units ? static_cast<float>(units->GetSize()) : 1.0f;
  if (count < 1.0f) count = 1.0f;
  _pStrength->SetFrame(iw::MeterFrame((units ? units->GetTotalStrength() : 0.0f) / count));
  _pStrength->DrawAt(attacker ? x + 32 : x + 184, y + 4);
  _pOrg->SetFrame(iw::MeterFrame(units ? units->GetAverageOrganisation() : 0.0f));
  _pOrg->DrawAt(attacker ? x + 40 : x + 192, y + 4);
  _pFlag->DrawAt(attacker ? x + 48 : x + 152, y + 16);
  char size[16];
  std::snprintf(size, sizeof size, "%d", units ? units->GetTotalSize() : 0);
  if (attacker)
    iw::Print(iw::kFont14Bold, size, x + 48, y + 4, iw::kBlack);
  else
    iw::PrintRight(iw::kFont14Bold, size, x + 176, y + 4, iw::kBlack);
}

// The hit tests use the places where Draw last put the sprites. A part with nothing to tell, such
// as the button of a side without a leader, falls through to the next test, and null means that
// this side has no tip here.
const char* CIWCombatInfoSide::GetInstantRollover(CVXCombatant& side, int x, int y) {
  CVXLeader* leader = side.GetLeader();
  if (_pLeader->Within(x, y) && leader) return leader->GetInfo();
  if (_pFlag->Within(x, y) && leader && leader->GetCountry())
    return leader->GetCountry()->GetName();
  CVXUnitList* units = side.GetUnits();
  // The tip gives the summed strength, whereas the meter's frame stands for the mean per unit.
  if (_pStrength->Within(x, y))
    return iw::Format(gSideText, sizeof gSideText, "%s : %.0f", iw::Text("UIW_STRENGTH"),
                      static_cast<double>(units ? units->GetTotalStrength() : 0.0f));
  if (_pOrg->Within(x, y))
    return iw::Format(gSideText, sizeof gSideText, "%s : %.0f", iw::Text("UIW_ORG"),
                      static_cast<double>(units ? units->GetAverageOrganisation() : 0.0f));
  return nullptr;
}

// ---- The row ----

CIWCombatInfoSlot::CIWCombatInfoSlot(CVXCombat* combat)
    : _Combat(combat ? combat->GetID() : NOID),
      _pPlate(new CVXBtn(!combat                  ? "gfx\\interface\\plate_battle_bombing.bmp"
                         : combat->GetKind() == 3 ? "gfx\\interface\\plate_battle_air.bmp"
                         : combat->GetKind() == 2 ? "gfx\\interface\\plate_battle_naval.bmp"
                         : combat->GetKind() == 1 ? "gfx\\interface\\plate_battle.bmp"
                                                  : "gfx\\interface\\plate_battle_bombing.bmp",
                         0, 0)),
      _pAttacker(combat ? new CIWCombatInfoSide(*combat->GetAttacker()) : nullptr),
      _pDefender(combat ? new CIWCombatInfoSide(*combat->GetDefender()) : nullptr),
      _pEvent(new CSprite("gfx\\interface\\indicator_combatevent.bmp")) {
  // Off the screen until Draw finds a combat event.
  _pEvent->MoveTo(-1000, -1000);
}

CIWCombatInfoSlot::~CIWCombatInfoSlot() {
  delete _pPlate;
  delete _pAttacker;
  delete _pDefender;
  delete _pEvent;
}

// The row keeps an id instead of a pointer because a combat can end while its row is still listed.
// Each method therefore looks the combat up again and must cope with null.
CVXCombat* CIWCombatInfoSlot::GetCombat() const {
  if (_Combat == NOID) return nullptr;
  return dynamic_cast<CVXCombat*>(CVXDynamicObject::GetObjectFromID(_Combat));
}

int CIWCombatInfoSlot::Draw(CVXDrawType type) {
  CVXCombat* combat = GetCombat();
  // Testing _pAttacker covers _pDefender too, since the constructor makes both sides or neither.
  if (combat == nullptr || !combat->MaySelect() || _pAttacker == nullptr) return 0;
  const int x = GetX(), y = GetY();
  _pPlate->MoveTo(x, y);
  _pPlate->Draw(type);
  _pAttacker->Draw(*combat->GetAttacker(), CPoint{x, y}, true);
  _pDefender->Draw(*combat->GetDefender(), CPoint{x, y}, false);
  _Progress.ReDraw(combat->GetProgress());
  // The bar is centred on x + 112, the middle of the 224 wide row; a bar 100 wide would start at x
  // + 62.
  _Progress.DrawAt(x + 112 - _Progress.GetWidth() / 2, y + 36);
  iw::PrintCenter(iw::kFont14Bold, ProvinceName(*combat), x + 112, y + 4, iw::kBlack);
  if (combat->GetCombatEvent() != nullptr)
    _pEvent->DrawAt(x + 96, y + 8);
  else
    _pEvent->MoveTo(-1000, -1000);
  return 0;
}

const char* CIWCombatInfoSlot::GetInstantRollover(int x, int y) {
  CVXCombat* combat = GetCombat();
  if (combat == nullptr || !combat->MaySelect() || _pAttacker == nullptr) return nullptr;
  if (_Progress.WithinBox(x, y))
    return ProgressRollover(gProgressText, sizeof gProgressText, combat->GetProgress());
  if (const char* text = _pAttacker->GetInstantRollover(*combat->GetAttacker(), x, y)) return text;
  return _pDefender->GetInstantRollover(*combat->GetDefender(), x, y);
}

const char* CIWCombatInfoSlot::GetDelayedRollover(int x, int y) {
  CVXCombat* combat = GetCombat();
  if (combat == nullptr || _pAttacker == nullptr) return nullptr;
  if (const char* text = _pAttacker->GetDelayedRollover(*combat->GetAttacker(), x, y)) return text;
  return _pDefender->GetDelayedRollover(*combat->GetDefender(), x, y);
}

// The plate has to see the event before IsClicked is asked. A click on a row whose combat has
// ended or may not be selected has no further effect.
int CIWCombatInfoSlot::Update(CVXEvent* event) {
  const int result = _pPlate->Update(event);
  CVXCombat* combat = GetCombat();
  if (_pPlate->IsClicked() && combat && combat->MaySelect() && gpPlayer) {
    // The old selection is dropped first, then the battle is stored and the map centred on it; the
    // state switch comes last, when all of this is in place.
    gpPlayer->GetSelection()->DeSelectAll();
    gpPlayer->SetSelectedBattle(combat->GetID());
    const CPoint centre = CGameMapBase::GetCenterPoint(combat->GetProvinceID());
    CGameMapBase::SetFocus(centre.x, centre.y);
    CGameMap::InvalidateMap();
    gpPlayer->SwitchState(PS_BATTLE);
  }
  return result;
}

// ---- The window ----

CCombatListWindow::CCombatListWindow(CVXPlayer* player)
    : CInformationWindow(player), _pList(new CNewListBox(230, 510, LISTBOX_DEFAULT, 0)) {
  // The position in this array is the order value that KindFirst understands, and the tool tip
  // keys in GetInstantRollover follow the same sequence. Change all three together.
  const char* files[5] = {
      "gfx\\interface\\button_sort_alphabetic.bmp", "gfx\\interface\\button_sort_land.bmp",
      "gfx\\interface\\button_sort_air.bmp", "gfx\\interface\\button_sort_naval.bmp",
      "gfx\\interface\\button_sort_bomb.bmp"};
  for (int i = 0; i < 5; ++i) {
    _pOrderButtons[i] = new CVXBtn(files[i], 0, 0);
    _pOrderButtons[i]->SetWholeBox(true);
  }
}

CCombatListWindow::~CCombatListWindow() {
  for (CVXBtn* button : _pOrderButtons) delete button;
  delete _pList;
}

int CCombatListWindow::CountListed() {
  int count = 0;
  ForListedCombats([&](CVXCombat*) { ++count; });
  return count;
}

void CCombatListWindow::Rebuild() {
  iw::ClearList(_pList);
  // This is an insertion sort: each combat goes in front of the first row it precedes, else to the
  // end, so equals keep their finding order. Under order 3, kinds found as 1, 2, 3, 2 become 2, 1,
  // 3 and then 2, 2, 1, 3.
  ForListedCombats([&](CVXCombat* combat) {
    auto* row = new CIWCombatInfoSlot(combat);
    for (auto it = _pList->Head(); !it.IsNone(); it = it.Next()) {
      CVXCombat* other = static_cast<CIWCombatInfoSlot*>(it.Get())->GetCombat();
      if (other == nullptr) continue;
      const bool before = _Order == 0 ? strcasecmp(ProvinceName(*combat), ProvinceName(*other)) < 0
                                      : KindFirst(_Order, combat->GetKind(), other->GetKind());
      if (before) {
        _pList->InsertBefore(row, it);
        // This leaves only the lambda for the current combat; the walk over the provinces goes on.
        return;
      }
    }
    _pList->AddTail(row);
  });
  _pList->ResetPos();
}

int CCombatListWindow::Update(CVXEvent* event) {
  int result = 0;
  bool rebuild = false;
  // The loop stops at the first button that reports the event as handled.
  for (int i = 0; i < 5 && result == 0; ++i) {
    result = _pOrderButtons[i]->Update(event);
    if (_pOrderButtons[i]->IsClicked()) {
      _Order = i;
      rebuild = true;
    }
  }
  // The size comparison below misses one combat ending as another begins, because 8 rows still
  // match 8 combats. A row that no longer finds its combat gives that case away.
  for (auto it = _pList->Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->GetEntryType() == CIWCombatInfoSlot::kEntryType &&
        static_cast<CIWCombatInfoSlot*>(it.Get())->GetCombat() == nullptr)
      rebuild = true;
  // Rebuilding comes before the list sees the event, so the event reaches the new rows and no
  // pointer into the old ones is in use.
  if (rebuild || CountListed() != _pList->GetSize()) Rebuild();
  if (result == 0) result = _pList->Update(event);
  if (result == 0) result = CInformationWindow::Update(event);
  return result;
}

int CCombatListWindow::Draw(CVXDrawType type) {
  CInformationWindow::Draw(type);
  _pListHeader->DrawAt(0, 96);
  // The five buttons stand 24 apart, at 128 to 224.
  for (int i = 0; i < 5; ++i) _pOrderButtons[i]->DrawAt(128 + 24 * i, 96);
  _pList->MoveTo(8, 128);
  _pList->Draw(type);
  iw::Print(iw::kFont14, iw::Text("COMBATLIST"), 16, 104, iw::kWhite);
  return 0;
}

const char* CCombatListWindow::GetInstantRollover(int x, int y) {
  static const char* kKeys[5] = {"CIWFILTER_ALL", "CIWFILTER_LAND", "CIWFILTER_AIR",
                                 "CIWFILTER_NAVAL", "CIWFILTER_BOMBARDMENT"};
  for (int i = 0; i < 5; ++i)
    if (_pOrderButtons[i]->Within(x, y)) return iw::Text(kKeys[i]);
  if (_pList->Within(x, y)) return _pList->GetInstantRollover(x, y);
  return nullptr;
}

const char* CCombatListWindow::GetDelayedRollover(int x, int y) {
  return _pList->Within(x, y) ? _pList->GetDelayedRollover(x, y) : nullptr;
}
