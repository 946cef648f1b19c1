// The division window: what it shows of the division by its kind, the buttons that send the
// country's disband, brigade and bomb commands, the brigade attachment box, the rename posted on
// leaving, the paging through the unit's divisions and the tool tips.
#include "infowindows/DivisionWindow.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "country/Country.h"
#include "graphics/Btn.h"
#include "graphics/EditBox.h"
#include "graphics/GenericButton.h"
#include "graphics/Input.h"
#include "graphics/NewListBox.h"
#include "graphics/Rect.h"
#include "graphics/Video.h"
#include "infowindows/DeploySlot.h"
#include "infowindows/ProvSlot.h"
#include "infowindows/UnitInfoSlot.h"
#include "infowindows/WindowKit.h"
#include "map/Province.h"
#include "mapview/GameMap.h"
#include "mapview/GameMapBase.h"
#include "mapview/Player.h"
#include "military/AirUnit.h"
#include "military/Division.h"
#include "military/DivisionTemplate.h"
#include "military/Unit.h"
#include "session/EventClasses.h"
#include "session/Global.h"
#include "session/event.h"

namespace {

// The window's formatted tool tips share it.
char gDivisionWindowText[5120];

// Rollovers test some buttons by position without asking whether they apply to the division, so a
// control that doesn't apply has to be parked here or its old spot would go on answering.
void OffScreen(CSprite* sprite) { sprite->MoveTo(-1000, -1000); }

// A bombardment counts as battle even when InCombat() is false. Both disbanding and brigade
// changes are barred by this test.
bool InBattle(const CVXUnit& unit) { return unit.InCombat() || unit.bombardment != nullptr; }

// Brigades in the pool are CDivision objects too; the type DIV_NONE is what sets them apart from
// whole divisions.
bool IsFreeBrigade(const CDivision& division) { return division.type == DIV_NONE; }

// A free brigade of the pool that the division can take.
bool FitsAsBrigade(CVXCountry& country, CDivision& division, CDivision& pooled) {
  // The attachment box fills its list with this test and the window enables its attach button with
  // it, so the two must keep using the same rule. Dormant entries are passed over before CanAttach
  // is asked.
  return !pooled.dormant && IsFreeBrigade(pooled) && country.CanAttach(&division, &pooled);
}

// One statistics line: its label, and how its value is written.
enum class Shown { Plain, OneDecimal, Percent, Strength, Organisation, SupplyEfficiency };
// The value is used for Plain, OneDecimal and Percent only. For the other kinds Value() reads the
// division itself, which is why the tables give 0 there.
struct Line {
  const char* key;
  Shown shown;
  float value;
};

// The result is a copy, so it outlives the local buffer. The percent formats write a backslash
// before the percent sign: a morale of 85 comes out as 85\%.
std::string Value(const CDivision& d, const Line& line) {
  char text[64];
  switch (line.shown) {
    case Shown::Strength:
      // The maximum is written only when it differs from 100: strength 80 of 120 gives 80/120\%,
      // while 80 of 100 gives just 80\%.
      if (d.max_strength != 100.0f)
        std::snprintf(text, sizeof text, "%.f/%.f\\%%", d.strength, d.max_strength);
      else
        std::snprintf(text, sizeof text, "%.f\\%%", d.strength);
      break;
    case Shown::Organisation:
      std::snprintf(text, sizeof text, "%.f/%.f\\%%", d.organisation, d.GetDefaultOrganisation());
      break;
    case Shown::Percent: std::snprintf(text, sizeof text, "%.f\\%%", line.value); break;
    case Shown::OneDecimal: std::snprintf(text, sizeof text, "%.1f", line.value); break;
    case Shown::SupplyEfficiency:
      // The efficiency is a fraction and is scaled here, so 0.75 is written as 75\%.
      std::snprintf(text, sizeof text, "%.f\\%%", d.GetCurrentSupplyEff(true) * 100.0f);
      break;
    case Shown::Plain: std::snprintf(text, sizeof text, "%.f", line.value); break;
  }
  return text;
}

}  // namespace

