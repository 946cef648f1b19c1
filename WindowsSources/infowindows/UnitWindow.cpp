// The unit window: what it shows of the selected unit, the controls that send the unit's orders
// as the country's commands, its paging through the country's units and its tool tips.
#include "infowindows/UnitWindow.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "combat/Combat.h"
#include "country/Country.h"
#include "graphics/Btn.h"
#include "graphics/EditBox.h"
#include "graphics/Input.h"
#include "graphics/LightedButton.h"
#include "graphics/NewListBox.h"
#include "graphics/Palette.h"
#include "graphics/Rect.h"
#include "graphics/Video.h"
#include "infowindows/CombatListWindow.h"
#include "infowindows/DivisionSlot.h"
#include "infowindows/ProvSlot.h"
#include "infowindows/UnitOrder.h"
#include "infowindows/WindowKit.h"
#include "map/Province.h"
#include "mapview/GameMap.h"
#include "mapview/Player.h"
#include "mapview/UnitSprite.h"
#include "military/AirUnit.h"
#include "military/Division.h"
#include "military/LandUnit.h"
#include "military/Leader.h"
#include "military/Mission.h"
#include "military/NavalUnit.h"
#include "military/Port.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "politics/Building.h"
#include "session/EventClasses.h"
#include "session/LocaleTime.h"
#include "session/event.h"

namespace {

// Marker byte for colours inside a text: SizeLine writes it before a letter to begin a coloured
// stretch, and twice in a row behind the count. 167 lies outside the range of a signed char, hence
// the explicit cast.
constexpr char kColourEscape = static_cast<char>(167);

CSprite* Symbol(const char* file) {
  auto* sprite = new CSprite(file);
  sprite->SetWholeBox(true);
  return sprite;
}

// Parks a sprite where the mouse can't reach it. The tool tips ask many controls Within whether or
// not they were drawn this time, so a hidden control left at its old place would still answer
// there.
void OffScreen(CSprite* sprite) { sprite->MoveTo(-1000, -1000); }

// All four bounds are exclusive: with left 24 and right 240, x = 24 is outside and x = 25 inside.
// An area set to -100 on all sides therefore holds no point, since no x is both above and below
// -100; Draw uses that to switch an area off.
bool InArea(const int area[4], int x, int y) {
  return x > area[0] && y > area[1] && x < area[2] && y < area[3];
}

// Takes the right and bottom edges, not a width and height, in the order in which InArea reads
// them.
void SetArea(int area[4], int l, int t, int r, int b) {
  area[0] = l;
  area[1] = t;
  area[2] = r;
  area[3] = b;
}

// False when the unit stands in no province. A true answer also means GetProvince() is not null,
// which the ship loading code relies on when it goes straight on to the port.
bool HasPort(const CVXUnit& unit) {
  const CProvince* p = unit.GetProvince();
  return p != nullptr && p->HasPort();
}

// The bombardment hangs on a pointer of its own beside the list of combats, so it is added by
// hand: two combats and a bombardment give 3.
int CombatCount(const CVXUnit& unit) {
  return unit.combats.GetSize() + (unit.bombardment != nullptr ? 1 : 0);
}

// True while another country than the original owner commands the unit. Such a unit gets the
// return button instead of the reorganise button, and its leader can't be opened.
bool Borrowed(CVXUnit& unit) { return unit.GetCountry() != unit.GetOriginalOwner(); }

}  // namespace

// Makes the controls once for the life of the window; what depends on the unit shown is filled in
// by InitState. The window holds them by raw pointer, so a control added here must also be deleted
// in the destructor.
CUnitWindow::CUnitWindow(CVXPlayer* player)
    : CInformationWindow(player),
      _pDivisions(new CNewListBox(224, 282, LISTBOX_DEFAULT, 0)),
      _pBackground(nullptr),
      _pExtraBackground(nullptr),
      _pTaskPlate(nullptr),
      _pPriority(nullptr),
      _pOffensive(nullptr),
      _pUnload(nullptr),
      _pReorg(nullptr),
      _pReturn(nullptr),
      _pLoadPara(nullptr),
      _pDropPara(nullptr),
      _pLoadShips(nullptr),
      _pCombats(new CNewListBox(224, 100, LISTBOX_DEFAULT, 0)) {
  _pReorg = new CVXBtn("gfx\\interface\\button_reorg.bmp", 0, 0);
  _pUnload = new CVXBtn("gfx\\interface\\button_unload.bmp", 0, 'u');
  _pReturn = new CVXBtn("gfx\\interface\\button_return.bmp", 0, 0);
  _pHQ = Symbol("gfx\\interface\\hq_symbol.bmp");
  _pSupply = Symbol("gfx\\interface\\supply_symbol.bmp");
  // Frame 0 stands for a supplied unit and frame 1 for one out of supply; Draw picks the frame
  // each time.
  _pSupply->SetTotalFrames(2);
  _pDigIn = Symbol("gfx\\interface\\digin.bmp");
  _pDisorganised = Symbol("gfx\\interface\\icon_disorganized.bmp");
  _pLocked = Symbol("gfx\\interface\\icon_locked.bmp");
  _pPlanesAboard = new CSprite("gfx\\interface\\plane_on_boat.bmp");
  _pTroopsAboard = new CSprite("gfx\\interface\\soldiers_on_boat.bmp");
  // Loading and dropping share one picture. Draw shows at most one of the two, the first for a
  // unit of paratroopers and the second for planes that carry some.
  _pLoadPara = new CVXBtn("gfx\\interface\\button_paratrooper.bmp", 0, 0);
  _pDropPara = new CVXBtn("gfx\\interface\\button_paratrooper.bmp", 0, 0);
  _pLoadShips = new CVXBtn("gfx\\interface\\button_unload.bmp", 0, 'l');
  _pFuel = new CSprite("gfx\\interface\\oil_no_oil.bmp");
  _pFuel->SetTotalFrames(2);
  _pFuel->SetLocalPalette(CPalette::FindPalette("oil_no_oil_palette.bmp"));
  // No picture yet: the flag depends on the unit's country and is set in InitState.
  _pFlag = new CSprite;
  _pName = new CEditBox(0, 0, 160, 63, iw::Font(iw::kFont14Bold), CVideo::pBackBuffer, "");
  _pName->SetColor("%000");
  _pPriority = new CVXBtn("gfx\\interface\\btn_kryssruta_small.bmp", 0, 0);
  _pPriority->Up();
  _pOffensive = new CVXBtn("gfx\\interface\\button_offensive.bmp", 0, 0);
  _pAttrition = new CVXLightedButton("gfx\\interface\\atrition.bmp", 0, 0);
  _pAttrition->SetLocalPalette(CPalette::FindPalette("hand.bmp"));
  _pTaskPlate = new CVXBtn("gfx\\interface\\plate_task.bmp", 0, 0);
  _pBackground = new CSprite("gfx\\interface\\bg_unit.bmp");
  _pExtraBackground = new CSprite("gfx\\interface\\bg_unit_extra.bmp");
  _pPrioritized = new CSprite("gfx\\interface\\prioritized.bmp");
  // Symbols that Draw may leave out start off screen, so they can't answer the mouse before the
  // first drawing. The cast gives the braced list a single element type, which the loop needs.
  for (CSprite* s : {_pHQ, _pSupply, _pDigIn, _pDisorganised, _pLocked, _pPlanesAboard,
                     _pTroopsAboard, _pFuel, _pPrioritized, static_cast<CSprite*>(_pAttrition)})
    OffScreen(s);
}

