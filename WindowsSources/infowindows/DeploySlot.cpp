// The force pool's rows: a production line and a pool division, their drawing, the click that
// hands them to the deployment window (or attaches a brigade) and their tool tips.
#include "infowindows/DeploySlot.h"

#include <cstdio>

#include "country/Country.h"
#include "graphics/Btn.h"
#include "graphics/Palette.h"
#include "graphics/Rect.h"
#include "graphics/Sprite.h"
#include "infowindows/WindowKit.h"
#include "map/Province.h"
#include "mapview/Player.h"
#include "military/Division.h"
#include "military/DivisionTemplate.h"
#include "politics/Building.h"
#include "politics/Development.h"
#include "session/Game.h"
#include "session/LocaleTime.h"

namespace {

// The tool tips of both row kinds share it.
char gDeployText[256];

// Parks a sprite far from the screen until a Draw gives it a place. Parts that a row's kind does
// not use stay there, so they neither show nor lie under the mouse.
void OffScreen(CSprite* sprite) { sprite->MoveTo(-1000, -1000); }

// The file of the country's picture of a type and model, or null.
const char* ModelFile(CVXCountry* country, int type, int model) {
  // The table is one flat array with MODEL_SPRITE_COLUMNS entries per type, so type 3, model 2 is
  // entry 3 * MODEL_SPRITE_COLUMNS + 2. Without the upper bound on the model, a too large one
  // would silently read the next type's pictures.
  if (country == nullptr || type < 0 || type >= DIV_NONE || model < 0 ||
      model >= MODEL_SPRITE_COLUMNS)
    return nullptr;
  // An entry may be null, in which case the caller leaves its picture without a bitmap.
  CSprite* picture = country->m_ModelSprites[type * MODEL_SPRITE_COLUMNS + model];
  return picture ? picture->GetFileName() : nullptr;
}

// Both meters are strips of 26 frames, numbered 0 to 25. The caller owns the new sprite and
// deletes it in its destructor.
CSprite* Meter(const char* file) {
  auto* meter = new CSprite(file);
  meter->SetTotalFrames(26);
  return meter;
}

// A brigade without a division is still a CDivision, with the type DIV_NONE. Its kind is then in
// extra and its model in brigade_model, so code that uses type as an index or a name must ask here
// first.
bool IsFreeBrigade(const CDivision& division) { return division.type == DIV_NONE; }

// Prints without decimals, rounded rather than cut: 7.6 shows as 8.
void Value(float value, int x, int y) {
  char text[32];
  std::snprintf(text, sizeof text, "%.f", value);
  iw::PrintCenter(iw::kFont14, text, x, y, iw::kBlack);
}

}  // namespace

// Prints straight from the template, so a production line can show values before any division
// exists. The casts rely on IsLand, IsNaval and IsAir telling the template's real class. A
// template that is none of them prints nothing.
void DrawModelValues(const CDivisionTemplate& model, int x, int y) {
  if (model.IsLand()) {
    const auto& land = static_cast<const CLandDivisionTemplate&>(model);
    const float values[] = {land.hardattack, land.softattack, land.airattack, land.defensiveness,
                            land.airdefence};
    // Five columns, 24 apart, run from x + 104 to x + 200. The four ship columns below start at x
    // + 128 and so end at the same x + 200.
    for (int i = 0; i < 5; ++i) Value(values[i], x + 104 + 24 * i, y + 32);
  } else if (model.IsNaval()) {
    const auto& ship = static_cast<const CNavalDivisionTemplate&>(model);
    const float values[] = {ship.seaattack, ship.airattack, ship.seadefence, ship.airdefence};
    for (int i = 0; i < 4; ++i) Value(values[i], x + 128 + 24 * i, y + 32);
  } else if (model.IsAir()) {
    const auto& air = static_cast<const CAirDivisionTemplate&>(model);
    const float values[] = {air.airattack,       air.navalattack, air.softattack,    air.hardattack,
                            air.strategicattack, air.airdefence,  air.surfacedefence};
    // Seven columns need a tighter step: 20 apart, from x + 92 to x + 212, still within the row's
    // width of 220.
    for (int i = 0; i < 7; ++i) Value(values[i], x + 92 + 20 * i, y + 32);
  }
}