// ---- The attachment box ----

CBrigadeAttachmentWindow::CBrigadeAttachmentWindow()
    : CSprite("gfx\\interface\\bg_brigade.bmp"),
      _pList(new CNewListBox(224, 400, LISTBOX_DEFAULT, 0)),
      _pClose(new CVXGenericButton(iw::Text("CLOSE"), iw::Font(iw::kFont14Bold), 120)) {
  // The box takes its division from the global player, not from a parameter, so the opener must
  // call SetDivision first. Without a player or a division the list stays empty.
  CDivision* shown = gpPlayer ? gpPlayer->GetDivision() : nullptr;
  if (shown != nullptr)
    for (auto it = gpPlayer->m_ForcePool.Head(); !it.IsNone(); it = it.Next())
      if (FitsAsBrigade(*gpPlayer, *shown, *it.Get()))
        _pList->AddTail(new CIWRedeploymentSlot(it.Get(), nullptr));
  _pList->ResetPos();
}

// The rows were made with new in the constructor, so they are cleared while the list still exists.
CBrigadeAttachmentWindow::~CBrigadeAttachmentWindow() {
  iw::ClearList(_pList);
  delete _pList;
  delete _pClose;
}

// The list follows the box, but the name and the close button stand at fixed coordinates that
// match the place CDivisionWindow::Draw gives the box, (16, 112). Moving the box there means
// changing them here as well.
int CBrigadeAttachmentWindow::Draw(CVXDrawType type) {
  CSprite::Draw(type);
  _pList->MoveTo(GetX(), GetY() + 40);
  _pList->Draw(type);
  CDivision* shown = gpPlayer ? gpPlayer->GetDivision() : nullptr;
  if (shown && shown->GetName())
    iw::PrintCenter(iw::kFont14Bold, shown->GetName(), 128, 116, iw::kBlack);
  _pClose->DrawAt(64, 600);
  return 0;
}

// The box never deletes itself: an answer of 1 asks the owning window to do it. The list sees the
// event first, and the close button gets it only when the list answers 0.
int CBrigadeAttachmentWindow::Update(CVXEvent* event) {
  int result = _pList->Update(event);
  if (result == 1) return 1;
  if (result == 0) {
    result = _pClose->Update(event);
    if (_pClose->IsClicked()) return 1;
  }
  // Releasing the left button outside the box closes it too, provided neither the list nor the
  // close button took the event.
  if (result == 0 && event->GetType() == _CVXEVT_MOUSELBUP_) {
    const CPoint at = iw::MousePoint(event);
    if (!WithinBox(at.x, at.y)) return 1;
  }
  return result;
}

const char* CBrigadeAttachmentWindow::GetInstantRollover(int x, int y) {
  return _pList->Within(x, y) ? _pList->GetInstantRollover(x, y) : nullptr;
}

const char* CBrigadeAttachmentWindow::GetDelayedRollover(int x, int y) {
  return _pList->Within(x, y) ? _pList->GetDelayedRollover(x, y) : nullptr;
}

// ---- The window ----

CDivisionWindow::CDivisionWindow(CVXPlayer* player)
    : CInformationWindow(player),
      _pDisband(new CVXBtn("gfx\\interface\\button_disband.bmp", 0, 0)),
      _pDetach(new CVXBtn("gfx\\interface\\button_detach.bmp", 0, 0)),
      _pAttach(new CVXBtn("gfx\\interface\\button_attach.bmp", 0, 0)),
      _pKills(new CVXBtn("gfx\\interface\\button_kills.bmp", 0, 0)),
      _pLoad(new CVXBtn("gfx\\interface\\button_loadnuke.bmp", 0, 0)),
      _pUnload(new CVXBtn("gfx\\interface\\button_unloadnuke.bmp", 0, 0)),
      _pBomb(new CSprite("gfx\\interface\\res_nuke.bmp")),
      _pName(new CEditBox(0, 0, 192, 63, iw::Font("gfx\\fonts\\eurostilecond20bold.bmp"),
                          CVideo::pBackBuffer, "")),
      _pModel(new CSprite("gfx\\interface\\ill_div_noimage.bmp")),
      _pBrigade(new CSprite),
      _pBackground(new CSprite("gfx\\interface\\bg_division.bmp")) {
  _pName->SetColor("%000");
  // The controls are created at (0, 0) and get their places only in Draw, so they are parked until
  // then. The casts give the braced list a single element type.
  for (CSprite* sprite : {static_cast<CSprite*>(_pDisband), static_cast<CSprite*>(_pDetach),
                          static_cast<CSprite*>(_pAttach), static_cast<CSprite*>(_pKills),
                          static_cast<CSprite*>(_pLoad), static_cast<CSprite*>(_pUnload), _pBomb})
    OffScreen(sprite);
}