CUnitWindow::~CUnitWindow() {
  DeletePanels();
  delete _pDivisions;
  delete _pCombats;
  delete _pProvince;
  for (CVXBtn* b : {_pTaskPlate, _pPriority, _pOffensive, _pUnload, _pReorg, _pReturn, _pLeader,
                    _pLoadPara, _pDropPara, _pLoadShips, _pAttrition})
    delete b;
  for (CSprite* s : {_pBackground, _pExtraBackground, _pLocked, _pHQ, _pSupply, _pDigIn,
                     _pTroopsAboard, _pPlanesAboard, _pFuel, _pFlag, _pPrioritized, _pDisorganised})
    delete s;
  delete _pName;
}

// The window keeps the unit's ID and looks the unit up on each call, so a unit that has gone shows
// up as null instead of a stale pointer. Each caller has to test the result and should not keep it
// from one update to the next.
CVXUnit* CUnitWindow::GetUnit() const {
  if (_Unit == NOID) return nullptr;
  return dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(_Unit));
}

// At most one panel is open at a time: a unit is of one kind, and InitState deletes the panels
// when it takes a new unit. With none open the last line returns null.
CIWUnitOrder* CUnitWindow::GetOrderPanel() const {
  if (_pAirOrder) return _pAirOrder;
  if (_pNavyOrder) return _pNavyOrder;
  return _pArmyOrder;
}

// The pointers must be cleared as well, because GetOrderPanel and Update take a non-null pointer
// for an open panel. Deleting a null pointer does nothing, so the kinds that aren't open need no
// test.
void CUnitWindow::DeletePanels() {
  delete _pAirOrder;
  delete _pNavyOrder;
  delete _pArmyOrder;
  _pAirOrder = _pNavyOrder = _pArmyOrder = nullptr;
}

bool CUnitWindow::HasOpenEditBox() { return _pName->IsActive(); }

bool CUnitWindow::IsOverOrderPlate(int x, int y) {
  CIWUnitOrder* panel = GetOrderPanel();
  return panel != nullptr && panel->Within(x, y);
}

// Loads the window from the first unit of the selection; with several units selected only that one
// is shown. With an empty selection it leaves the unit state and returns before any member is
// changed.
void CUnitWindow::InitState() {
  CVXSelectedUnitList* selection = _pPlayer ? _pPlayer->GetSelection() : nullptr;
  if (selection == nullptr || selection->IsEmpty()) {
    if (_pPlayer) _pPlayer->SwitchState(PS_NONE);
    return;
  }
  if (gpMap) gpMap->UnSelectProvince();
  CVXUnit* unit = selection->Head().Get();
  // Has to be set before the two lists are rebuilt, since both find their unit through GetUnit.
  _Unit = unit->GetID();
  RefreshDivisionList();
  RebuildCombatList();
  InitLeaderButton(&_pLeader, unit->GetCommander());
  _pCommander = unit->GetCommander();
  CVXCountry* owner = unit->GetCountry();
  // The flag is normally that of the country in command. Only when the player commands the unit is
  // the original owner's flag taken, so a unit lent to the player shows the lender's flag, while
  // the player's own unit shows the player's. Without a commanding country the ID is 0.
  const int flagCountry = owner != _pPlayer || unit->GetOriginalOwner() == nullptr
                              ? (owner ? owner->GetCountryID() : 0)
                              : unit->GetOriginalOwner()->GetCountryID();
  _pFlag->SetBitmap(CVXCountry::GetFlagName(flagCountry));
  _pFlag->SetTotalFrames(25);
  _pFlag->SetFrameDelay(10);
  // The sprite is reused from unit to unit, so the animation is set back to its start for the new
  // flag.
  _pFlag->SetFrameCounter(0);
  _pFlag->SetFrame(0);
  _pFlag->SetLocalPalette(CPalette::FindPalette("flag palette.bmp"));
  _pName->SetActive(false);
  _pName->ClearString();
  // The box must start out with exactly the unit's name, with an empty text for a null one:
  // EndState compares the two and takes any difference for a rename by the player.
  _pName->StoreString(unit->GetName() ? unit->GetName() : "");
  // A starting position only; both places that open a panel replace it with one taken from the
  // mouse.
  _PanelX = 72;
  _PanelY = 168;
  delete _pProvince;
  _pProvince = new CIWProvSlot(unit->GetLocation(), false);
  DeletePanels();
}

// Leaving the window is what commits a new name. The unit isn't changed here: an event addressed
// to its country carries the unit's ID and the text. The comparison ignores case, so going from
// "Alpha" to "ALPHA" posts nothing. A unit that is gone or has no country is skipped, and any open
// order panel is closed in each case.
void CUnitWindow::EndState() {
  CVXUnit* unit = GetUnit();
  if (unit != nullptr && unit->GetCountry() != nullptr &&
      strcasecmp(_pName->GetText(), unit->GetName() ? unit->GetName() : "") != 0) {
    auto* rename = new CVXRenameObjectEvent(
        _CVXEVT_RENAME_OBJECT_,
        CVXID(ID_COUNTRY, static_cast<uint32_t>(unit->GetCountry()->GetCountryID())));
    rename->GetBlock()->object = unit->GetID();
    // A name longer than the event's field is cut to fit and still ends in a zero byte.
    std::snprintf(rename->GetBlock()->name, sizeof rename->GetBlock()->name, "%s",
                  _pName->GetText());
    PostGlobalEvent(rename);
  }
  DeletePanels();
}

