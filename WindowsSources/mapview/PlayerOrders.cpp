// The player's selection rules, its orders by right click on the map, its keys with the unit
// groups, and the two actions it asks to confirm.
#include <cstdio>
#include <cstring>
#include <set>

#include "core/Identity.h"
#include "core/TextFormat.h"
#include "graphics/ConfirmDialog.h"
#include "graphics/DisplayList.h"
#include "graphics/Input.h"
#include "graphics/Interface.h"
#include "graphics/MessageBox.h"
#include "graphics/Palette.h"
#include "graphics/Sound.h"
#include "graphics/Sprite.h"
#include "graphics/Video.h"
#include "infowindows/InformationWindow.h"
#include "infowindows/UnitWindow.h"
#include "map/MapTypes.h"
#include "map/Province.h"
#include "mapview/Chat.h"
#include "mapview/FogOfWar.h"
#include "mapview/GameMap.h"
#include "mapview/MiniMap.h"
#include "mapview/PauseHandler.h"
#include "mapview/Player.h"
#include "mapview/SpriteWorld.h"
#include "mapview/UnitFigure.h"
#include "mapview/UnitQueries.h"
#include "messages/HistoryLog.h"
#include "messages/InGameMenu.h"
#include "messages/ScenarioBoxes.h"
#include "messages/TimeMenu.h"
#include "military/AirUnit.h"
#include "military/Division.h"
#include "military/LandUnit.h"
#include "military/Mission.h"
#include "military/NavalUnit.h"
#include "military/Port.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "script/NewText.h"
#include "session/Cheats.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/ScenarioInformation.h"
#include "session/StartUp.h"
#include "session/event.h"

namespace {

// These ids go to gpSound->Play unchanged. RightClickOrder picks between the land and the naval
// order sound by the first selected unit.
constexpr int kRefusalSound = 21;
constexpr int kGroupStoredSound = 24;
constexpr int kGroupRecalledSound = 25;
constexpr int kLandOrderSound = 28;
constexpr int kNavalOrderSound = 30;
constexpr int kMessageSeconds = 666;
// Highest province number an air order accepts. The branch for several air units writes the same
// bound as "province < 2608", so the two must change together.
constexpr int kLastProvince = 2607;

// Without a sound object the call does nothing, so callers need no check of their own.
void Sound(int id) {
  if (gpSound) gpSound->Play(id);
}

bool Shift() { return CInput::_isShift != 0; }
bool Control() { return CInput::_isControl != 0; }

// The cast is unchecked, so the event must be an input event. HandleUnitShortcuts tests the event
// type before it calls this.
CPoint EventPoint(CVXEvent* event) {
  const auto* block = static_cast<CVXInputEvent*>(event)->GetBlock();
  return CPoint{block->x, block->y};
}

// An unknown province number gives false, so false does not prove that the province is land.
bool IsWaterProvince(int id) {
  const CProvince* province = CProvince::GetProvince(id);
  return province != nullptr && province->IsWater();
}

// True for a land province with at least one usable neighbour that is water. Unknown numbers and
// water provinces give false.
bool IsCoastal(int id) {
  const CProvince* province = CProvince::GetProvince(id);
  if (province == nullptr || province->IsWater()) return false;
  for (int i = 0; i < province->GetUsableNeighborCount(); ++i)
    if (IsWaterProvince(province->GetNeighborRecord(i).neighbor)) return true;
  return false;
}

bool WithinRange(CVXUnit* unit, int target, VLTMissionType mission) {
  return CMission::WithinRange(*unit, target, mission);
}

bool Possible(CVXUnit* unit, VLTMissionType type, int target) {
  return CMission::IsMissionForUnitType(*unit, type, target);
}

// A refused order: no order leaves when the unit is not the player's to command.
bool Commandable(const CVXPlayer& player, CVXUnitList& units) {
  // One unit that fails CanSelectUnit refuses the order for the whole list. An empty list passes,
  // which is why HandleUnitShortcuts turns an empty selection away first.
  for (auto it = units.Head(); !it.IsNone(); it = it.Next())
    if (!player.CanSelectUnit(it.Get())) return false;
  return true;
}

}  // namespace

namespace {

// The short animation where an order was given; the draw list deletes it when it has played.
class COrderFeedback : public CSpriteWorld {
 public:
  // Each animation enters itself in the set and leaves it in its destructor, whoever deletes it.
  // The set therefore holds just the animations that still exist.
  explicit COrderFeedback(const char* file) : CSpriteWorld(file) { Live().insert(this); }
  ~COrderFeedback() override { Live().erase(this); }
  static std::set<COrderFeedback*>& Live() {
    static std::set<COrderFeedback*> live;
    return live;
  }
};

}  // namespace