// The province row, unit row and box may still be null here if their state was never entered;
// delete accepts that.
CDivisionWindow::~CDivisionWindow() {
  for (CVXBtn* button : {_pDisband, _pDetach, _pAttach, _pKills, _pLoad, _pUnload}) delete button;
  for (CSprite* sprite : {_pBomb, _pModel, _pBrigade, _pBackground}) delete sprite;
  delete _pName;
  delete _pProvince;
  delete _pUnit;
  delete _pBox;
}

// The window keeps the ID and looks the object up on every call, so a division that has gone
// yields null instead of a dangling pointer. Callers must test the result, and must not keep it
// across events.
CDivision* CDivisionWindow::GetDivision() const {
  if (_Division == NOID) return nullptr;
  return dynamic_cast<CDivision*>(CVXDynamicObject::GetObjectFromID(_Division));
}

bool CDivisionWindow::HasOpenEditBox() { return _pName->IsActive(); }

void CDivisionWindow::InitState() {
  // The division comes from the player's current selection, so whoever switches to this state has
  // to set it beforehand. From here on the window works from the stored ID.
  CDivision* d = _pPlayer ? _pPlayer->GetDivision() : nullptr;
  _Division = d ? d->GetID() : NOID;
  if ((CGameMapBase::MapMode.flags & 1) == 0 && gpMap && _pPlayer)
    gpMap->SetColorCoding(_pPlayer->GetCountryID(), COLORCODE_TERRAIN);
  // The box must start with exactly the division's name, or an empty text when it has none:
  // EndState compares the two and would otherwise post a rename the player never made.
  _pName->SetActive(false);
  _pName->ClearString();
  _pName->StoreString(d && d->GetName() ? d->GetName() : "");
  delete _pBox;
  _pBox = nullptr;
  CVXUnit* unit = d ? d->GetUnit() : nullptr;
  // Both rows are bound to their province or unit when constructed, so they are rebuilt for each
  // division shown. Without a unit they are made for province 0 and a null unit.
  delete _pProvince;
  _pProvince = new CIWProvSlot(unit ? unit->GetLocation() : 0, false);
  delete _pUnit;
  _pUnit = new CIWUnitInfoSlot(unit, nullptr);
  if (d != nullptr && _pPlayer != nullptr) {
    char file[256];
    // The picture depends on the type and model. If its file can't be opened, the general "no
    // image" picture takes its place.
    _pPlayer->BuildSpriteName(file, sizeof file, "div", d->type, d->model);
    if (iw::Opens(file))
      _pModel->SetBitmap(file);
    else
      _pModel->SetBitmap("gfx\\interface\\ill_div_noimage.bmp");
    // Without a brigade the sprite keeps whatever bitmap it had; Draw shows it only when extra is
    // set.
    if (d->extra != EXTRA_NONE) {
      _pPlayer->BuildSpriteName(file, sizeof file, "bri", d->extra, d->brigade_model);
      _pBrigade->SetBitmap(file);
    }
  }
}