// Rebuilds the rows from the unit's present divisions. They are first sorted in a list of plain
// pointers, because land units and the other kinds are ordered by different rules, and then each
// gets its row.
void CUnitWindow::RefreshDivisionList() {
  iw::ClearList(_pDivisions);
  CVXUnit* unit = GetUnit();
  if (unit == nullptr) return;
  CList<CDivision*> ordered;
  if (unit->isLandUnit()) {
    // Goes through the whole unit once per type, from the highest type number down to 0. Divisions
    // of one type thus stand together, in the order they have in the unit.
    for (int type = DIV_NONE; type >= 0; --type)
      for (auto it = unit->Head(); !it.IsNone(); it = it.Next())
        if (it.Get()->type == type) ordered.AddTail(it.Get());
  } else {
    for (auto it = unit->Head(); !it.IsNone(); it = it.Next()) {
      CDivision* d = it.Get();
      auto at = ordered.Head();
      // An insertion sort, most important first. The >= steps past equals, so ties keep the unit's
      // order: importances 5, 9, 5 become 9, first 5, second 5.
      while (!at.IsNone() && at.Get()->GetNavalImportance() >= d->GetNavalImportance())
        at = at.Next();
      if (at.IsNone())
        ordered.AddTail(d);
      else
        ordered.InsertBefore(d, at);
    }
  }
  for (auto it = ordered.Head(); !it.IsNone(); it = it.Next())
    _pDivisions->AddTail(new CIWDivisionSlot(it.Get(), this));
  _pDivisions->ResetPos();
}

// Lists the combats that may be selected, with the bombardment last. Runs when the window takes a
// unit, when Update finds that the number of combats no longer matches the rows, and when the list
// itself answers 1.
void CUnitWindow::RebuildCombatList() {
  iw::ClearList(_pCombats);
  CVXUnit* unit = GetUnit();
  if (unit == nullptr) return;
  for (auto it = unit->combats.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->MaySelect()) _pCombats->AddTail(new CIWCombatInfoSlot(it.Get()));
  if (unit->bombardment != nullptr && unit->bombardment->MaySelect())
    _pCombats->AddTail(new CIWCombatInfoSlot(unit->bombardment));
  _pCombats->ResetPos();
}

// Opens the order panel on its mission page with the target province already given, 100 pixels
// left of the mouse. An open panel of the same kind is replaced.
void CUnitWindow::InitOrderTowards(int province) {
  CVXUnit* unit = GetUnit();
  if (unit == nullptr) return;
  const CPoint mouse = CInput::GetMousePosition();
  _PanelX = mouse.x - 100;
  _PanelY = mouse.y;
  // A reference to the member itself, so that the delete and the new panel below act on the
  // pointer of the unit's kind and not on a copy.
  CIWUnitOrder*& slot = unit->isAirUnit()     ? _pAirOrder
                        : unit->isNavalUnit() ? _pNavyOrder
                                              : _pArmyOrder;
  delete slot;
  slot = NewUnitOrder(unit, ORDER_MISSION, province);
}

// Only the sign of step counts. The walk wraps round: from the last unit forward comes the first,
// from the first one back comes the last, and a country with a single unit lands on the same unit
// again. Nothing happens if the unit isn't among the player's units.
void CUnitWindow::Page(int step) {
  CVXUnit* unit = GetUnit();
  if (unit == nullptr || _pPlayer == nullptr) return;
  CList<CVXUnit*>& units = _pPlayer->GetUnits();
  auto at = units.Find(unit);
  if (at.IsNone()) return;
  auto next = step > 0 ? at.Next() : at.Previous();
  if (next.IsNone()) next = step > 0 ? units.Head() : units.Tail();
  // The old selection is dropped first, so that the next unit becomes its head, which is the unit
  // InitState shows.
  _pPlayer->GetSelection()->DeSelectAll();
  _pPlayer->SelectUnit(next.Get());
  _pPlayer->SwitchState(PS_UNIT);
}

void CUnitWindow::OnNext() { Page(1); }
void CUnitWindow::OnPrev() { Page(-1); }