// Deletes the order animations that have not finished playing. Each is taken off the draw list
// before its deletion, so the list keeps no pointer to a dead sprite.
void DeleteOrderFeedback() {
  // The destructor erases the entry from the set, which would invalidate an iterator held over the
  // delete. The loop therefore takes begin() afresh each time and ends when the set is empty.
  while (!COrderFeedback::Live().empty()) {
    COrderFeedback* feedback = *COrderFeedback::Live().begin();
    if (gpDisplayList) gpDisplayList->RemoveThis(feedback);
    delete feedback;
  }
}

// ---- Selection ----

bool CVXPlayer::CanSelectUnit(CVXUnit* unit) const {
  if (unit == nullptr) return false;
  // An army aboard an air unit with a base is not selected. Only the carrier is read: the
  // unit's whole facts would fix its home province on the machine that asks first.
  if (const auto* army = dynamic_cast<const CVXLandUnit*>(unit);
      army != nullptr && army->GetLocation() == 0 && army->carryingFleet == nullptr &&
      army->carryingAir != nullptr && army->carryingAir->GetBase() != 0)
    return false;
  // Total control opens up units of other countries, but it is read after the carried-army test,
  // so an army aboard a based air unit stays unselectable even then.
  if (CVXCheats::_isTotalControl) return true;
  // Shift or a dragged frame means the unit would join the present selection. CanSelect is told
  // so, and is asked only for units of other countries.
  const bool adding = Shift() || _Picking.bDragging;
  return unit->GetCountry() == this || _pSelection->CanSelect(unit, this, adding);
}

// Adds one unit and leaves the rest of the selection and the window state alone. Callers that want
// a fresh selection call DeSelectAll first, and SwitchToCorrectUnitState or SwitchState
// afterwards.
void CVXPlayer::SelectUnit(CVXUnit* unit) {
  if (unit == nullptr) return;
  if (CTimeMenu::IsOpen()) CTimeMenu::Close();
  // The unit is taken out before it goes in, so selecting a unit that is already held enters it
  // anew.
  _pSelection->DeSelectUnit(unit);
  _pSelection->SelectUnit(unit);
  // The selection no longer counts as a recalled group. RecallGroup selects through this method
  // too, so it must set _LastGroup after its last call here.
  _LastGroup = -1;
  for (CSpriteWorld* marker : _pSelectNew) {
    marker->SetFrame(1);
    marker->SetFrameCounter(0);
    marker->SetFrameDelay(4);
  }
}

// Drops a unit from the selection and from the two menu lists, which may hold it even when the
// selection does not.
void CVXPlayer::DeselectUnit(CVXUnit* unit) {
  if (unit == nullptr || _pSelection == nullptr) return;
  // Read before the removal, since afterwards the list can no longer tell. The state switches only
  // if the unit was selected, so dropping some other unit leaves the player's current window open.
  const bool held = !_pSelection->Find(unit).IsNone();
  _pSelection->DeSelectUnit(unit);
  if (held) SwitchToCorrectUnitState();
  // _pMenuTarget may be the selection itself, from which the unit has just been removed. The
  // comparison avoids a second removal from the same list.
  if (_pMenuTarget && _pMenuTarget != _pSelection) _pMenuTarget->Remove(unit);
  if (_pMenuUnits) _pMenuUnits->Remove(unit);
}

// Derives the state from the size of the selection: 0 units give PS_NONE, 1 gives PS_UNIT, and 2
// or more give PS_MULTI_UNIT.
void CVXPlayer::SwitchToCorrectUnitState() {
  const int count = _pSelection->GetSize();
  SwitchState(count == 0 ? PS_NONE : (count == 1 ? PS_UNIT : PS_MULTI_UNIT));
}

// Picks what lies at a screen point and stores the hit unit and province as a side effect.
// GetHitProvince and _pHitUnit are read after this call, so they must not be read before it for a
// new point.
int CVXPlayer::GetSelectionAt(int x, int y) {
  const int code = _Picking.GetSelectionAt(x, y);
  // The comparison relies on the codes from HIT_UNIT to HIT_FOREIGN_FLAG being consecutive and all
  // naming units. A new code placed between them would be treated as a unit hit.
  const bool unitCode = (code >= HIT_UNIT && code <= HIT_FOREIGN_FLAG) || code == HIT_UNLOAD;
  // For other codes _pHitUnit keeps the unit of an earlier hit, so callers must look at the code
  // before they use it.
  if (unitCode || code == HIT_PORT) _pHitUnit = _Picking.pHitUnit;
  // A unit hit names the province the unit stands in.
  if (unitCode && _pHitUnit) _Picking.nHitProvince = _pHitUnit->GetLocation();
  return code;
}