// The box is removed even if the division has gone; the rename needs a living division. Names are
// compared without regard to case, so a change of capitals alone posts nothing.
void CDivisionWindow::EndState() {
  CDivision* d = GetDivision();
  delete _pBox;
  _pBox = nullptr;
  if (d == nullptr || strcasecmp(_pName->GetText(), d->GetName() ? d->GetName() : "") == 0) return;
  auto* rename = new CVXRenameObjectEvent(_CVXEVT_RENAME_OBJECT_, d->GetID());
  rename->GetBlock()->object = d->GetID();
  // The name is not changed here but sent as an event. A text longer than the block's array is cut
  // to fit and stays terminated.
  std::snprintf(rename->GetBlock()->name, sizeof rename->GetBlock()->name, "%s", _pName->GetText());
  PostGlobalEvent(rename);
}

// Does nothing without a unit or a player. The new division is set before the state switch because
// InitState reads it from the player.
void CDivisionWindow::Step(int direction) {
  CDivision* d = GetDivision();
  CVXUnit* unit = d ? d->GetUnit() : nullptr;
  if (unit == nullptr || _pPlayer == nullptr) return;
  auto at = unit->Find(d);
  if (at.IsNone()) return;
  auto next = direction > 0 ? at.Next() : at.Previous();
  // Paging wraps round: in a unit of A, B and C, next from C leads to A and previous from A to C.
  // A unit with one division comes back to itself.
  if (next.IsNone()) next = direction > 0 ? unit->Head() : unit->Tail();
  _pPlayer->SetDivision(next.Get());
  _pPlayer->SwitchState(PS_DIVISION);
}

// The unit and _pPlayer are used untested, so callers must have checked both, as Update does. The
// change needs a unit of the player's own, under its original country, in supply, on land and out
// of battle, and a division that isn't locked. The province is tested for null before IsWater is
// called on it.
bool CDivisionWindow::BrigadeChangeRefused(CDivision& d) const {
  CVXUnit* unit = d.GetUnit();
  CProvince* here = unit->GetProvince();
  return InBattle(*unit) || unit->GetOriginalOwner() != unit->GetCountry() || here == nullptr ||
         here->IsWater() || !unit->HasSupply() || unit->GetOriginalOwner() != _pPlayer || d.locked;
}

