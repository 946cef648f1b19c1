// The timed-attack window.
#include "messages/TimeMenu.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "country/Country.h"
#include "graphics/Btn.h"
#include "graphics/GenericButton.h"
#include "graphics/Input.h"
#include "graphics/Interface.h"
#include "graphics/MenuBtn.h"
#include "graphics/NewRadioButton.h"
#include "graphics/Sound.h"
#include "graphics/Sprite.h"
#include "graphics/Video.h"
#include "graphics/font.h"
#include "map/Path.h"
#include "map/Province.h"
#include "mapview/Player.h"
#include "messages/MessageFonts.h"
#include "military/Mission.h"
#include "military/Unit.h"
#include "military/UnitServer.h"
#include "script/NewText.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Global.h"

using namespace MessageFonts;

// Lets the player order the selected units towards one province, with a start date where the
// mission takes one. The constructor works out which missions fit the selection and builds a radio
// button for each. Draw paints the window into its own image, and Update offers each event to OK,
// the arrival box, Cancel, the missions and the date buttons in that order. The selection is read
// afresh on each call, so units may vanish while the window stands. _LastDate is static and
// shared: Update keeps it from falling before the game's date, Draw shows it and Go hands it to
// the missions.
CDate CTimeMenu::_LastDate{};
CTimeMenu* CTimeMenu::_pOpen = nullptr;

namespace {

constexpr const char* kRadio = "gfx\\settings\\btn_radio.bmp";
constexpr const char* k20Bold = "gfx\\fonts\\eurostilecond20bold.bmp";
// The most selected units one window handles; Selection asks for no more ids than this.
constexpr int kMaxUnits = 256;
constexpr int kMissionAttack = 1;
constexpr int kMissionRebase = 2;
constexpr int kMissionRedeploy = 3;
constexpr int kLastMission = 29;
// Tops of the plus and minus buttons, indexed by DateButton. Draw prints the matching text 6 lower
// (147, 173 and 199), so the two sets of numbers must move together.
constexpr int kDateRows[CTimeMenu::DATE_BUTTONS] = {141, 167, 193};
constexpr int kSoundLand = 28, kSoundAir = 26, kSoundNaval = 30;

char HotKey(int mission) {
  switch (mission) {
    case 1: return 'm';
    case 3: return 's';
    case 4: return 'a';
    case 5: return 'd';
    case 6: return 'r';
    case 7: return 'p';
    default: return 0;
  }
}

int PlayerCountry() { return LocalPlayerCountry(); }

// Two things must hold: the player's country allows the redeployment, and CVXReDepPath finds a way
// from the unit's province to the target. A missing country or province at either end means no.
bool CanRedeploy(CVXUnit* unit, int target) {
  const CVXCountry* player = CVXCountry::Get(PlayerCountry());
  if (player == nullptr || !player->CanRedeployTo(unit, target)) return false;
  CProvince* from = unit->GetProvince();
  CProvince* to = CProvince::GetProvince(target);
  if (from == nullptr || to == nullptr) return false;
  CVXReDepPath path;
  return path.Find(unit, *from, *to);
}

CDate Today() { return CVXGame::GetCurrentDate(); }

// Compares whole hours only, so two dates within the same hour are not earlier than one another.
bool Earlier(const CDate& a, const CDate& b) { return a.GetHours() < b.GetHours(); }

}  // namespace

void CTimeMenu::Open(int province) {
  if (_pOpen == nullptr) _pOpen = new CTimeMenu(province);
}

// The destructor clears _pOpen itself, so the same reset happens when the window is deleted after
// Update returned UPDATE_DELETE_ME. With nothing open this deletes null, which does nothing.
void CTimeMenu::Close() { delete _pOpen; }