// Brings the window up to date with the unit and then offers the event to the controls in turn. A
// result other than 0 means that one of them took the event, and those behind it are skipped, so
// the order below is also the order of precedence.
int CUnitWindow::Update(CVXEvent* event) {
  if (_pPlayer == nullptr) return 0;
  CVXSelectedUnitList* selection = _pPlayer->GetSelection();
  if (selection->IsEmpty()) {
    _pPlayer->SwitchToCorrectUnitState();
    return 0;
  }
  // Enabled first and then disabled if a condition fails, since the answer can differ from one
  // update to the next. The other order buttons below follow the same pattern.
  _pOffensive->Enable();
  if (!_pPlayer->CanStartOffensive(selection)) iw::DisableButton(_pOffensive);
  CVXUnit* unit = GetUnit();
  if (unit == nullptr) {
    _pPlayer->SwitchToCorrectUnitState();
    return 0;
  }
  // _pCommander remembers for whom the leader button was made, so the button is only made anew
  // when the commander changes.
  if (unit->GetCommander() != _pCommander) {
    InitLeaderButton(&_pLeader, unit->GetCommander());
    _pCommander = unit->GetCommander();
  }
  // A row may refer to a division that has since left the unit. One such row is enough to rebuild
  // the whole list, and the loop must stop there because the rebuild replaces the rows it is
  // walking over.
  for (auto it = _pDivisions->Head(); !it.IsNone(); it = it.Next()) {
    CDivision* d = static_cast<CIWDivisionSlot*>(it.Get())->GetDivision();
    if (d == nullptr || d->GetUnit() != unit) {
      RefreshDivisionList();
      break;
    }
  }
  // The unit shortcuts come before the panel and the window's own controls, so a key handled here
  // reaches neither.
  if (const int shortcut = _pPlayer->HandleUnitShortcuts(event)) return shortcut;
  for (CIWUnitOrder** slot : {&_pAirOrder, &_pNavyOrder, &_pArmyOrder}) {
    if (*slot == nullptr) continue;
    // The answer 1 means the panel is done: it is deleted here and the window reports 3 instead.
    // Other answers apart from 0 go to the caller unchanged, and 0 lets the event through to the
    // controls beneath.
    const int answer = (*slot)->Update(event);
    if (answer == 1) {
      delete *slot;
      *slot = nullptr;
      return 3;
    }
    if (answer != 0) return answer;
  }
  int result = 0;
  if (!CInput::_isControl) result = _pName->Update(event);
  if (result == 0) result = _pDivisions->Update(event);
  // A unit marked for deletion can be looked at but takes no orders; only its name, its divisions
  // and the base window still get the event.
  if (result == 0 && !unit->isBeingDeleted) {
    // The commander's picture opens the leader window.
    _pLeader->Enable();
    if (Borrowed(*unit)) iw::DisableButton(_pLeader);
    // While the unit is in a combat its leader button gets no events, so the leader window can't
    // be opened from here.
    if (unit->combats.IsEmpty()) {
      result = _pLeader->Update(event);
      if (_pLeader->IsClicked()) {
        _pPlayer->SwitchState(PS_LEADER);
        return result;
      }
    }
    // The button is disabled only while it handles the event; Draw should show the picture in its
    // normal state even for a borrowed unit.
    _pLeader->Enable();
    // The reinforcement priority.
    if (result == 0) {
      // The button is first set to match the unit, so a difference after its own update can only
      // come from the player. The change goes through PrioritizeUnit, and the next update copies
      // the unit's state back to the button.
      if (unit->isPrioritized)
        _pPriority->Down();
      else
        _pPriority->Up();
      const bool was = _pPriority->isDown();
      result = _pPriority->Update(event);
      if (_pPriority->isDown() != was) _pPlayer->PrioritizeUnit(unit);
    }
    auto* air = dynamic_cast<CVXAirUnit*>(unit);
    if (air && !air->paratroopers.IsEmpty() && result == 0) {
      _pDropPara->Enable();
      const CProvince* p = unit->GetProvince();
      // At its base a plane can always let the paratroopers off. Away from it the province must
      // not be water and CanParadrop must agree.
      if (!air->IsAtBase() && ((p && p->IsWater()) || !air->CanParadrop()))
        iw::DisableButton(_pDropPara);
      result = _pDropPara->Update(event);
      if (_pDropPara->IsClicked()) {
        _pPlayer->UnLoadParatrooper(unit);
        return result;
      }
    }
    auto* fleet = dynamic_cast<CVXNavalUnit*>(unit);
    if (fleet && fleet->HasTroopsOn() && result == 0) {
      _pUnload->Enable();
      const CProvince* p = unit->GetProvince();
      // In areas numbered above 441 unloading needs at least one neighbouring province that isn't
      // water; the search stops at the first one found. Other areas skip this test.
      if (p && p->GetArea() > 441) {
        bool land = false;
        for (int i = 0; i < p->GetNeighborCount() && !land; ++i)
          land = p->GetNeighbor(i) && !p->GetNeighbor(i)->IsWater();
        if (!land) iw::DisableButton(_pUnload);
      }
      result = _pUnload->Update(event);
      if (_pUnload->IsClicked()) {
        // Unloading leaves the carried units as the whole selection, ready for orders of their
        // own. Their sprites are first moved beside the fleet's, 16 pixels to the right and 6 up,
        // so that they show up where the fleet is.
        selection->DeSelectAll();
        CUnitSprite* fleetSprite = unit->GetSprite();
        for (auto it = fleet->carriedLand.Head(); !it.IsNone(); it = it.Next()) {
          CVXUnit* carried = it.Get();
          if (fleetSprite && carried->GetSprite()) {
            const CPoint at = fleetSprite->GetPosition();
            carried->GetSprite()->MoveTo(at.x + 16, at.y - 6);
          }
          _pPlayer->SelectUnit(carried);
        }
        // In a province that isn't water an event with the fleet's ID and its present location is
        // sent as well; at sea the carried units are only selected.
        if (p && !p->IsWater()) {
          auto* move = new CVXProvEvent(_CVXEVT_SET_IN_PROVINCE_, unit->GetID());
          move->GetBlock()->province = static_cast<uint32_t>(unit->GetLocation());
          move->GetBlock()->flag = 0;
          ProcessGlobalEvent(move);
        }
        _pPlayer->SwitchToCorrectUnitState();
        return result;
      }
    }
    if (!Borrowed(*unit)) {
      if (result == 0) {
        _pReorg->Enable();
        // Reorganising needs at least two divisions to share out, a place on the map, and a unit
        // that may attack and isn't retreating.
        if (unit->GetTotalSize() < 2 || unit->GetLocation() == 0 || !unit->MayAttack() ||
            unit->isRetreating)
          iw::DisableButton(_pReorg);
        result = _pReorg->Update(event);
        if (_pReorg->IsClicked()) {
          // With two or more units selected the reorganise window opens for them. A single unit is
          // handed to ReorganiseWithNewUnit, and if that fails the update goes on with the
          // controls below.
          if (selection->GetSize() >= 2) {
            _pPlayer->SwitchState(PS_REORG);
            return result;
          }
          if (_pPlayer->ReorganiseWithNewUnit(unit)) return result;
        }
      }
    } else if (result == 0) {
      result = _pReturn->Update(event);
      if (_pReturn->IsClicked()) _pPlayer->GiveControl(unit, unit->GetOriginalOwner());
    }
    if (CombatCount(*unit) != _pCombats->GetSize()) RebuildCombatList();
    if (result == 0 && !_pCombats->IsEmpty()) {
      result = _pCombats->Update(event);
      if (result == 1) RebuildCombatList();
    }
    if (result == 0) {
      _pTaskPlate->Enable();
      // Greys out the mission plate while the unit may not attack, is locked, has no location or
      // is fighting, so no panel can be opened then.
      if (!unit->MayAttack() || unit->IsLockedForMovement() || unit->GetLocation() == 0 ||
          unit->InCombat())
        iw::DisableButton(_pTaskPlate);
      result = _pTaskPlate->Update(event);
      if (_pTaskPlate->IsClicked()) {
        const CPoint mouse = CInput::GetMousePosition();
        _PanelX = mouse.x - 100;
        _PanelY = mouse.y;
        CIWUnitOrder*& slot = unit->isAirUnit()     ? _pAirOrder
                              : unit->isNavalUnit() ? _pNavyOrder
                                                    : _pArmyOrder;
        delete slot;
        // Unlike InitOrderTowards this passes no province along: the target starts as 0.
        slot = NewUnitOrder(unit, ORDER_MISSION, 0);
      }
    }
    if (unit->IsPureParatrooper() && result == 0) {
      _pLoadPara->Enable();
      // The units are copied into a CVXUnitList because the search for a free plane is a method of
      // that type. A null list simply leaves it empty, which disables the button. The copy is
      // emptied again as soon as the question is answered.
      CList<CVXUnit*>* here = unit->GetProvinceUnitList();
      CVXUnitList planes;
      if (here)
        for (auto it = here->Head(); !it.IsNone(); it = it.Next()) planes.AddTail(it.Get());
      if (!planes.HasEmptyTransportPlane(*unit) || unit->IsMoving() ||
          unit->IsLockedForMovement() || unit->InCombat() || !unit->HasSupply())
        iw::DisableButton(_pLoadPara);
      planes.RemoveAll();
      result = _pLoadPara->Update(event);
      if (_pLoadPara->IsClicked()) {
        CVXUnit* carrier = _pPlayer->LoadParatrooperOnBest(unit);
        // Once aboard, the paratroopers give way to the plane that carries them in the selection.
        // Without a carrier the selection stays empty, and SwitchToCorrectUnitState decides what
        // is shown.
        selection->DeSelectAll();
        if (carrier) _pPlayer->SelectUnit(carrier);
        _pPlayer->SwitchToCorrectUnitState();
        return result;
      }
    }
    bool loaded = false;
    // HasPort must be asked before the loop below, which uses the province and its port without
    // testing them.
    if (unit->isLandUnit() && HasPort(*unit) && result == 0) {
      _pLoadShips->Enable();
      CVXUnitList fleets;
      for (auto it = unit->GetProvince()->GetPort()->GetUnits().Head(); !it.IsNone();
           it = it.Next())
        fleets.AddTail(it.Get());
      if (!fleets.HasEmptyTransportShips(*unit) || unit->IsMoving() || unit->InCombat() ||
          unit->IsLockedForMovement())
        iw::DisableButton(_pLoadShips);
      fleets.RemoveAll();
      result = _pLoadShips->Update(event);
      loaded = result != 0;
      if (_pLoadShips->IsClicked()) {
        CVXUnit* carrier = _pPlayer->LoadUnitOnBestShip(unit);
        selection->DeSelectAll();
        if (carrier) _pPlayer->SelectUnit(carrier);
        _pPlayer->SwitchToCorrectUnitState();
        return result;
      }
    }
    if (!loaded && result == 0) {
      result = _pOffensive->Update(event);
      if (_pOffensive->IsClicked()) _pPlayer->StartOffensive(selection);
    }
    // The slot is made for one province, so it is replaced when the unit has moved on to another.
    if (_pProvince == nullptr || _pProvince->GetProvinceID() != unit->GetLocation()) {
      delete _pProvince;
      _pProvince = new CIWProvSlot(unit->GetLocation(), false);
    }
    if (result == 0 && unit->GetLocation() != 0) result = _pProvince->Update(event);
  }
  if (result == 0) result = CInformationWindow::Update(event);
  return result;
}