int CDivisionWindow::Update(CVXEvent* event) {
  CDivision* d = GetDivision();
  CVXUnit* unit = d ? d->GetUnit() : nullptr;
  // With the division or its unit gone there is nothing to operate on, so the base window still
  // gets the event and the player then leaves this state.
  if (d == nullptr || unit == nullptr || _pPlayer == nullptr) {
    const int result = CInformationWindow::Update(event);
    if (_pPlayer) _pPlayer->SwitchState(PS_NONE);
    return result;
  }
  int result = 0;
  // An open box sees the event before the unit row. Its answer 1 means "close me" and is turned
  // into 3, so that it isn't handed on as this window's own 1, yet still counts as taken for the
  // controls that wait for a 0.
  if (_pBox != nullptr) {
    result = _pBox->Update(event);
    if (result == 1) {
      delete _pBox;
      _pBox = nullptr;
      result = 3;
    } else if (result == 0) {
      result = _pUnit->Update(event);
    }
  } else {
    result = _pUnit->Update(event);
  }
  // The tests below only ever disable, so every button is enabled afresh on each event. Otherwise
  // one barred during a battle would stay barred after it.
  for (CVXBtn* button : {_pDisband, _pDetach, _pAttach, _pKills, _pLoad, _pUnload})
    button->Enable();
  // The cast may give null, which is tested before use. An air unit with paratroopers aboard can't
  // have its wings disbanded, nor can a unit in battle or one whose original owner is another
  // country.
  auto* air = dynamic_cast<CVXAirUnit*>(unit);
  if (InBattle(*unit) || unit->GetOriginalOwner() != _pPlayer ||
      (d->IsAir() && air && !air->paratroopers.IsEmpty()))
    iw::DisableButton(_pDisband);
  if (d->IsAir()) {
    // Only one button of the pair is updated, depending on whether the wing carries a bomb. A
    // click gives the command and ends the handling at once.
    if (d->HasNuke()) {
      if (!_pPlayer->CanLoadNuke(d)) iw::DisableButton(_pUnload);
      result = _pUnload->Update(event);
      if (_pUnload->IsClicked()) {
        _pPlayer->UnLoadNuke(d);
        return result;
      }
    } else {
      // Loading needs a bomb in the player's stock as well as a wing that CanLoadNuke accepts;
      // with m_Nukes at 0 the button is disabled whatever the wing.
      if (_pPlayer->m_Nukes < 1 || !_pPlayer->CanLoadNuke(d)) iw::DisableButton(_pLoad);
      result = _pLoad->Update(event);
      if (_pLoad->IsClicked()) {
        _pPlayer->LoadNuke(d);
        return result;
      }
    }
  }
  if (result == 0) {
    result = _pDisband->Update(event);
    if (_pDisband->IsClicked()) {
      // Nothing is disbanded here. ConfirmAction is given no division, so the selection has to be
      // set first to tell it which one is meant.
      _pPlayer->SetDivision(d);
      _pPlayer->ConfirmAction(CONFIRM_DISBAND);
      return result;
    }
  }
  if (result == 0 && _pProvince) result = _pProvince->Update(event);
  // This comes before either button is updated, so that a refused button is already disabled when
  // it sees the event.
  if (BrigadeChangeRefused(*d)) {
    iw::DisableButton(_pDetach);
    iw::DisableButton(_pAttach);
  }
  if (d->extra != EXTRA_NONE) {
    if (result == 0) {
      result = _pDetach->Update(event);
      if (_pDetach->IsClicked()) _pPlayer->RemoveBrigade(d);
    }
  } else {
    // The pool is searched on every event because its contents can change while the window is
    // open; the first fitting brigade ends the search.
    bool any = false;
    for (auto it = _pPlayer->m_ForcePool.Head(); !it.IsNone() && !any; it = it.Next())
      any = FitsAsBrigade(*_pPlayer, *d, *it.Get());
    if (!any) iw::DisableButton(_pAttach);
    if (result == 0) {
      result = _pAttach->Update(event);
      if (_pAttach->IsClicked()) {
        // The order matters: the box's constructor reads the selected division from the player to
        // decide which brigades to list.
        _pPlayer->SetDivision(d);
        delete _pBox;
        _pBox = new CBrigadeAttachmentWindow;
      }
    }
    if (result == 0) result = _pDetach->Update(event);
  }
  // The name box gets no events while _isControl is set, so nothing typed in that state ends up in
  // the name.
  if (result == 0 && !CInput::_isControl) result = _pName->Update(event);
  if (d->IsNaval()) {
    // A ship that has sunk nothing keeps its button on show, but disabled. A click otherwise
    // selects the division for the list of kills and switches the state.
    if (d->GetOurSunksCount() == 0) iw::DisableButton(_pKills);
    if (result == 0) {
      result = _pKills->Update(event);
      if (_pKills->IsClicked()) {
        _pPlayer->SetDivision(d);
        _pPlayer->SwitchState(PS_KILLS);
        return result;
      }
    }
  }
  if (result == 0) result = CInformationWindow::Update(event);
  // The division is looked up again, not tested through d, because handling the event may have
  // removed it. In that case the window is left.
  if (GetDivision() == nullptr) _pPlayer->SwitchState(PS_NONE);
  return result;
}