// The counterpart of DrawModelValues for an existing division, reading its getters instead of
// template fields. The order of values and the column positions must stay the same in both
// functions, or a column would change its meaning between a production row and a pool row.
void DrawDivisionValues(const CDivision& division, int x, int y) {
  // A free brigade has no values of its own to print here, whichever class its object has.
  if (IsFreeBrigade(division)) return;
  if (const auto* land = dynamic_cast<const CLandDivision*>(&division)) {
    const float values[] = {land->GetHardAttack(), land->GetSoftAttack(), land->GetAirAttack(),
                            land->GetDefensiveness(), land->GetAirDefence()};
    for (int i = 0; i < 5; ++i) Value(values[i], x + 104 + 24 * i, y + 32);
  } else if (const auto* ship = dynamic_cast<const CNavalDivision*>(&division)) {
    const float values[] = {ship->GetSeaAttack(), ship->GetAirAttack(), ship->GetSeaDefence(),
                            ship->GetAirDefence()};
    for (int i = 0; i < 4; ++i) Value(values[i], x + 128 + 24 * i, y + 32);
  } else if (const auto* air = dynamic_cast<const CAirDivision*>(&division)) {
    const float values[] = {air->GetAirAttack(),       air->GetNavalAttack(),
                            air->GetSoftAttack(),      air->GetHardAttack(),
                            air->GetStrategicAttack(), air->GetAirDefence(),
                            air->GetSurfaceDefence()};
    for (int i = 0; i < 7; ++i) Value(values[i], x + 92 + 20 * i, y + 32);
  }
}

// ---- The common base ----

CIWDeploySlot::CIWDeploySlot(const DynamicID& object, CInformationWindow* window)
    : _Object(object), _pWindow(window), _pBrigade(new CSprite("gfx\\interface\\auxiliary.bmp")) {
  // The plate and the picture are still null at this point; the derived constructors create them,
  // because their files depend on the row's kind.
  _pBrigade->SetLocalPalette(CPalette::FindPalette("auxiliary_palette.bmp"));
  _pBrigade->SetTotalFrames(15);
  OffScreen(_pBrigade);
}

// Frees what the derived constructors put into the base's pointers as well as the brigade icon. A
// derived destructor runs first and must leave these three alone, or they would be deleted twice.
// The window is merely referred to and is not deleted.
CIWDeploySlot::~CIWDeploySlot() {
  delete _pPlate;
  delete _pPicture;
  delete _pBrigade;
}

// ---- A production line ----

CIWDevelopmentSlot::CIWDevelopmentSlot(CDevelopment* line, CInformationWindow* window)
    : CIWDeploySlot(line ? line->GetID() : NOID, window),
      _pOrgBar(Meter("gfx\\interface\\org_meter.bmp")),
      _pStrengthBar(Meter("gfx\\interface\\mor_meter.bmp")) {
  // A null line is accepted: the row then holds NOID, takes the province plate and draws nothing
  // but that plate.
  const bool division = line != nullptr && line->IsDivisionDev();
  _pPlate = new CVXBtn(
      division ? "gfx\\interface\\plate_division.bmp" : "gfx\\interface\\plate_prov.bmp", 0, 0);
  _pPicture = new CSprite;
  // Just division lines get a bitmap. For the other kinds the picture stays an empty sprite, so
  // later code can use the pointer without a null check.
  if (division) {
    const auto* d = static_cast<CDivisionDevelopment*>(line);
    if (const char* file = ModelFile(gpPlayer, d->m_Type, d->m_Model)) _pPicture->SetBitmap(file);
  }
  for (CSprite* sprite : {_pOrgBar, _pStrengthBar, _pPicture}) OffScreen(sprite);
}

CIWDevelopmentSlot::~CIWDevelopmentSlot() {
  delete _pOrgBar;
  delete _pStrengthBar;
}

// The row keeps an ID instead of a pointer and looks the line up on every call, so a line that
// goes away while the row is listed does not leave a dangling pointer. Callers must handle null.
CDevelopment* CIWDevelopmentSlot::GetDevelopment() const {
  if (_Object == NOID) return nullptr;
  return dynamic_cast<CDevelopment*>(CVXDynamicObject::GetObjectFromID(_Object));
}

// In the province state the row is as high as its plate plus a gap of 2; elsewhere it is 48, the
// same as a pool row, so both kinds line up in one list.
int CIWDevelopmentSlot::GetHeight() {
  if (gpPlayer && gpPlayer->GetState() == PS_PROVINCE) return _pPlate->GetHeight() + 2;
  return 48;
}