// Builds the count with strength and organisation behind it, rounded to whole numbers: 480.2 and
// 55.6 give " (480/56)". A unit larger than its commander's limit, say 12 under a limit of 9, gets
// the colour code in front. The commander must not be null.
std::string CUnitWindow::SizeLine(CVXUnit& unit) const {
  std::string line;
  if (unit.GetTotalSize() > unit.GetCommander()->GetCommandMax()) {
    line += kColourEscape;
    line += 'R';
  }
  const char* key = unit.isLandUnit() ? "MUW_DIV" : unit.isNavalUnit() ? "NUW_DIV" : "AUW_DIV";
  char text[256];
  iw::Format(text, sizeof text, iw::Text(key), unit.GetTotalSize());
  line += text;
  line += kColourEscape;
  line += kColourEscape;
  std::snprintf(text, sizeof text, " (%.f/%.f)", unit.GetTotalStrength(),
                unit.GetAverageOrganisation());
  line += text;
  return line;
}

// Places the controls as well as drawing them: Update and the tool tips test against the positions
// and areas set here. Whatever doesn't apply to the unit must therefore be moved off screen or
// have its area switched off, not merely be left undrawn.
int CUnitWindow::Draw(CVXDrawType type) {
  CInformationWindow::Draw(type);
  CVXUnit* unit = GetUnit();
  if (unit == nullptr || unit->isBeingDeleted) return 0;
  CRect clip(0, 0, 232, 1000);
  _pBackground->DrawAt(16, 112);
  _pLeader->MoveTo(24, 128);
  _pLeader->Draw(type);
  _pName->MoveTo(72, 128);
  _pName->SetDestinationImage(CVideo::pBackBuffer);
  _pName->Draw(type);
  CVXLeader* commander = unit->GetCommander();
  char text[512];
  std::snprintf(text, sizeof text, "%s %s", commander->GetRankName(),
                commander->GetName() ? commander->GetName() : "");
  iw::Print(iw::kFont14, text, 72, 142, iw::kBlack, &clip);
  iw::Print(iw::kFont14, SizeLine(*unit).c_str(), 72, 154, iw::kBlack);
  auto* fleet = dynamic_cast<CVXNavalUnit*>(unit);
  auto* air = dynamic_cast<CVXAirUnit*>(unit);
  if (fleet) {
    iw::Format(text, sizeof text, iw::Text("NIWNTP"), fleet->GetUsedTPC(), fleet->GetTPC());
    iw::Print(iw::kFont14, text, 24, 184, iw::kBlack);
    // Transports are left out, target type 0 goes into the first number and type 2 into the
    // second; other types count in neither. Three of type 0, four of type 2 and two transports
    // print "3/4".
    int capital = 0, light = 0;
    for (auto it = unit->Head(); !it.IsNone(); it = it.Next()) {
      if (it.Get()->type == DIV_TRANSPORT) continue;
      if (it.Get()->GetTargetType() == 0) ++capital;
      if (it.Get()->GetTargetType() == 2) ++light;
    }
    std::snprintf(text, sizeof text, "%d/%d", capital, light);
    iw::Print(iw::kFont14, text, 24, 196, iw::kBlack);
  }
  CProvince* here = unit->GetProvince();
  // A moving unit shows its speed into the next province, a resting one that in its present
  // province, and 0.0 when there is no province.
  CProvince* next = unit->IsMoving() ? CProvince::GetProvince(unit->GetNextProv()) : here;
  float speed = next ? unit->GetMovementSpeed(*next) : 0.0f;
  // Land units show a third more than GetMovementSpeed returns: 3.0 is printed as 4.0.
  if (unit->isLandUnit()) speed /= 0.75f;
  std::snprintf(text, sizeof text, "%.1f kmh", speed);
  // Fleets have already used the lines at 184 and 196 for transport and composition, so only land
  // units print their speed at the upper place.
  iw::Print(iw::kFont14, text, 24, unit->isLandUnit() ? 184 : 218, iw::kBlack);
  _pTaskPlate->MoveTo(72, 168);
  _pTaskPlate->Draw(type);
  iw::Print(iw::kFont14Bold, unit->GetMission().GetShortInfo(*unit), 74, 172, iw::kBlack, &clip);
  // The arrival time is left out while the unit is fighting or being bombarded, even if it is on
  // the move.
  if (unit->IsMoving() && unit->combats.IsEmpty() && unit->bombardment == nullptr) {
    char when[128];
    ConvertToLocaleTime(when, unit->GetFinalDestinationTime());
    iw::Format(text, sizeof text, iw::Text("DEV_READY"), when);
    iw::PrintRight(iw::kFont14, text, 232, 204, iw::kBlack);
  }
  // The symbol row.
  int at = 72;
  // Packs the visible symbols from left to right without gaps. If the headquarters symbol is
  // hidden and the supply symbol is 20 pixels wide, supply stands at 72 and the next one at 92.
  // Since show draws at once, a symbol's frame must be set before the call.
  auto show = [&](CSprite* symbol, bool shown) {
    if (!shown) {
      OffScreen(symbol);
      return;
    }
    symbol->DrawAt(at, 192);
    at += symbol->GetWidth();
  };
  show(_pHQ, unit->IsHQ());
  _pSupply->SetFrame(unit->HasSupply() ? 0 : 1);
  show(_pSupply, true);
  show(_pDigIn, unit->isLandUnit() && unit->GetDigIn() > 0.0f);
  show(_pDisorganised, !unit->MayAttack());
  show(_pLocked, unit->IsLockedForMovement());
  _pFuel->SetFrame(1);
  show(_pFuel, unit->HasFuelProblems());
  show(_pTroopsAboard, fleet && fleet->HasTroopsOn());
  show(_pPlanesAboard, fleet && fleet->HasPlanesOn());
  show(_pAttrition, here && here->CalcAttrition(unit) > 0.0f);
  show(_pPrioritized, unit->isPrioritized);
  // The supply text.
  if (unit->isLandUnit()) {
    const int supplier = here ? here->GetSupplierProvinceFor(unit->GetCountry()) : 0;
    if (unit->GetLocation() < 1 || supplier < 1) {
      std::snprintf(text, sizeof text, "%s", iw::Text("SUPPLY_OUT"));
    } else {
      const CProvince* from = CProvince::GetProvince(supplier);
      iw::Format(text, sizeof text, iw::Text("SUPPLIED_FROM"),
                 from && from->GetName() ? from->GetName() : "");
    }
  } else if (air) {
    // Without an air base province 0 is looked up, and a missing province or name leaves the place
    // in the text empty.
    const CProvince* base =
        CProvince::GetProvince(air->GetAirBase() ? air->GetAirBase()->GetLocation() : 0);
    char first[256], second[256];
    iw::Format(first, sizeof first, iw::Text("UNITBASED"),
               base && base->GetName() ? base->GetName() : "");
    iw::Format(second, sizeof second, iw::Text("UNITRANGE"),
               static_cast<double>(air->GetRange() * 100.0f));
    std::snprintf(text, sizeof text, "%s %s", first, second);
  } else if (fleet && fleet->GetNavalBase()) {
    const CProvince* base = CProvince::GetProvince(fleet->GetNavalBase()->GetLocation());
    char first[256], second[256];
    iw::Format(first, sizeof first, iw::Text("BASED_IN"),
               base && base->GetName() ? base->GetName() : "");
    iw::Format(second, sizeof second, iw::Text("UNITRANGE"),
               static_cast<double>(fleet->GetRange(MISSION_ATTACK) * 100.0f));
    std::snprintf(text, sizeof text, "%s %s", first, second);
  } else {
    std::snprintf(text, sizeof text, "%s", iw::Text("SUPPLY_OUT"));
  }
  iw::PrintRight(iw::kFont14, text, 240, 216, iw::kBlack);
  // Combats or the province.
  int s = 0;
  // Combats take the place of the province slot. From two combats on, the extra background makes
  // room for them: the division list loses 48 pixels of height, 282 to 234, and starts 48 lower,
  // so its bottom edge stays at 562 either way.
  if (!_pCombats->IsEmpty()) {
    _pCombats->MoveTo(16, 208);
    _pCombats->Draw(type);
    if (_pCombats->GetSize() >= 2) {
      _pExtraBackground->DrawAt(16, 280);
      _pDivisions->SetListSize(224, 234);
      s = 48;
    } else {
      _pDivisions->SetListSize(224, 282);
    }
  } else {
    _pDivisions->SetListSize(224, 282);
    if (_pProvince) {
      _pProvince->MoveTo(24, 232);
      _pProvince->Draw(type);
    }
  }
  SetArea(_SupplyArea, 24, 258, 240, 274 + s);
  if (fleet) {
    SetArea(_TransportArea, 24, 184, 72, 196);
    SetArea(_CompositionArea, 24, 196, 72, 208);
  } else {
    // An area that holds no point: for units other than fleets the transport and composition tips
    // must not appear.
    SetArea(_TransportArea, -100, -100, -100, -100);
    SetArea(_CompositionArea, -100, -100, -100, -100);
  }
  iw::Format(text, sizeof text, iw::Text("ESE_TXT"),
             static_cast<double>(unit->GetCurrentSupplyEff() * 100.0f));
  iw::Print(iw::kFont14, text, 24, 260 + s, 0);
  _pDivisions->MoveTo(16, 280 + s);
  _pDivisions->Draw(type);
  _pPriority->DrawAt(16, 600);
  iw::Print(iw::kFont14, iw::Text("UIW_PRIORITIZED"), 16, 622, iw::kWhite);
  // The button row, from the right.
  for (CVXBtn* b : {_pUnload, _pReorg, _pReturn, _pLoadPara, _pDropPara, _pLoadShips, _pOffensive})
    OffScreen(b);
  OffScreen(_pFlag);
  int row = 208;
  // A fleet with troops or a plane with paratroopers offers unloading or dropping instead of
  // reorganising. The return button of a borrowed unit ignores this flag.
  bool reorgShown = true;
  if (fleet && fleet->HasTroopsOn()) {
    _pUnload->DrawAt(row, 592);
    row = 168;
    reorgShown = false;
  }
  if (air && !air->paratroopers.IsEmpty()) reorgShown = false;
  if (Borrowed(*unit)) {
    _pReturn->DrawAt(row, 592);
    _pFlag->DrawAt(row, 628);
    row -= 40;
  } else if (reorgShown) {
    _pReorg->DrawAt(row, 592);
    row -= 40;
  }
  if (unit->IsPureParatrooper()) {
    _pLoadPara->DrawAt(row, 592);
    row -= 40;
  } else if (air && !air->paratroopers.IsEmpty()) {
    _pDropPara->DrawAt(row, 592);
    row -= 40;
  }
  if (unit->isLandUnit() && HasPort(*unit)) {
    _pLoadShips->DrawAt(row, 592);
    row -= 40;
  }
  if (unit->isLandUnit()) _pOffensive->DrawAt(row, 592);
  // Drawn last so that the panel lies over everything else in the window.
  if (CIWUnitOrder* panel = GetOrderPanel()) {
    panel->MoveTo(_PanelX, _PanelY);
    panel->Draw(type);
  }
  return 0;
}