bool CVXPlayer::IsOverSideBar(CPoint point) const {
  if (gpOptions && gpOptions->IsOver(point)) return true;
  if (gpLogHistory && gpLogHistory->IsOver(point)) return true;
  if (_pExtra && _pExtra->GetImage() && _pExtra->Within(point.x, point.y)) return true;
  return _Picking.IsOverSideBar(point, _State);
}

// The unit is remembered by id and not by pointer. GetActionUnit looks it up again at each call
// and gives null when the id no longer leads to a unit.
void CVXPlayer::SetActionUnit(CVXUnit* unit) { _ActionUnit = unit ? unit->GetID() : NOID; }

CVXUnit* CVXPlayer::GetActionUnit() const {
  if (_ActionUnit == NOID) return nullptr;
  return dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(_ActionUnit));
}

// Picks again at the mouse position, which refreshes the stored hit unit and province, and then
// sets cursor 0 whatever was hit.
void CVXPlayer::SetCursor() {
  const CPoint mouse = CInput::MousePosition();
  GetSelectionAt(mouse.x, mouse.y);
  if (gpInterface) gpInterface->SetCursor(static_cast<CursorType>(0));
}

// ---- Messages of refused orders ----

void CVXPlayer::ShowOrderMessage(const char* key) {
  new CMessageBox(TextStrings.GetString(key), kMessageSeconds);
}

// ---- The right-click order ----

int CVXPlayer::HandleUnitShortcuts(CVXEvent* event) {
  // A return of 0 means the click was not taken as an order. A return of 3 means it was dealt
  // with, also when the order was refused.
  if (event == nullptr || _pSelection->IsEmpty()) return 0;
  if (CTimeMenu::IsOpen()) return 0;
  if (event->GetType() != _CVXEVT_MOUSERBUP_) return 0;
  // Over the top bar or the side bar the click is no order (air units take none from the
  // minimap either): the pause button's and the minimap's menus are built for it.
  const CPoint point = EventPoint(event);
  const bool onMinimap = CGameMap::MiniMap && CGameMap::MiniMap->Within(point.x, point.y);
  // An air selection stops at the whole side bar, minimap included. Other selections pass when the
  // point is on the minimap, and RightClickOrder turns that point into a map position.
  if (IsOverSideBar(point) && (_pSelection->IsAir() || !onMinimap)) return 0;
  // Orders leave only for units the player may command; the host checks them again.
  if (!Commandable(*this, *_pSelection)) {
    Sound(kRefusalSound);
    return 3;
  }
  return RightClickOrder(event);
}