// Finds the model whose values the row prints. Divisions and brigades are looked up in separate
// tables of the player's country. Buildings, convoys and a missing player give null, which Draw
// accepts.
CDivisionTemplate* CIWDevelopmentSlot::Template(const CDevelopment& line) const {
  if (gpPlayer == nullptr) return nullptr;
  if (line.IsDivisionDev()) {
    const auto& d = static_cast<const CDivisionDevelopment&>(line);
    return gpPlayer->FindTemplate(d.m_Type, d.m_Model);
  }
  if (line.IsBrigadeDev()) {
    const auto& b = static_cast<const CBrigadeDevelopment&>(line);
    return gpPlayer->FindExtra(b.m_Type, b.m_Model);
  }
  return nullptr;
}

// Convoy and building lines print their kind and return early, so the meters, picture and combat
// values below are reached by neither. The plate is drawn first because the rest lies on top of
// it.
int CIWDevelopmentSlot::Draw(CVXDrawType type) {
  const int x = GetX(), y = GetY();
  _pPlate->MoveTo(x, y);
  _pPlate->Draw(type);
  CDevelopment* line = GetDevelopment();
  if (line == nullptr) return 0;
  if (line->IsConvoyDev()) {
    const auto* convoy = static_cast<CConvoyDevelopment*>(line);
    iw::Print(iw::kFont14, CConvoyDevelopment::GetName(convoy->m_Type), x + 70, y + 3, iw::kBlack);
    return 0;
  }
  if (line->IsProvinceDev()) {
    const auto* building = static_cast<CProvinceDevelopment*>(line);
    iw::Print(iw::kFont14, CBuilding::GetName(building->m_Type), x + 70, y + 3, iw::kBlack);
    // The series counter appears from two pieces up: with 3 done out of 5 it reads 3/5, while a
    // single building shows no counter.
    if (line->m_Size >= 2) {
      char series[32];
      std::snprintf(series, sizeof series, "%d/%d", line->m_Done, line->m_Size);
      iw::Print(iw::kFont14, series, x + 10, y + 3, iw::kBlack);
    }
    return 0;
  }
  _pPicture->DrawAt(x, y);
  const char* model = "";
  if (line->IsDivisionDev()) {
    const auto* d = static_cast<CDivisionDevelopment*>(line);
    if (d->m_Extra != EXTRA_NONE) {
      _pBrigade->SetFrame(d->m_Extra);
      // Aligns the icon with the picture's right edge: for a picture 50 wide and an icon 16 wide
      // it starts at x + 34.
      _pBrigade->DrawAt(x + _pPicture->GetWidth() - _pBrigade->GetWidth(), y);
    }
    if (gpPlayer)
      model = gpPlayer->GetModelName(static_cast<VLTDivisionType>(d->m_Type), d->m_Model);
  } else if (line->IsBrigadeDev()) {
    // The picture is empty: the brigade's kind shows where a free brigade shows it.
    const auto* b = static_cast<CBrigadeDevelopment*>(line);
    _pBrigade->SetFrame(b->m_Type);
    _pBrigade->DrawAt(x + 16, y + 16);
    if (gpPlayer)
      model = gpPlayer->GetModelName(static_cast<VLTDivisionExtra>(b->m_Type), b->m_Model);
  }
  char text[160];
  // A single piece shows the line's own name; a series shows its size and model, so a size of 4
  // prints 4 and then the model name. The fallbacks to an empty string matter because a null for
  // %s is undefined.
  if (line->m_Size < 2)
    std::snprintf(text, sizeof text, "%s", line->GetName() ? line->GetName() : "");
  else
    std::snprintf(text, sizeof text, "%d %s", line->m_Size, model ? model : "");
  CDivisionTemplate* templ = Template(*line);
  // Nothing has fought yet, so strength is shown at the last frame, 25. Organisation comes from
  // the model's default, or from 0 when no template was found.
  _pStrengthBar->SetFrame(25);
  _pStrengthBar->DrawAt(x + 56, y + 4);
  _pOrgBar->SetFrame(iw::MeterFrame(templ ? templ->defaultorganisation : 0.0f));
  _pOrgBar->DrawAt(x + 64, y + 4);
  // Cuts a long name off at the row's edge, 220 to the right, so that it does not run into what
  // lies beside the list.
  CRect clip(x, y, x + 220, y + 40);
  iw::Print(iw::kFont14, text, x + 70, y + 16, iw::kBlack, &clip);
  if (templ) DrawModelValues(*templ, x, y);
  return 0;
}