std::vector<CVXUnit*> CTimeMenu::Selection() {
  CVXID ids[kMaxUnits];
  // The clamp keeps the loop inside ids whatever count comes back. Ids that no longer lead to a
  // unit fail the cast below and are dropped, so the result can be shorter than count.
  const int count = std::clamp(LocalSelectedUnits(ids, kMaxUnits), 0, kMaxUnits);
  std::vector<CVXUnit*> units;
  for (int i = 0; i < count; ++i)
    if (auto* unit = dynamic_cast<CVXUnit*>(
            CVXDynamicObject::GetObjectFromID(static_cast<const DynamicID&>(ids[i]))))
      units.push_back(unit);
  return units;
}

CTimeMenu::CTimeMenu(int province)
    : _Province(province),
      _pOK(new CVXGenericButton(TextStrings.GetString("OK"), FontOf(k14Bold), 64)),
      _pCancel(new CVXGenericButton(TextStrings.GetString("CANCEL"), FontOf(k14Bold), 64)),
      _pMissions(new CNewRadioButton),
      _pArrival(new CVXBtn("gfx\\interface\\btn_kryssruta_small.bmp", 0, 0)),
      _pBackground(new CSprite("gfx\\interface\\attackplatta.bmp")),
      _pDay(new CSprite("gfx\\interface\\day.bmp")),
      _pNight(new CSprite("gfx\\interface\\night.bmp")) {
  CWindow::Init(nullptr, CPoint{kWidth, kHeight}, 16);
  _pOK->SetHotKey(13);
  _pCancel->SetHotKey(14);
  _pArrival->SetWholeBox(true);
  for (int i = 0; i < DATE_BUTTONS; ++i) {
    _pPlus[i] = new CVXBtn("gfx\\interface\\button area\\btn_plus.bmp", 0, 0);
    _pMinus[i] = new CVXBtn("gfx\\interface\\button area\\btn_minus.bmp", 0, 0);
  }
  // All parts draw into the window's own image, which is why Draw places them relative to 0,0 and
  // not to the screen.
  for (CSprite* sprite : {static_cast<CSprite*>(_pOK), static_cast<CSprite*>(_pCancel),
                          static_cast<CSprite*>(_pArrival), _pBackground, _pDay, _pNight})
    sprite->SetDestinationImage(_pImage);
  for (int i = 0; i < DATE_BUTTONS; ++i) {
    _pPlus[i]->SetDestinationImage(_pImage);
    _pMinus[i]->SetDestinationImage(_pImage);
  }
  _pMissions->SetDestinationImage(_pImage);
  // Year 0 marks a date not yet set, as after ClearLastDate. Otherwise the date of the previous
  // window is kept.
  if (_LastDate.year == 0) _LastDate = Today();
  const std::vector<CVXUnit*> units = Selection();
  // One unit that cannot redeploy takes mission 3 away from the whole selection, and one rocket
  // takes away mission 2.
  bool allRedeploy = true, rockets = false;
  for (CVXUnit* unit : units) {
    if (!CanRedeploy(unit, province)) allRedeploy = false;
    if (unit->isAirUnit() && unit->IsRocket()) rockets = true;
  }
  // The first selected unit alone is asked whether a mission type fits; the flags above add what
  // concerns the others.
  for (int mission = 1; mission <= kLastMission && !units.empty(); ++mission) {
    if (!CMission::IsMissionForUnitType(*units.front(), VLTMissionType(mission), province))
      continue;
    if ((mission == kMissionRedeploy && !allRedeploy) || (mission == kMissionRebase && rockets))
      continue;
    _Offered.push_back(mission);
  }
  // The extra button for mission 0 appears when at least one selected unit has a mission and
  // already stands in the target province.
  const bool mayClear = std::any_of(units.begin(), units.end(), [&](const CVXUnit* unit) {
    return unit->GetMission().type != MISSION_NONE && unit->GetLocation() == province;
  });
  int row = 0;
  for (int mission : _Offered) {
    CVXMenuBtn* button = _pMissions->AddEntry(kRadio, mission, false);
    button->SetHotKey(HotKey(mission));
    button->SetGroupOffset(0, 16 * row++);
  }
  if (mayClear) _pMissions->AddEntry(kRadio, 0, false)->SetGroupOffset(0, 16 * row);
  // _Buttons must follow the order in which the radio entries were added, because Draw prints the
  // mission names by row number beside them.
  _Buttons.clear();
  for (int mission : _Offered) _Buttons.push_back(mission);
  if (mayClear) _Buttons.push_back(0);
  if (!_Offered.empty())
    _pMissions->SetSelected(_Offered.front());
  else
    _pMissions->SetSelected(0);
  const CPoint mouse = CInput::GetMousePosition();
  // Centres the window on the mouse but never above the top bar: with the mouse at y 100 the top
  // would be 100 - 124 = -24, so it becomes 68.
  MoveTo(mouse.x - kWidth / 2, std::max(kTopBar, mouse.y - kHeight / 2));
  PlaceButtons(_X, _Y);
  if (gpInterface) gpInterface->AddWindow(this);
}