// Three rows are common to all kinds, the class of the division decides the rows in the middle,
// and supply efficiency closes the table. Rows are printed in the order they are added.
void CDivisionWindow::DrawStatistics(CDivision& d) {
  std::vector<Line> lines = {{"BINFO_STRENGTH", Shown::Strength, 0},
                             {"BINFO_ORG", Shown::Organisation, 0},
                             {"BINFO_MOR", Shown::Percent, d.morale}};
  // The start and spacing suit the number of rows. A land division has 3 + 12 + 1 = 16, so the
  // last stands at 360 + 15 * 13 = 555, above the buttons at 592. Adding rows means checking this
  // sum again.
  int y = 360, step = 13;
  if (auto* land = dynamic_cast<CLandDivision*>(&d)) {
    lines.insert(lines.end(), {{"BINFO_SO", Shown::Percent, land->GetSoftness()},
                               {"BINFO_HA", Shown::Plain, land->GetHardAttack()},
                               {"BINFO_SA", Shown::Plain, land->GetSoftAttack()},
                               {"BINFO_AA", Shown::Plain, land->GetAirAttack()},
                               {"BINFO_DD", Shown::Plain, land->GetDefensiveness()},
                               {"BINFO_TD", Shown::Plain, land->GetToughness()},
                               {"BINFO_AD", Shown::Plain, land->GetAirDefence()},
                               {"BINFO_SP", Shown::Plain, land->GetSuppression()},
                               {"BINFO_MS", Shown::Plain, land->GetSpeed()},
                               {"BINFO_SU", Shown::OneDecimal, land->GetSupplyConsumption()},
                               {"BINFO_FU", Shown::OneDecimal, land->GetFuelConsumption()},
                               {"BINFO_EXP", Shown::Plain, land->experience}});
  } else if (auto* ship = dynamic_cast<CNavalDivision*>(&d)) {
    // Ships have 20 rows, so they start higher and stand closer: the last is at 353 + 19 * 11 =
    // 562. At the land spacing it would fall at 600, over the buttons.
    y = 353;
    step = 11;
    lines.insert(lines.end(), {{"BINFO_SEA", Shown::Plain, ship->GetSeaAttack()},
                               {"BINFO_SHOR", Shown::Plain, ship->GetShoreBombardment()},
                               {"BINFO_AA", Shown::Plain, ship->GetAirAttack()},
                               {"BINFO_SD", Shown::Plain, ship->GetSeaDefence()},
                               {"BINFO_AD", Shown::Plain, ship->GetAirDefence()},
                               {"BINFO_MS", Shown::Plain, ship->GetSpeed()},
                               {"BINFO_SU", Shown::OneDecimal, ship->GetSupplyConsumption()},
                               {"BINFO_FU", Shown::OneDecimal, ship->GetFuelConsumption()},
                               {"BINFO_RANGE", Shown::Plain, ship->GetRange()},
                               {"BINFO_SDC", Shown::Plain, ship->GetSurfaceDetectionCapability()},
                               {"BINFO_ADC", Shown::Plain, ship->GetAirDetectionCapability()},
                               {"BINFO_SUC", Shown::Plain, ship->GetSubDetectionCapability()},
                               {"BINFO_SUA", Shown::Plain, ship->GetSubAttack()},
                               {"BINFO_VIS", Shown::Plain, ship->GetVisibility()},
                               {"BINFO_EXP", Shown::Plain, ship->experience},
                               {"BINFO_FD", Shown::Plain, ship->GetMinimumDistance()}});
  } else if (auto* wing = dynamic_cast<CAirDivision*>(&d)) {
    // Air wings have 18 rows, the last at 357 + 17 * 12 = 561.
    y = 357;
    step = 12;
    lines.insert(lines.end(), {{"BINFO_STR", Shown::Plain, wing->GetStrategicAttack()},
                               {"BINFO_SA", Shown::Plain, wing->GetSoftAttack()},
                               {"BINFO_HA", Shown::Plain, wing->GetHardAttack()},
                               {"BINFO_NAV", Shown::Plain, wing->GetNavalAttack()},
                               {"BINFO_AA", Shown::Plain, wing->GetAirAttack()},
                               {"BINFO_SUD", Shown::Plain, wing->GetSurfaceDefence()},
                               {"BINFO_AD", Shown::Plain, wing->GetAirDefence()},
                               {"BINFO_MS", Shown::Plain, wing->GetSpeed()},
                               {"BINFO_SU", Shown::OneDecimal, wing->GetSupplyConsumption()},
                               {"BINFO_FU", Shown::OneDecimal, wing->GetFuelConsumption()},
                               {"BINFO_RANGE", Shown::Plain, wing->GetRange()},
                               {"BINFO_SDC", Shown::Plain, wing->GetSurfaceDetectionCapability()},
                               {"BINFO_ADC", Shown::Plain, wing->GetAirDetectionCapability()},
                               {"BINFO_EXP", Shown::Plain, wing->experience}});
  }
  lines.push_back({"ESE_NAME", Shown::SupplyEfficiency, 0});
  for (const Line& line : lines) {
    iw::PrintRight(iw::kFont14, iw::Text(line.key), 168, y, iw::kBlack);
    iw::Print(iw::kFont14, Value(d, line).c_str(), 192, y, iw::kBlack);
    y += step;
  }
}