int CIWDevelopmentSlot::Update(CVXEvent* event) {
  // In the province state the rows are for display: they take no events and cannot start a
  // deployment.
  if (gpPlayer == nullptr || gpPlayer->GetState() == PS_PROVINCE) return 0;
  CDevelopment* line = GetDevelopment();
  if (line == nullptr) return 0;
  _pPlate->Enable();
  const int result = _pPlate->Update(event);
  if (_pPlate->IsClicked()) {
    // The deployment window reads its object from the player, so both must be set before the state
    // changes. The division has to be cleared because that window's Draw and its OK button prefer
    // a division to a line; an old one would be placed instead.
    gpPlayer->SetDevelopment(line);
    gpPlayer->SetDivision(nullptr);
    gpPlayer->SwitchState(PS_DEPLOYMENT);
  }
  return result;
}

const char* CIWDevelopmentSlot::GetInstantRollover(int x, int y) {
  CDevelopment* line = GetDevelopment();
  if (line == nullptr || !_pPlate->Within(x, y)) return nullptr;
  if (line->IsDivisionDev() && gpPlayer) {
    const auto* d = static_cast<CDivisionDevelopment*>(line);
    const auto type = static_cast<VLTDivisionType>(d->m_Type);
    // The text is written into the shared buffer, so the returned pointer holds this tip just
    // until another row formats one. Callers must not keep it.
    return iw::Format(gDeployText, sizeof gDeployText, "%s (%s)", CDivision::GetName(type),
                      gpPlayer->GetModelName(type, d->m_Model));
  }
  return line->GetFinishedInformation();
}

// ---- A pool division ----

CIWRedeploymentSlot::CIWRedeploymentSlot(CDivision* division, CInformationWindow* window)
    : CIWDeploySlot(division ? division->GetID() : NOID, window),
      _pCancel(new CVXBtn("gfx\\interface\\btn_prio_cancel.bmp", 0, 0)),
      _pOrgBar(Meter("gfx\\interface\\org_meter.bmp")),
      _pStrengthBar(Meter("gfx\\interface\\mor_meter.bmp")) {
  _pPlate = new CVXBtn(division && division->IsAir() ? "gfx\\interface\\plate_division_air.bmp"
                                                     : "gfx\\interface\\plate_division.bmp",
                       0, 0);
  _pPicture = new CSprite;
  if (division != nullptr && !IsFreeBrigade(*division)) {
    // A division without a country takes its picture from the player's country.
    CVXCountry* owner = division->GetCountry() ? division->GetCountry() : gpPlayer;
    if (const char* file = ModelFile(owner, division->type, division->model))
      _pPicture->SetBitmap(file);
  }
  if (division != nullptr) _pBrigade->SetFrame(division->extra);
  // The cast gives the braced list a single element type; without it the CVXBtn pointer would stop
  // the loop from compiling.
  for (CSprite* sprite : {_pOrgBar, _pStrengthBar, _pPicture, static_cast<CSprite*>(_pCancel)})
    OffScreen(sprite);
}

CIWRedeploymentSlot::~CIWRedeploymentSlot() {
  delete _pCancel;
  delete _pOrgBar;
  delete _pStrengthBar;
}

// Gives null once the ID no longer leads to a division, which Draw, Update and the tool tip each
// check for.
CDivision* CIWRedeploymentSlot::GetDivision() const {
  if (_Object == NOID) return nullptr;
  return dynamic_cast<CDivision*>(CVXDynamicObject::GetObjectFromID(_Object));
}

int CIWRedeploymentSlot::Draw(CVXDrawType type) {
  const int x = GetX(), y = GetY();
  _pPlate->MoveTo(x, y);
  _pPlate->Draw(type);
  CDivision* d = GetDivision();
  if (d == nullptr) return 0;
  // A free brigade skips the picture and both meters, which stay parked off screen, and shows its
  // kind's name, icon and a cancel button instead.
  const bool free = IsFreeBrigade(*d);
  if (!free) {
    _pPicture->DrawAt(x + 2, y + 2);
    _pStrengthBar->SetFrame(iw::MeterFrame(d->strength));
    _pStrengthBar->DrawAt(x + 56, y + 4);
    _pOrgBar->SetFrame(iw::MeterFrame(d->organisation));
    _pOrgBar->DrawAt(x + 64, y + 4);
  }
  CRect clip(x, y, x + 220, y + 40);
  const char* name = free ? CDivision::GetName(d->extra) : d->GetName();
  iw::Print(iw::kFont14, name ? name : "", x + 70, y + 16, iw::kBlack, &clip);
  if (d->extra != EXTRA_NONE) {
    _pBrigade->SetFrame(d->extra);
    // The icon stands where the picture would be for a free brigade, and at the right end of the
    // row, x + 204, for one attached to a division.
    _pBrigade->DrawAt(free ? x + 16 : x + 204, free ? y + 16 : y + 4);
  }
  DrawDivisionValues(*d, x, y);
  char where[256];
  // A target of 0 means that the division is not on its way anywhere. Otherwise the row names the
  // destination instead of the place where it waits.
  if (d->redep_target != 0) {
    CProvince* to = CProvince::GetProvince(d->redep_target);
    iw::Format(where, sizeof where, iw::Text("DIV_REDEP"),
               to && to->GetName() ? to->GetName() : "");
  } else {
    CProvince* at = CProvince::GetProvince(d->location);
    // A location of 0 means no province of its own, so the row names the player's capital instead.
    if (d->location == 0 && gpPlayer) at = CProvince::GetProvince(gpPlayer->GetCapital());
    std::snprintf(where, sizeof where, "(%s)", at && at->GetName() ? at->GetName() : "");
  }
  iw::Print(iw::kFont14, where, x + 70, y + 2, iw::kBlack);
  if (free) {
    _pCancel->MoveTo(x + 200, y + 2);
    _pCancel->Draw(type);
  } else {
    OffScreen(_pCancel);
  }
  return 0;
}