// Explains the offensive button: the costs when an offensive can start, otherwise the reason why
// not. A unit that isn't on land, lacks supply or retreats is reported at once, while a running
// offensive is only noted, so that such a reason in a later unit takes precedence.
const char* CUnitWindow::OffensiveRollover() {
  CVXSelectedUnitList* selection = _pPlayer->GetSelection();
  const float supply = _pPlayer->CalcOffensiveSupplyCost(selection);
  const float fuel = _pPlayer->CalcOffensiveFuelCost(selection);
  if (_pPlayer->CanStartOffensive(selection))
    return iw::Format(_Delayed, sizeof _Delayed, iw::Text("UIW_OFFENSIVE_DELAYED"), 50.0,
                      static_cast<double>(supply), static_cast<double>(fuel));
  bool already = false;
  for (auto it = selection->Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* u = it.Get();
    if (!u->isLandUnit()) return iw::Text("UIW_OFFENSIVE_NOT_LAND");
    if (!u->HasSupply()) return iw::Text("UIW_OFFENSIVE_OOS");
    if (u->isRetreating) return iw::Text("UIW_OFFENSIVE_RETREAT");
    for (auto d = u->Head(); !d.IsNone(); d = d.Next())
      if (d.Get()->HasOffensive()) already = true;
  }
  if (already) return iw::Text("UIW_OFFENSIVE_ALREADY");
  // Emptied first, because the buffer still holds the last text and would otherwise be returned
  // when neither stock falls short. The messages give the missing amount: a cost of 500 against a
  // stock of 320 shows 180.
  _Delayed[0] = '\0';
  if (supply > _pPlayer->GetResource(RESOURCE_SUPPLIES))
    iw::Format(_Delayed, sizeof _Delayed, iw::Text("UIW_OFFENSIVE_NO_SUPPLIES"),
               static_cast<double>(supply - _pPlayer->GetResource(RESOURCE_SUPPLIES)));
  if (fuel > _pPlayer->GetResource(RESOURCE_OIL))
    iw::Format(_Delayed, sizeof _Delayed, iw::Text("UIW_OFFENSIVE_NO_FUEL"),
               static_cast<double>(fuel - _pPlayer->GetResource(RESOURCE_OIL)));
  return _Delayed;
}