// Turns one right click into an order, a question or a refusal. The selection must not be empty,
// because its head is dereferenced at once. That first unit stands for the whole selection in most
// checks of legality and mission, while range and attack dates are checked unit by unit.
int CVXPlayer::RightClickOrder(CVXEvent* event) {
  CVXUnit* first = *_pSelection->Head();
  const CPoint point = EventPoint(event);
  const bool overSide = IsOverSideBar(point);
  // Air units alone.
  if (_pSelection->IsAir()) {
    if (overSide) return 0;
    // The code itself goes unused for air units. The call is needed because it fills in the
    // province that GetHitProvince returns.
    const int code = GetSelectionAt(point.x, point.y);
    const int province = GetHitProvince();
    const CProvince* target = CProvince::GetProvince(province);
    // Several air units together can only rebase, to a province with an air base that suits the
    // first unit. For another target the player is told to select a single unit.
    if (_State != PS_UNIT) {
      (void)code;
      if (province < 2608 && target && target->GetAirBase() &&
          Possible(first, MISSION_REBASE, province))
        _pSelection->AssignMission(MISSION_REBASE, province, 0, true, true, CDate{}, CDate{}, true);
      else
        ShowOrderMessage("SINGLEUNIT");
      return 3;
    }
    // A number above 2607 or without a province ends the click silently.
    if (province > kLastProvince || target == nullptr) return 3;
    bool outOfRange = false;
    for (auto it = _pSelection->Head(); !it.IsNone(); it = it.Next())
      if (it.Get()->isAirUnit() && !WithinRange(it.Get(), province, MISSION_NONE))
        outOfRange = true;
    // Distance refuses the order only where the target has no air base. Towards a province with a
    // base the order goes on to the weather test, even if it is out of mission range.
    if (target->GetAirBase() == nullptr && outOfRange) {
      Sound(kRefusalSound);
      ShowOrderMessage("OUTOFRANGE");
    } else if (CMission::IsBadForAir(*target)) {
      ShowOrderMessage("BADWEATHER_MSG");
    } else if (auto* window = dynamic_cast<CUnitWindow*>(_Windows[PS_UNIT])) {
      // No order leaves yet: the unit window opens with the target filled in, and the player
      // chooses the mission there.
      window->InitOrderTowards(province);
    }
    return 3;
  }
  // Boarding a fleet.
  if (!first->isNavalUnit() && !overSide) {
    const int code = GetSelectionAt(point.x, point.y);
    CVXUnit* hit = code == 1 ? _pHitUnit : nullptr;
    if (hit && hit->isNavalUnit()) {
      const int sea = hit->GetLocation();
      // The armies must stand together and the clicked fleet must be at sea. Otherwise the click
      // ends here without a message and does not fall through to an ordinary move.
      if (!_pSelection->InSameProvince() || !IsWaterProvince(sea)) return 3;
      // The loading test looks at the naval units of that sea province together, not just at the
      // one clicked, so the armies may be spread over several fleets.
      CVXUnitList fleets;
      if (const CProvince* p = CProvince::GetProvince(sea)) {
        for (auto it = p->GetUnitList().Head(); !it.IsNone(); it = it.Next())
          if (it.Get()->isNavalUnit()) fleets.AddTail(it.Get());
      }
      if (!fleets.CanLoadArmies(*_pSelection)) return 3;
      // With Shift the crossing is added to the movement already planned. Without it MoveUnitsTo
      // gives a new movement.
      if (Shift())
        _pSelection->AddMovementTo(sea, CDate{}, false);
      else
        _pSelection->MoveUnitsTo(sea, CDate{});
      return 3;
    }
  }
  // Past this line a point over the side bar can only be one on the minimap.
  if (overSide && !(CGameMap::MiniMap && CGameMap::MiniMap->Within(point.x, point.y))) return 0;
  CPoint world = CGameMapBase::ScreenToWorld(point);
  if (CGameMap::MiniMap && CGameMap::MiniMap->Within(point.x, point.y))
    world = CGameMap::MiniMap->MinimapToWorld(point.x, point.y);
  int code = GetSelectionAt(point.x, point.y);
  int hitProvince = GetHitProvince();
  // A fleet lying in a land province is treated as a click on that province. Code 9 is set so that
  // the target further down is taken from hitProvince and not from the map under the pointer.
  if (code == 1 && _pHitUnit && _pHitUnit->isNavalUnit() &&
      !IsWaterProvince(_pHitUnit->GetLocation())) {
    hitProvince = _pHitUnit->GetLocation();
    code = 9;
  }
  const bool fleet = first->isNavalUnit();
  // Legality, checked here before the host checks it again.
  bool legal = first->CanMoveToForSure(hitProvince);
  // A fleet cannot sail onto land, but a coastal province is still a legal target if the first
  // unit can carry out at least one of these four missions against it.
  if (!legal && _pSelection->IsNaval() && IsCoastal(hitProvince)) {
    for (VLTMissionType type : {MISSION_SHORE_BOMBARDMENT, MISSION_AMPHIBIOUS_ASSAULT,
                                MISSION_NAVAL_PORT_STRIKE, MISSION_NAVAL_AIRBASE_STRIKE})
      legal = legal || Possible(first, type, hitProvince);
  }
  // Must come after the mission tests, since a retreating unit is refused whatever they allowed.
  if (first->isRetreating) legal = false;
  if (!legal && first->IsGarrison() && !m_EnabledTasks[MISSION_STRAT_REDEPLOY])
    ShowOrderMessage("NOSTRATREDEP");
  // The animation shows the verdict before the later refusals are tested, so a legal-looking one
  // can still be followed by a message, such as that for a locked unit.
  auto* feedback = new COrderFeedback(legal ? "gfx\\interface\\moveorderanim.bmp"
                                            : "gfx\\interface\\illegalmoveorder.bmp");
  // The frame count belongs to the picture chosen above: 21 frames for the legal one, 10 for the
  // illegal one.
  feedback->SetTotalFrames(legal ? 21 : 10);
  feedback->SetLocalPalette(CPalette::FindPalette("armypalette 3.bmp"));
  feedback->MoveTo(world.x, world.y);
  feedback->SetFrameCounter(0);
  feedback->SetFrameDelay(4);
  feedback->SetFrame(0);
  feedback->SetRemoveWhenFinished(true);
  // Once added, the sprite is left to the draw list, which removes it when it has played. Without
  // a list nothing else would free it, so it is deleted here.
  if (gpDisplayList)
    gpDisplayList->Add(feedback, 401, DRAW_NORMAL);
  else
    delete feedback;
  if (!legal) {
    Sound(kRefusalSound);
    // The distance is given as the reason only for a fleet sent to a coastal province. Other
    // illegal orders get just the sound and the animation.
    if (fleet && IsCoastal(hitProvince) && !WithinRange(first, hitProvince, MISSION_NONE))
      ShowOrderMessage("OUTOFRANGE");
    return 3;
  }
  // Target is the province under the map position, or 0 without a map. It can differ from
  // hitProvince, which comes from picking and may name the province of a unit whose figure was
  // clicked.
  int target = gpMap ? gpMap->GetId(world) : 0;
  if (fleet && code == 9) target = hitProvince;
  // Paratroopers dropping from where they stand.
  if (!first->IsMoving() && first->IsPureParatrooper() && target == first->GetLocation() &&
      HasEmptyTransportPlane(first, target)) {
    if (first->HasSupply())
      ConfirmAction(CONFIRM_LOAD_PARA);
    else
      ShowOrderMessage("PARANOTSUPPLY");
    return 3;
  }
  bool inRange = true, askTime = false, navalTime = false;
  if (fleet) {
    // Decides for each naval unit whether the order needs the unit window. A unit that can attack
    // the target in range needs no question. One that can transport there, or reach it only by
    // convoy raiding, does. A single unit with neither range nor raiding refuses the order for
    // all.
    for (auto it = _pSelection->Head(); !it.IsNone(); it = it.Next()) {
      CVXUnit* unit = it.Get();
      if (!unit->isNavalUnit()) continue;
      if (Possible(unit, MISSION_SEA_TRANSPORT, target)) {
        // navalTime records that the question comes from the mission and not from an enemy seen
        // there, so it survives the test for unseen provinces below.
        askTime = navalTime = true;
      } else if (WithinRange(unit, target, MISSION_ATTACK)) {
        if (!CMission::IsNewMissionPossible(*unit, MISSION_ATTACK, target))
          askTime = navalTime = true;
      } else {
        askTime = navalTime = true;
        if (!Possible(unit, MISSION_CONVOY_RAIDING, target)) inRange = false;
      }
    }
  }
  if (!inRange) {
    Sound(kRefusalSound);
    ShowOrderMessage("OUTOFRANGE");
    return 3;
  }
  if (target == 0) {
    Sound(kRefusalSound);
    ShowOrderMessage("RIKTIGTERRA");
    return 3;
  }
  // A unit that may not attack yet can still be told to stay or to go on to the next province of
  // its path. Standing in 10 and moving with 11 at the head of its path, it accepts 10 or 11,
  // while 12 brings up the date from which it may attack. The first such unit refuses the whole
  // order.
  for (auto it = _pSelection->Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    if (unit->MayAttack()) continue;
    const bool next = unit->IsMoving() && !unit->path.IsEmpty() && *unit->path.Head() == target;
    if (target == unit->GetLocation() || next) continue;
    char date[64] = {};
    ConvertToLocaleTime(date, unit->GetAllowedToAttackDate());
    char text[512];
    FormatText(text, sizeof text, TextStrings.GetString("MAYNOTATTACK"), date);
    new CMessageBox(text, kMessageSeconds);
    return 3;
  }
  const CProvince* targetProvince = CProvince::GetProvince(target);
  if (target != first->GetLocation()) {
    bool enemy = false;
    if (targetProvince) {
      for (auto it = targetProvince->GetUnitList().Head(); !it.IsNone(); it = it.Next()) {
        const CVXUnit* unit = it.Get();
        // Retreating units and units without a country do not make the target count as held by an
        // enemy.
        if (unit->isRetreating || unit->GetCountry() == nullptr) continue;
        // For a land order only land units in the target count, so enemy aircraft there raise no
        // question.
        if (first->isLandUnit() && !unit->isLandUnit()) continue;
        if (IsEnemy(unit->GetCountry()->GetCountryID())) enemy = true;
      }
    }
    // This overwrites the answer of the loop above: a fleet bound for land is asked when the
    // province belongs to someone else, and not when it is the player's own.
    if (fleet && targetProvince && targetProvince->IsLand())
      askTime = targetProvince->GetOwner() != this;
    if (enemy && !fleet) askTime = true;
  } else if (!first->IsMoving()) {
    askTime = true;
  }
  // Asking because of an enemy would give away units the player cannot see, so the question is
  // dropped for an unseen province. Questions that come from a fleet's missions stay.
  if (targetProvince && !targetProvince->IsViewable() && !navalTime) askTime = false;
  // Placed after the fog test, so garrisons are asked about a target other than ocean even when it
  // is unseen.
  if (_pSelection->IsGarrison() && targetProvince && targetProvince->GetTerrain() != TERRAIN_OCEAN)
    askTime = true;
  if (_pSelection->IsLockedForMovement()) {
    ShowOrderMessage("UNITISLOCKED");
    return 3;
  }
  // Naval questions are settled in the unit window, which handles one fleet at a time. This must
  // come before the time menu below, which would otherwise open for fleets too.
  if (_pSelection->IsNaval() && (Control() || askTime)) {
    if (_State != PS_UNIT) {
      ShowOrderMessage("SINGLEUNITN");
    } else {
      // Picks again so that GetHitProvince names the province of this click when the window reads
      // it.
      GetSelectionAt(point.x, point.y);
      if (auto* window = dynamic_cast<CUnitWindow*>(_Windows[PS_UNIT]))
        window->InitOrderTowards(GetHitProvince());
    }
    return 3;
  }
  const bool water = IsWaterProvince(target);
  // Shift is tested before the time menu, so a chained land order goes out without a question. The
  // last argument of AssignMission is false only for orders given with Shift.
  if (Shift() && (_pSelection->IsLand() || water)) {
    _pSelection->AssignMission(MISSION_ATTACK, target, 0, true, true, CDate{}, CDate{}, false);
    return 3;
  }
  // Naval selections that need a question have already returned, so the time menu opens here only
  // for the others.
  if (Control() || askTime) {
    CTimeMenu::Open(target);
    return 3;
  }
  Sound(first->isLandUnit() ? kLandOrderSound : kNavalOrderSound);
  if (!_pSelection->IsNaval()) {
    _pSelection->AssignMission(MISSION_ATTACK, target, 0, true, true, CDate{}, CDate{}, true);
    return 3;
  }
  if (water) {
    _pSelection->AssignMission(MISSION_ATTACK, target, 0, true, true, CDate{}, CDate{}, true);
    return 3;
  }
  // A fleet bound for land needs a mission chosen for it. Shift can still be held here, since the
  // earlier Shift branch takes fleets only over water.
  const bool final = !Shift();
  VLTMissionType type = MISSION_NONE;
  const CVXCountry* controller = targetProvince ? targetProvince->GetController() : nullptr;
  // Against an enemy controller the landing is preferred, and bombardment is the fallback without
  // a test of its own. Elsewhere the first possible mission wins, so sea transport goes before
  // attack and attack before rebase.
  if (controller && IsEnemy(controller->GetCountryID())) {
    type = Possible(first, MISSION_AMPHIBIOUS_ASSAULT, hitProvince) ? MISSION_AMPHIBIOUS_ASSAULT
                                                                    : MISSION_SHORE_BOMBARDMENT;
  } else if (Possible(first, MISSION_SEA_TRANSPORT, hitProvince)) {
    type = MISSION_SEA_TRANSPORT;
  } else if (Possible(first, MISSION_ATTACK, hitProvince)) {
    type = MISSION_ATTACK;
  } else if (Possible(first, MISSION_REBASE, hitProvince)) {
    type = MISSION_REBASE;
  } else if (target == first->GetLocation()) {
    type = MISSION_ATTACK;
  }
  // If none of the choices fitted, no order is sent, though the click still counts as handled.
  if (type != MISSION_NONE)
    _pSelection->AssignMission(type, target, 0, true, true, CDate{}, CDate{}, final);
  return 3;
}