int CIWRedeploymentSlot::Update(CVXEvent* event) {
  CDivision* d = GetDivision();
  // A division that has vanished or has joined a unit no longer belongs in the pool, so its row
  // stops here with a nonzero result and cannot place it a second time.
  if (d == nullptr || d->GetUnit() != nullptr) return 1;
  if (gpPlayer == nullptr) return 0;
  // The button is enabled afresh on every event and then disabled if the division is not ready yet
  // or is redeploying. This way a row becomes clickable by itself once its date is reached.
  _pPlate->Enable();
  if (d->date > CVXGame::GetCurrentDate() || d->redep_target != 0) iw::DisableButton(_pPlate);
  int result = 0;
  if (IsFreeBrigade(*d)) {
    // The cancel button lies on the plate, at x + 200, so it gets the event first. The plate is
    // updated only if the button returned 0.
    result = _pCancel->Update(event);
    if (_pCancel->IsClicked()) {
      // The confirmation is given no division, so the brigade must be made the player's current
      // one before the call.
      gpPlayer->SetDivision(d);
      gpPlayer->ConfirmAction(CONFIRM_DISBAND);
      return 3;
    }
  }
  if (result == 0) result = _pPlate->Update(event);
  if (_pPlate->IsClicked()) {
    // In the division window the player's current division is the one being edited. The clicked
    // brigade is attached to it, and SetDivision must not be called here, or the brigade would
    // replace its own target.
    if (gpPlayer->GetState() == PS_DIVISION) {
      CDivision* chosen = gpPlayer->GetDivision();
      if (chosen) gpPlayer->AddBrigade(chosen->GetID(), d);
      return 1;
    }
    // The reverse of the production row's click: the line is cleared so that the deployment window
    // finds just the division.
    gpPlayer->SetDevelopment(nullptr);
    gpPlayer->SetDivision(d);
    gpPlayer->SwitchState(PS_DEPLOYMENT);
  }
  return result;
}

// The cancel button and the picture lie on the plate, so they are tested before it; the other way
// round, the plate's tip would hide theirs.
const char* CIWRedeploymentSlot::GetInstantRollover(int x, int y) {
  CDivision* d = GetDivision();
  if (d == nullptr) return nullptr;
  const bool free = IsFreeBrigade(*d);
  if (free && _pCancel->Within(x, y)) return iw::Text("DISBAND_BRIGADE");
  if (_pPicture->Within(x, y)) {
    if (free)
      return iw::Format(gDeployText, sizeof gDeployText, "%s (%d)", CDivision::GetName(d->extra),
                        d->brigade_model);
    const char* model = gpPlayer ? gpPlayer->GetModelName(d->type, d->model) : "";
    return iw::Format(gDeployText, sizeof gDeployText, "%s (%s)", CDivision::GetName(d->type),
                      model ? model : "");
  }
  if (_pPlate->Within(x, y)) {
    // A division that is not ready yet shows its date in place of the hint to deploy, matching the
    // disabled plate in Update.
    if (d->date > CVXGame::GetCurrentDate()) {
      char date[128];
      ConvertToLocaleTime(date, d->date);
      return iw::Format(gDeployText, sizeof gDeployText, iw::Text("DEV_READY"), date);
    }
    return iw::Text(d->redep_target != 0 ? "DEV_REDEPLOY_T_IRO" : "DEV_DEPLOY_IRO");
  }
  return nullptr;
}