// The first match wins, so the order of the tests matters where places overlap, and an open order
// panel answers for the whole window. Formatted texts live in the member _Instant: they outlast
// the call but are overwritten by a later one.
const char* CUnitWindow::GetInstantRollover(int x, int y) {
  CVXUnit* unit = GetUnit();
  if (unit == nullptr) return nullptr;
  if (CIWUnitOrder* panel = GetOrderPanel()) return panel->GetInstantRollover(x, y);
  if (_pOffensive->Within(x, y)) return iw::Text("UIW_OFFENSIVE");
  if (_pProvince && _pProvince->Within(x, y)) return _pProvince->GetInstantRollover(x, y);
  if (InArea(_SupplyArea, x, y)) return unit->GetCurrentSupplyEffInfo();
  auto* fleet = dynamic_cast<CVXNavalUnit*>(unit);
  if (InArea(_CompositionArea, x, y)) {
    // The composition factor is worked out for a list of units, so the fleet is put into a list of
    // its own for the question. A factor of 0.8 is shown as 80.
    CVXUnitList single;
    single.AddTail(unit);
    const float factor = single.GetFleetCompositionFactor();
    single.RemoveAll();
    return iw::Format(_Instant, sizeof _Instant, iw::Text("FLEET_COMPOSITION_IRO"),
                      static_cast<double>(factor * 100.0f));
  }
  if (InArea(_TransportArea, x, y) && fleet)
    return iw::Format(_Instant, sizeof _Instant, iw::Text("TC_IRO_INFO"), fleet->GetUsedTPC(),
                      fleet->GetTPC());
  if (_pLoadPara->Within(x, y) && unit->IsPureParatrooper()) {
    CList<CVXUnit*>* here = unit->GetProvinceUnitList();
    CVXUnitList planes;
    if (here)
      for (auto it = here->Head(); !it.IsNone(); it = it.Next()) planes.AddTail(it.Get());
    // True when a plane with room for the unit was found. The reasons below repeat, one by one,
    // the conditions under which Update disables the button; a change to one needs the same change
    // in the other.
    const bool empty = planes.HasEmptyTransportPlane(*unit);
    planes.RemoveAll();
    if (!empty) return iw::Text("PARANOTRANSPORT");
    if (unit->IsMoving()) return iw::Text("PARAMOVING");
    if (unit->IsLockedForMovement()) return iw::Text("PARAULOCKED");
    if (unit->InCombat()) return iw::Text("PARACOMBAT");
    return iw::Text(unit->HasSupply() ? "PARAOKLOAD" : "PARANOTSUPPLY");
  }
  if (_pLoadShips->Within(x, y) && unit->isLandUnit() && HasPort(*unit)) {
    CVXUnitList fleets;
    for (auto it = unit->GetProvince()->GetPort()->GetUnits().Head(); !it.IsNone(); it = it.Next())
      fleets.AddTail(it.Get());
    const bool ships = fleets.HasEmptyTransportShips(*unit);
    fleets.RemoveAll();
    if (!ships) return iw::Text("SHIPNOTRANSPORT");
    if (unit->IsLockedForMovement()) return iw::Text("PARAULOCKED");
    if (unit->IsMoving()) return iw::Text("SHIPLMOVING");
    return iw::Text(unit->InCombat() ? "SHIPLCOMBAT" : "SHIPOKLOAD");
  }
  if (unit->IsLockedForMovement() && _pLocked->Within(x, y)) return iw::Text("UNITISLOCKED");
  if (_pUnload->Within(x, y)) return iw::Text("SHIPUNLOADTROOPS");
  if (_pPrioritized->Within(x, y)) return iw::Text("PRIOICON_IRO");
  CProvince* here = unit->GetProvince();
  if (_pAttrition->Within(x, y) && here)
    return iw::Format(_Instant, sizeof _Instant, iw::Text("UIW_ATTRITION"),
                      static_cast<double>(here->CalcAttrition(unit) * 7.0f));
  auto* air = dynamic_cast<CVXAirUnit*>(unit);
  if (_pDropPara->Within(x, y) && air && !air->paratroopers.IsEmpty())
    return iw::Text("UIW_PARATROOP");
  if (_pTaskPlate->Within(x, y)) return unit->GetMission().GetDesc(*unit);
  if (_pFuel->Within(x, y)) return iw::Text("UIW_OIL_PROBLEM");
  if (_pPlanesAboard->Within(x, y)) return iw::Text("UIW_PLANES_ABOARD");
  if (_pTroopsAboard->Within(x, y)) return iw::Text("UIW_TROOPS_ABOARD");
  if (_pReturn->Within(x, y))
    return iw::Text(unit->GetOriginalOwner() == _pPlayer ? "UIW_RETURNFORCETOUS"
                                                         : "UIW_RETURNFORCE");
  if (_pPriority->Within(x, y)) return iw::Text("UIW_PRIORITIZED");
  if (_pReorg->Within(x, y)) return iw::Text(_pReorg->IsDisabled() ? "UIW_REORG_DIS" : "UIW_REORG");
  if (_pDigIn->Within(x, y))
    return iw::Format(_Instant, sizeof _Instant, iw::Text("UIW_DIGIN"),
                      static_cast<double>(unit->GetDigIn()));
  if (_pDisorganised->Within(x, y)) {
    char when[128];
    ConvertToLocaleTime(when, unit->GetAllowedToAttackDate());
    return iw::Format(_Instant, sizeof _Instant, iw::Text("MAYNOTATTACK"), when);
  }
  if (_pHQ->Within(x, y) && unit->IsHQ()) return iw::Text("UIW_HQ");
  if (_pSupply->Within(x, y)) return iw::Text(unit->HasSupply() ? "UIW_SUPPLY" : "UIW_OUTOFSUPPLY");
  // No control stands here, so the spot is a band measured from the window's corner.
  // GetDelayedRollover has the same numbers, and the two must be changed together.
  if (y >= GetY() + 42 && y <= GetY() + 60 && x > GetX() + 160) return iw::Text("UIW_TSTRENGTH");
  if (_pLeader->Within(x, y)) return unit->GetCommander()->GetInfo();
  if (_pDivisions->Within(x, y)) return _pDivisions->GetInstantRollover(x, y);
  return nullptr;
}