// ---- Keys ----

bool CVXPlayer::FigurePosition(const CVXUnit* unit, CPoint* at) {
  // An army aboard a fleet is seen at the fleet.
  const auto* army = dynamic_cast<const CVXLandUnit*>(unit);
  // The army's own figure is replaced by the carrier's for the lookup only. The fallback below
  // still uses the army's own province.
  const CVXUnit* shown = unit;
  if (army && army->carryingFleet) shown = army->carryingFleet;
  if (const CUnitFigure* figure = CUnitFigure::Of(shown)) {
    *at = figure->GetPosition();
    return true;
  }
  // Without a map view's counter: the province's centre.
  const CProvince* p = unit ? unit->GetProvince() : nullptr;
  // On failure *at is left unset, so callers must test the result before they use the point.
  if (p == nullptr) return false;
  *at = CPoint{p->GetCenter().x, p->GetCenter().y};
  return true;
}

// Returns 3 when the key was taken and 0 when it was not. The key is read through an unchecked
// cast, so the event must be an input event.
int CVXPlayer::HandleKeyPress(CVXEvent* event) {
  if (event == nullptr) return 0;
  const int key = static_cast<int>(static_cast<CVXInputEvent*>(event)->GetBlock()->key);
  switch (key) {
    case 16: {
      const int capital = GetActingCapital();
      const CPoint centre = CGameMapBase::GetCenterPoint(capital);
      CGameMapBase::SetFocus(centre.x, centre.y);
      CGameMap::InvalidateMap();
      return 3;
    }
    case 260:
    case 261: {
      if (_pSelection->IsEmpty() || GetUnits().IsEmpty()) return 3;
      CVXUnit* first = *_pSelection->Head();
      // Steps through the player's units from the first selected one and wraps at both ends. With
      // units 1, 2 and 3 in the list, key 260 leads from 3 to 1 and key 261 from 1 to 3. A
      // selected unit that is not in the list leads to the first one.
      auto it = GetUnits().Find(first);
      CVXUnit* next = nullptr;
      if (it.IsNone()) {
        next = *GetUnits().Head();
      } else if (key == 260) {
        auto after = it.Next();
        next = after.IsNone() ? *GetUnits().Head() : *after;
      } else {
        auto before = it.Previous();
        next = before.IsNone() ? *GetUnits().Tail() : *before;
      }
      _pSelection->DeSelectAll();
      SelectUnit(next);
      // A unit without a position is still selected, but the map stays where it is.
      if (CPoint at; FigurePosition(next, &at)) CGameMapBase::SetFocus(at.x, at.y);
      SwitchToCorrectUnitState();
      return 3;
    }
    case 267:
      // Without a pause session the key is reported as not taken.
      if (!PauseSessionActive()) return 0;
      if (ChatOpen()) {
        FocusChat();
      } else {
        if (gpLogHistory) gpLogHistory->SaveAndCollapse();
        OpenChat(IsMapShown() ? 264 : 8, 728);
      }
      return 3;
    case 47: {
      // The pause is posted as an event to ALLID with the local slot as its player, and is not
      // applied here directly.
      auto* pause = new CVXPauseEvent(_CVXEVT_PAUSE_, ALLID);
      pause->GetBlock()->player = PauseLocalSlot();
      PostGlobalEvent(pause);
      return 3;
    }
    case 5: return 3;
    case 255: {
      // One info box at a time: the one opened last, while the interface still shows it.
      if (_pInfoBox && gpInterface && gpInterface->FindWindowA(_pInfoBox)) return 3;
      const CVXScenarioInformation* header = gGlobal.m_pScenarioInformation;
      auto* box = new CInfoBox(GetCountryID());
      // Without scenario information the text for the standard game is used.
      box->SetText(header && header->m_Combat ? "SCENARIOMISS_INFO" : "STANDARDGAME_INFO");
      box->InitBox();
      _pInfoBox = box;
      return 3;
    }
    case 266: CVideo::SaveScreen(); return 3;
    default: break;
  }
  if (key < '0' || key > '9') return 0;
  // Digit keys are swallowed without effect while bit 0 of the map mode's flags is unset.
  if (!(CGameMapBase::MapMode.flags & 1)) return 3;
  // The character code becomes the group index, so '0' gives 0 and '9' gives 9. _Groups must have
  // ten entries.
  const int n = key - '0';
  if (Control()) {
    // Control replaces the group with the present selection, so storing an empty selection clears
    // it. Ids are stored, not pointers, because units may be gone by the time the group is
    // recalled.
    _Groups[n].RemoveAll();
    for (auto it = _pSelection->Head(); !it.IsNone(); it = it.Next())
      _Groups[n].AddTail(it.Get()->GetID());
    Sound(kGroupStoredSound);
    return 3;
  }
  RecallGroup(n);
  return 3;
}