CTimeMenu::~CTimeMenu() {
  if (gpInterface) gpInterface->RemoveWindow(this);
  if (_pOpen == this) _pOpen = nullptr;
  delete _pOK;
  delete _pCancel;
  delete _pMissions;
  delete _pArrival;
  delete _pBackground;
  delete _pDay;
  delete _pNight;
  for (int i = 0; i < DATE_BUTTONS; ++i) {
    delete _pPlus[i];
    delete _pMinus[i];
  }
}

int CTimeMenu::GetChosenMission() const { return _pMissions->GetSelected(); }

// With no unit selected this is true, as all_of is for an empty range; Update closes the window
// before it asks.
bool CTimeMenu::AllAdjacent() const {
  const std::vector<CVXUnit*> units = Selection();
  return std::all_of(units.begin(), units.end(), [&](const CVXUnit* unit) {
    const CProvince* p = unit->GetProvince();
    return p != nullptr && p->IsAdjacent(_Province);
  });
}

// The unit of the result depends on the chosen mission, so callers must add it accordingly: Draw
// adds it as days for a redeployment, Go as hours for an attack.
int CTimeMenu::GetWorstCost() const {
  int worst = 0;
  const CVXCountry* player = CVXCountry::Get(PlayerCountry());
  for (CVXUnit* unit : Selection()) {
    int cost = 0;
    if (GetChosenMission() == kMissionRedeploy) {
      cost = player ? player->CalcRedepDays(unit, _Province) : 0;
    } else {
      if (unit->IsGarrison()) continue;
      // The unit server lives as long as a game; without one no time can be told.
      CVXUnitServer* server = gGlobal.m_pUnitServer;
      cost = server ? server->GetEstimatedMovementTime(unit, unit->GetLocation(), _Province) : 0;
    }
    worst = std::max(worst, cost);
  }
  return worst;
}

// Takes the window's origin: 0,0 while drawing into the image, _X,_Y while the mouse is tested.
void CTimeMenu::PlaceButtons(int dx, int dy) {
  _pArrival->MoveTo(dx + 8, dy + 93);
  _pOK->MoveTo(dx + 104, dy + 220);
  _pCancel->MoveTo(dx + 18, dy + 220);
  for (int i = 0; i < DATE_BUTTONS; ++i) {
    _pPlus[i]->MoveTo(dx + 122, dy + kDateRows[i]);
    _pMinus[i]->MoveTo(dx + 10, dy + kDateRows[i]);
  }
  _pMissions->MoveToAll(dx + 8, dy + 8);
}

void CTimeMenu::EnableDateButtons(bool enable) {
  for (int i = 0; i < DATE_BUTTONS; ++i)
    for (CVXBtn* button : {_pPlus[i], _pMinus[i]}) {
      if (enable) {
        button->Enable();
      } else {
        // The button is let up before it is disabled, because Update reads IsPressed afterwards to
        // step the date and a button left down would go on counting.
        button->Up();
        button->Disable();
      }
    }
}