// Drawing also sets where the buttons are, and the rollover methods test against those places. A
// button must therefore be either drawn or parked on every pass.
int CDivisionWindow::Draw(CVXDrawType type) {
  CInformationWindow::Draw(type);
  CDivision* d = GetDivision();
  if (d == nullptr || _pPlayer == nullptr) return 0;
  _pBackground->DrawAt(16, 112);
  _pName->MoveTo(32, 120);
  _pName->Draw(type);
  _pModel->DrawAt(32, 144);
  if (d->extra != EXTRA_NONE) {
    // The brigade can change while the window is open, after InitState chose the picture. The file
    // name is compared on each draw, and the bitmap is loaded again only when it differs; a sprite
    // that has no file yet counts as different.
    char file[256];
    _pPlayer->BuildSpriteName(file, sizeof file, "bri", d->extra, d->brigade_model);
    if (_pBrigade->GetFileName() == nullptr || strcasecmp(file, _pBrigade->GetFileName()) != 0)
      _pBrigade->SetBitmap(file);
    _pBrigade->DrawAt(128, 192);
  }
  // The title is the type followed by the model in brackets. Characters are dropped from its end
  // until it is narrower than 225, so the closing bracket goes first; at least one character is
  // kept, which also ends the loop.
  std::string title = std::string(CDivision::GetName(d->type)) + " (" +
                      _pPlayer->GetModelName(d->type, d->model) + ")";
  while (iw::TextLength(iw::kFont14, title.c_str()) >= 225 && title.size() > 1) title.pop_back();
  CRect clip(16, 0, 240, 1024);
  const int width = iw::TextLength(iw::kFont14, title.c_str());
  // The title is centred on 128: a width of 100 starts at 78. The clip keeps it between 16 and
  // 240.
  iw::Print(iw::kFont14, title.c_str(), 128 - width / 2, 248, iw::kBlack, &clip);
  if (d->extra != EXTRA_NONE)
    iw::PrintCenter(iw::kFont14, _pPlayer->GetModelName(d->extra, d->brigade_model), 128, 262,
                    iw::kBlack);
  if (_pProvince) {
    _pProvince->MoveTo(24, 320);
    _pProvince->Draw(type);
  }
  DrawStatistics(*d);
  if (d->HasNuke())
    _pBomb->DrawAt(20, 354);
  else
    OffScreen(_pBomb);
  _pDisband->DrawAt(192, 592);
  // Detach and attach share one place, so the one that doesn't apply has to be moved away before
  // the other can be told apart by position.
  if (d->extra != EXTRA_NONE) {
    _pDetach->DrawAt(152, 592);
    OffScreen(_pAttach);
  } else {
    _pAttach->DrawAt(152, 592);
    OffScreen(_pDetach);
  }
  if (d->IsNaval())
    _pKills->DrawAt(112, 592);
  else
    OffScreen(_pKills);
  // Both are parked first and at most one is brought back. They share their place with the kills
  // button, which is drawn for ships only. A wing without a bomb shows the load button only if
  // IsPossibleNuke accepts it.
  OffScreen(_pLoad);
  OffScreen(_pUnload);
  if (d->IsAir()) {
    if (d->HasNuke())
      _pUnload->DrawAt(112, 592);
    else if (_pPlayer->IsPossibleNuke(d))
      _pLoad->DrawAt(112, 592);
  }
  _pUnit->MoveTo(16, 280);
  _pUnit->Draw(type);
  // The box comes last so that it covers the window beneath it.
  if (_pBox) {
    _pBox->MoveTo(16, 112);
    _pBox->Draw(type);
  }
  return 0;
}