void CVXPlayer::RecallGroup(int n) {
  // Recalling the group that was recalled last moves the map to the mean position of the selected
  // units. Figures at (100, 200) and (300, 400) bring the focus to (200, 300). SelectUnit sets
  // _LastGroup to -1, so a selection changed by hand skips this.
  if (n == _LastGroup && !_pSelection->IsEmpty()) {
    long long sx = 0, sy = 0;
    int count = 0;
    for (auto it = _pSelection->Head(); !it.IsNone(); it = it.Next()) {
      CPoint at;
      // Units without a position are left out of the sum and of the count, and with none counted
      // the division is skipped.
      if (!FigurePosition(it.Get(), &at)) continue;
      sx += at.x;
      sy += at.y;
      ++count;
    }
    if (count > 0) {
      CGameMapBase::SetFocus(static_cast<int>(sx / count), static_cast<int>(sy / count));
      CGameMap::InvalidateMap();
    }
  }
  _pSelection->DeSelectAll();
  for (auto it = _Groups[n].Head(); !it.IsNone(); it = it.Next()) {
    const CVXID& id = it.Get();
    auto* unit =
        dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(DynamicID(id.type, id.number)));
    // Ids that no longer lead to a unit, and units about to be deleted, are passed over but stay
    // stored in the group.
    if (unit && !unit->isBeingDeleted) SelectUnit(unit);
  }
  Sound(kGroupRecalledSound);
  SwitchToCorrectUnitState();
  // Set last, because each SelectUnit above has put -1 here. Set earlier, a second press would
  // never centre the map.
  _LastGroup = n;
}