int CTimeMenu::Draw(CVXDrawType type) {
  Redraw();
  _pBackground->DrawAt(0, 0);
  const CProvince* target = CProvince::GetProvince(_Province);
  (target != nullptr && target->IsNight(_LastDate) ? _pNight : _pDay)->DrawAt(148, 142);
  std::string name = target && target->GetName() ? target->GetName() : "";
  for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
  const uint16_t white = White(), black = CVideo::TrueToHigh(0, 0, 0);
  CFont* big = FontOf(k20Bold);
  // A name of 131 or wider in the big font is printed in the small one, 3 lower. The small font
  // also serves when the big one is missing.
  if (big != nullptr && big->Length(name.c_str()) < 131)
    big->PrintDropCenter(name.c_str(), 78, 115, _pImage, white);
  else if (CFont* small = FontOf(k14))
    small->PrintDropCenter(name.c_str(), 78, 118, _pImage, white);
  PlaceButtons(0, 0);
  const int mission = GetChosenMission();
  // For a redeployment the date shown is the arrival. It is counted from today at each drawing, so
  // the days do not add up from one drawing to the next.
  if (mission == kMissionRedeploy) {
    _LastDate = Today();
    _LastDate.AddDays(GetWorstCost());
  }
  CFont* bold = FontOf(k14Bold);
  if (mission == kMissionAttack && AllAdjacent()) {
    _pArrival->Draw(type);
    if (bold) bold->Print(TextStrings.GetString("SYNC_ARRIVAL"), 32, 95, _pImage, black);
  }
  _pOK->Draw(type);
  _pCancel->Draw(type);
  for (int i = 0; i < DATE_BUTTONS; ++i) {
    _pPlus[i]->Draw(type);
    _pMinus[i]->Draw(type);
  }
  if (bold != nullptr) {
    char line[96];
    // Hours below 10 get a leading zero: 7 gives 07:00, 15 gives 15:00.
    std::snprintf(line, sizeof line, _LastDate.hour < 10 ? "0%d:00" : "%d:00", int(_LastDate.hour));
    bold->PrintDropCenter(line, 78, 147, _pImage, white);
    // Days are stored from 0, so the first of the month is 0 and is shown as 1.
    std::snprintf(line, sizeof line, "%d", int(_LastDate.day) + 1);
    bold->PrintDropCenter(line, 78, 173, _pImage, white);
    std::snprintf(line, sizeof line, "%s %d", _LastDate.GetMonthName(), int(_LastDate.year));
    bold->PrintDropCenter(line, 78, 199, _pImage, white);
    for (size_t row = 0; row < _Buttons.size(); ++row)
      bold->Print(CMission::GetMissionName(VLTMissionType(_Buttons[row])), 8 + 24,
                  8 + 16 * int(row) + 3, _pImage, black);
  }
  _pMissions->Draw(type);
  const int result = CWindow::Draw(type);
  // The buttons go back to their screen positions, where the mouse is tested.
  PlaceButtons(_X, _Y);
  return result;
}