// Follows the same pattern as GetInstantRollover, with longer texts, and null where there is
// nothing to add.
const char* CUnitWindow::GetDelayedRollover(int x, int y) {
  CVXUnit* unit = GetUnit();
  if (unit == nullptr) return nullptr;
  if (CIWUnitOrder* panel = GetOrderPanel()) return panel->GetDelayedRollover(x, y);
  if (_pLeader->Within(x, y)) return iw::Text("UIW_LEADERBUTTON");
  if (_pProvince && _pProvince->Within(x, y)) return _pProvince->GetDelayedRollover(x, y);
  if (InArea(_CompositionArea, x, y)) return iw::Text("FLEET_COMPOSITION_DRO");
  if (_pReturn->Within(x, y)) return nullptr;
  CProvince* here = unit->GetProvince();
  // The attrition text is asked for the first division, so an empty unit has to be ruled out
  // first.
  if (_pAttrition->Within(x, y) && here && !unit->IsEmpty())
    return here->GetAttritionInfo(unit->Head().Get());
  if (_pReorg->Within(x, y)) return iw::Text("UIW_REORG_DESC");
  auto* fleet = dynamic_cast<CVXNavalUnit*>(unit);
  if (fleet && _pPlanesAboard->Within(x, y)) {
    // _Built is a member that keeps its last text, so it is cleared before it is filled again. The
    // result is copied into _Delayed as an argument and not as the format, so percent signs in it
    // stay as they are.
    _Built.clear();
    _pPlayer->BuildUnitInfoString(fleet->carriedAir, _Built);
    return iw::Format(_Delayed, sizeof _Delayed, "%s", _Built.c_str());
  }
  if (fleet && _pTroopsAboard->Within(x, y)) {
    _Built.clear();
    _pPlayer->BuildUnitInfoString(fleet->carriedLand, _Built);
    return iw::Format(_Delayed, sizeof _Delayed, "%s", _Built.c_str());
  }
  if (_pSupply->Within(x, y) && unit->HasSupply()) return iw::Text("UIW_SUPPLY_DESC");
  if (_pHQ->Within(x, y) && unit->IsHQ())
    return iw::Text(unit->IsActiveHQ() ? "UIW_HQ_DESC" : "UIW_HQ_INACTIVE");
  if (y >= GetY() + 42 && y <= GetY() + 60 && x > GetX() + 160)
    return iw::Text("UIW_TSTRENGTH_DESC");
  if (_pTaskPlate->Within(x, y))
    return CMission::GetTypeDesc(unit->GetMission().type, unit->isNavalUnit());
  if (_pPriority->Within(x, y)) return iw::Text("UIW_PRIORITIZED_DELAYED");
  if (_pOffensive->Within(x, y)) return OffensiveRollover();
  if (_pDivisions->Within(x, y)) return _pDivisions->GetDelayedRollover(x, y);
  return nullptr;
}

// Lets code that has no pointer to the window ask whether a point lies on an open order panel.
// False without a player or when the unit state has no window of this type.
bool UnitWindowOverOrderPlate(CPoint point) {
  auto* window = gpPlayer ? dynamic_cast<CUnitWindow*>(gpPlayer->GetWindow(PS_UNIT)) : nullptr;
  return window != nullptr && window->IsOverOrderPlate(point.x, point.y);
}