// Strength works as a percentage: at strength 80, a model of 10 and a brigade of 2 give 8 + 1.6 =
// 9.6. A division without a country is reckoned by the player's models, and an unknown model gives
// 0.
float CDivisionWindow::DisbandManpower(const CDivision& d) {
  CVXCountry* country = d.GetCountry() ? d.GetCountry() : gpPlayer;
  CDivisionTemplate* model = country ? country->FindTemplate(d.type, d.model) : nullptr;
  if (model == nullptr) return 0.0f;
  float manpower = d.strength * 0.01f * model->manpower;
  // Passing -1 asks for the latest model instead of the division's own brigade_model. If none is
  // found, only the division's share counts.
  if (CDivisionTemplate* brigade = country->FindExtra(d.extra, -1))
    manpower += d.strength * 0.01f * brigade->manpower;
  return manpower;
}

const char* CDivisionWindow::GetInstantRollover(int x, int y) {
  CDivision* d = GetDivision();
  if (d == nullptr || _pPlayer == nullptr) return nullptr;
  // An open box answers alone, even with null, so the controls it covers show no tips.
  if (_pBox) return _pBox->GetInstantRollover(x, y);
  if (_pUnit)
    if (const char* text = _pUnit->GetInstantRollover(x, y)) return text;
  // The buffer is shared by this window's formatted tips, so the returned text holds only until
  // the next one is written.
  char* out = gDivisionWindowText;
  const size_t size = sizeof gDivisionWindowText;
  if (d->IsAir()) {
    if (_pLoad->Within(x, y)) return iw::Text(_pPlayer->m_Nukes > 0 ? "LOADNUKE" : "NONUKES");
    if (_pUnload->Within(x, y)) return iw::Text("UNLOADNUKE");
  }
  if (_pDisband->Within(x, y))
    return iw::Format(out, size, iw::Text("DISBAND_IRO"), static_cast<double>(DisbandManpower(*d)));
  if (d->IsNaval() && _pKills->Within(x, y))
    return iw::Text(d->GetOurSunksCount() > 0 ? "VIEWSUNK_IRO" : "NOSUNK_IRO");
  if (_pDetach->Within(x, y)) return iw::Text("DETACH_IRO");
  if (_pAttach->Within(x, y)) return iw::Text("ATTACH_IRO");
  return nullptr;
}

const char* CDivisionWindow::GetDelayedRollover(int x, int y) {
  CDivision* d = GetDivision();
  if (d == nullptr) return nullptr;
  if (_pBox) return _pBox->GetDelayedRollover(x, y);
  if (_pUnit)
    if (const char* text = _pUnit->GetDelayedRollover(x, y)) return text;
  if (d->IsNaval() && _pKills->Within(x, y)) {
    char* out = gDivisionWindowText;
    // The buffer is emptied first, so a ship without kills returns an empty text and not the
    // previous tip.
    out[0] = '\0';
    size_t used = 0;
    for (auto it = gGlobal.m_SunkShips.Head(); !it.IsNone(); it = it.Next()) {
      CDivision* sunk = it.Get();
      // Sunk ships are kept in one global list, so those sunk by other divisions are passed over.
      if (sunk->GetSunkBy() != d) continue;
      char line[256];
      std::snprintf(line, sizeof line, "%s (%s)\n", sunk->GetName() ? sunk->GetName() : "",
                    CDivision::GetName(sunk->type));
      const size_t length = std::strlen(line);
      // A line that doesn't fit is left out, but the loop goes on, so a shorter one may still get
      // in. The >= keeps room for the terminator: with 5000 bytes used, a line of 119 fits and one
      // of 120 does not.
      if (used + length >= sizeof gDivisionWindowText) continue;
      // The terminator is copied with each line, and the next line overwrites it, so the text is
      // complete after every step.
      std::memcpy(out + used, line, length + 1);
      used += length;
    }
    return out;
  }
  if (_pAttach->Within(x, y)) return CDivision::GetAllowedAttachmentDesc(d->type);
  return nullptr;
}