int CTimeMenu::Update(CVXEvent* event) {
  if (Selection().empty()) return UPDATE_DELETE_ME;
  if (_Y < kTopBar) MoveTo(_X, kTopBar);
  PlaceButtons(_X, _Y);
  const int ok = _pOK->Update(event);
  if (ok != 0 && (_pOK->IsPressed() || _pOK->IsClicked())) {
    Go();
    return UPDATE_DELETE_ME;
  }
  const bool adjacent = AllAdjacent();
  // Units can move while the window is open. Once one is no longer next to the target, the
  // synchronised arrival is dropped and its box let up.
  if (!adjacent && _Synchronised) {
    _Synchronised = false;
    _pArrival->Up();
  }
  const int mission = GetChosenMission();
  if (ok == 0) {
    int taken = 0;
    if (mission == kMissionAttack && adjacent) {
      taken = _pArrival->Update(event);
      if (taken != 0 && _pArrival->IsClicked()) {
        // The box is a toggle: it stays down until clicked again.
        _Synchronised = !_Synchronised;
        if (_Synchronised)
          _pArrival->Down();
        else
          _pArrival->Up();
      }
    }
    if (taken == 0 && _pCancel->Update(event) != 0 &&
        (_pCancel->IsPressed() || _pCancel->IsClicked()))
      return UPDATE_DELETE_ME;
  }
  if (const int result = _pMissions->Update(event)) return result;
  // A redeployment and a synchronised attack both start now, so the date is held at today and its
  // buttons are disabled.
  const bool fixed = GetChosenMission() == kMissionRedeploy ||
                     (_Synchronised && GetChosenMission() == kMissionAttack);
  EnableDateButtons(!fixed);
  if (fixed) _LastDate = Today();
  int result = 0;
  for (int i = 0; i < DATE_BUTTONS && result == 0; ++i) {
    result = _pPlus[i]->Update(event);
    if (result == 0) result = _pMinus[i]->Update(event);
  }
  for (int i = 0; i < DATE_BUTTONS; ++i) {
    // The step follows the pressed state and not what Update returned; plus and minus down
    // together cancel out.
    const int step = (_pPlus[i]->IsPressed() ? 1 : 0) - (_pMinus[i]->IsPressed() ? 1 : 0);
    if (step == 0) continue;
    if (i == HOUR) _LastDate.AddHours(step);
    if (i == DAY) _LastDate.AddDays(step);
    if (i == MONTH) _LastDate.AddMonths(step);
  }
  // A start in the past is raised to now. This catches both a minus step too far and a kept date
  // that the game clock has overtaken.
  if (Earlier(_LastDate, Today())) _LastDate = Today();
  return result != 0 ? result : CWindow::Update(event);
}

void CTimeMenu::Go() {
  const int mission = GetChosenMission();
  const bool synchronised = _Synchronised && mission == kMissionAttack;
  CDate arrival{};
  // All units get the arrival of the slowest: with 10 and 16 hours to go, both are to arrive 16
  // hours after the start.
  if (synchronised) {
    arrival = _LastDate;
    arrival.AddHours(GetWorstCost());
  }
  const std::vector<CVXUnit*> units = Selection();
  for (CVXUnit* unit : units) {
    // Mission 0 assigns type 1 with the unit's own location as the target, not the window's
    // province.
    if (mission == 0) {
      CMission::AssignMission(*unit, VLTMissionType(kMissionAttack), unit->GetLocation(), 1.0f,
                              true, true, _LastDate, CDate{}, true);
    } else if (mission == kMissionRedeploy) {
      if (CVXCountry* player = CVXCountry::Get(PlayerCountry()))
        player->RedeployUnit(unit, _Province);
    } else if (!unit->isRetreating) {
      CMission::AssignMission(*unit, VLTMissionType(mission), _Province, 1.0f, true, true,
                              _LastDate, CDate{}, true);
      // A single unit has nothing to synchronise with, so the dates are posted only for two or
      // more.
      if (synchronised && units.size() > 1) {
        auto* event = new CVXUnitMoveDateEvent(_CVXEVT_UNITMOVEDATE_, unit->GetID());
        event->GetBlock()->date1 = _LastDate;
        event->GetBlock()->date2 = arrival;
        PostGlobalEvent(event);
      }
    }
  }
  // Must come before front(), which is undefined on an empty vector.
  if (units.empty()) return;
  const CVXUnit* first = units.front();
  PlayInterfaceSound(first->isLandUnit()  ? kSoundLand
                     : first->isAirUnit() ? kSoundAir
                                          : kSoundNaval);
}