// ---- Confirmed actions ----

void CVXPlayer::ConfirmAction(VXConfirmedPlayerAction action) {
  // Actions other than the two below open the dialog with an empty text.
  _ConfirmText[0] = '\0';
  if (action == CONFIRM_DISBAND || action == CONFIRM_LOAD_PARA)
    std::snprintf(
        _ConfirmText, sizeof _ConfirmText, "%s",
        TextStrings.GetString(action == CONFIRM_DISBAND ? "CONFIRMDISBAND" : "CONFIRMLOADPARA"));
  // Only one confirmation exists at a time: a dialog still held from before is deleted before the
  // new one takes its place.
  delete _pConfirm;
  _pConfirm = new CConfirmDialog(_ConfirmText, action, this);
}

// Carries out what ConfirmAction asked about. The selection and the division are read now and not
// at the time of the question, so both are tested again.
void CVXPlayer::PerformConfirmedAction(VXConfirmedPlayerAction action) {
  if (action == CONFIRM_DISBAND) {
    CDivision* division = GetDivision();
    if (division == nullptr) return;
    CVXUnit* unit = division->GetUnit();
    bool last = false;
    if (unit) {
      if (_pSelection->IsEmpty()) SelectUnit(unit);
      SwitchState(PS_UNIT);
      // Read before KillDivision, which takes the division out of the unit. With one division
      // left, this tells that the unit will be empty and must be demobilized.
      last = unit->GetSize() == 1;
      const CProvince* p = unit->GetProvince();
      // On land an attached brigade is detached first, so that it is not lost with the division.
      if (division->extra != EXTRA_NONE && p && p->IsLand()) RemoveBrigade(division);
    }
    KillDivision(division, nullptr, true);
    if (last) {
      DemobilizeUnit(unit);
      SwitchState(PS_NONE);
    }
    return;
  }
  if (action != CONFIRM_LOAD_PARA || _pSelection->IsEmpty()) return;
  // Loads the first selected army and makes the carrier the new selection. Without a carrier the
  // selection ends up empty, and the state becomes PS_NONE.
  CVXUnit* carrier = LoadParatrooperOnBest(*_pSelection->Head());
  _pSelection->DeSelectAll();
  if (carrier) SelectUnit(carrier);
  SwitchToCorrectUnitState();
}

// Asks the host to merge the units in a port into the first one. Three units there give two
// requests, each naming the first as the one that stays.
void CVXPlayer::MergeAllInPort(int province) {
  const CProvince* p = CProvince::GetProvince(province);
  CVXPort* port = p ? p->GetPort() : nullptr;
  // The test for an empty port protects the dereference of the head and the step past it below.
  if (port == nullptr || port->GetUnits().IsEmpty()) return;
  CVXUnit* stays = *port->GetUnits().Head();
  for (auto it = port->GetUnits().Head().Next(); !it.IsNone(); it = it.Next()) {
    auto* merge = new CVXUnitMergeEvent(_CVXEVT_REQUEST_MERGE_, ALLSERVER);
    merge->GetBlock()->stays = stays->GetID();
    merge->GetBlock()->merged = it.Get()->GetID();
    PostToHostEvent(merge);
  }
}
