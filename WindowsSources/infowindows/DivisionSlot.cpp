// The division row: its drawing, the click that opens the division window and its tool tips.
#include "infowindows/DivisionSlot.h"

#include <cmath>
#include <cstring>

#include "country/Country.h"
#include "graphics/Btn.h"
#include "graphics/Palette.h"
#include "graphics/Rect.h"
#include "graphics/Sprite.h"
#include "infowindows/WindowKit.h"
#include "map/Province.h"
#include "mapview/Player.h"
#include "military/Division.h"
#include "military/Unit.h"
#include "script/NewText.h"

namespace {

// The tool tips built here share this buffer, so a returned text holds only until the next one is
// formatted.
char gDivisionText[1024];

// The model picture the country keeps for a type and model, or null.
CSprite* ModelPicture(const CDivision& division) {
  // A division without a country of its own borrows the player's pictures.
  CVXCountry* owner = division.GetCountry() ? division.GetCountry() : gpPlayer;
  if (owner == nullptr || division.type >= DIV_NONE || division.type < 0) return nullptr;
  // The table is flat, with one run of MODEL_SPRITE_COLUMNS entries for each type. A model outside
  // this range would land on another type's picture or outside the table.
  if (division.model < 0 || division.model >= MODEL_SPRITE_COLUMNS) return nullptr;
  return owner->m_ModelSprites[division.type * MODEL_SPRITE_COLUMNS + division.model];
}

const char* PictureFile(const CDivision& division) {
  CSprite* picture = ModelPicture(division);
  return picture ? picture->GetFileName() : nullptr;
}

// Hiding means moving away, not just skipping the drawing: the tool tips ask each sprite whether
// the mouse is within it, and one left at its old place would still answer.
void OffScreen(CSprite* sprite) { sprite->MoveTo(-1000, -1000); }

// The tables of these are searched from left to right and the first bound beyond the mouse wins,
// so the bounds must ascend.
struct Column {
  int right;  // exclusive right bound, relative to the row
  const char* key;
};

}  // namespace

// The row keeps the division's ID and not the pointer, and looks it up again on each use, so it
// can outlive the division. A null division is accepted and leaves a row that draws nothing.
CIWDivisionSlot::CIWDivisionSlot(CDivision* division, CInformationWindow* window)
    : _pPicture(new CSprite),
      _pBrigade(new CSprite("gfx\\interface\\auxiliary.bmp")),
      _pOffensive(new CSprite("gfx\\interface\\offensive_symbol.bmp")),
      _pPlate(new CVXBtn(division && division->IsAir() ? "gfx\\interface\\plate_division_air.bmp"
                                                       : "gfx\\interface\\plate_division.bmp",
                         0, 0)),
      _Division(division ? division->GetID() : NOID),
      _pOrgMeter(new CSprite("gfx\\interface\\org_meter.bmp")),
      _pStrengthMeter(new CSprite("gfx\\interface\\strength_meter.bmp")),
      _pStrengthGauge(new CSprite("gfx\\interface\\mor_meter.bmp")),
      _pCap(new CSprite("gfx\\interface\\meter_cap.bmp")),
      _pLocked(new CSprite("gfx\\interface\\icon_locked.bmp")),
      _pFlag(new CSprite),
      _pFuel(new CSprite("gfx\\interface\\oil_no_oil.bmp")),
      _pNuke(new CSprite("gfx\\interface\\res_nuke.bmp")),
      _pWindow(window) {
  if (division != nullptr)
    if (const char* file = PictureFile(*division)) _pPicture->SetBitmap(file);
  _pBrigade->SetTotalFrames(15);
  _pBrigade->SetLocalPalette(CPalette::FindPalette("auxiliary_palette.bmp"));
  if (division != nullptr) _pBrigade->SetFrame(division->extra);
  _pFuel->SetTotalFrames(2);
  _pFuel->SetLocalPalette(CPalette::FindPalette("oil_no_oil_palette.bmp"));
  // Without a country the flag sprite gets no bitmap; Update and Draw make the same test before
  // they touch it.
  if (division != nullptr && division->country > 0) {
    _pFlag->SetBitmap(CVXCountry::GetFlagName(division->country));
    _pFlag->SetTotalFrames(25);
    _pFlag->SetFrameDelay(10);
    _pFlag->SetLocalPalette(CPalette::FindPalette("flag palette.bmp"));
  }
  _pLocked->SetWholeBox(true);
  for (CSprite* meter : {_pOrgMeter, _pStrengthMeter, _pStrengthGauge, _pCap})
    meter->SetTotalFrames(26);
  // Until the first Draw puts them in place, these sprites must not catch the mouse.
  for (CSprite* sprite : {_pBrigade, _pOffensive, _pLocked, _pFuel, _pNuke, _pOrgMeter,
                          _pStrengthGauge, _pCap, _pFlag, _pPicture})
    OffScreen(sprite);
}

CIWDivisionSlot::~CIWDivisionSlot() {
  // The row owns its sprites and the plate. The window passed to the constructor is not owned and
  // is left alone.
  for (CSprite* sprite : {_pPicture, _pBrigade, _pOffensive, _pOrgMeter, _pStrengthMeter,
                          _pStrengthGauge, _pCap, _pLocked, _pFlag, _pFuel, _pNuke})
    delete sprite;
  delete _pPlate;
}

// Null for a row without a division or when the ID leads to no division. Each method that uses the
// row's division returns early then.
CDivision* CIWDivisionSlot::GetDivision() const {
  if (_Division == NOID) return nullptr;
  return dynamic_cast<CDivision*>(CVXDynamicObject::GetObjectFromID(_Division));
}

int CIWDivisionSlot::Update(CVXEvent* event) {
  CDivision* division = GetDivision();
  if (division == nullptr) return 0;
  if (division->country > 0) _pFlag->Update(event);
  // A division that belongs to no unit, such as one in the force pool, has no window to open, so
  // its plate does not get the event.
  if (division->GetUnit() == nullptr) return 0;
  const int result = _pPlate->Update(event);
  if (_pPlate->IsClicked() && gpPlayer) {
    // The division is set before the state changes, so that it is already the chosen one when the
    // division state begins.
    gpPlayer->SetDivision(division);
    gpPlayer->SwitchState(PS_DIVISION);
  }
  return result;
}

int CIWDivisionSlot::Draw(CVXDrawType type) {
  CDivision* d = GetDivision();
  if (d == nullptr) return 0;
  const int x = GetX(), y = GetY();
  _pPlate->MoveTo(x, y);
  _pPlate->Draw(type);
  if (d->type != DIV_NONE) {
    const char* file = PictureFile(*d);
    // The picture is loaded again only when the file name differs, for instance after a change of
    // model, and not on each draw. The null test protects strcmp while no bitmap is set.
    if (file &&
        (_pPicture->GetFileName() == nullptr || std::strcmp(file, _pPicture->GetFileName()) != 0))
      _pPicture->SetBitmap(file);
    _pPicture->DrawAt(x + 2, y + 2);
  }
  // In the kills state the flag takes the place of the strength, organisation and fuel display.
  if (gpPlayer && gpPlayer->GetState() == PS_KILLS) {
    if (d->country > 0) _pFlag->DrawAt(x + 48, y + 4);
  } else {
    _pStrengthGauge->SetFrame(iw::MeterFrame(d->strength));
    _pStrengthGauge->DrawAt(x + 56, y + 4);
    // The cap marks the maximum on top of the gauge at the same spot. One cap sprite serves both
    // meters, so its frame has to be set anew before each drawing.
    _pCap->SetFrame(iw::MeterFrame(d->max_strength));
    _pCap->DrawAt(x + 56, y + 4);
    _pOrgMeter->SetFrame(iw::MeterFrame(d->organisation));
    _pOrgMeter->DrawAt(x + 64, y + 4);
    _pCap->SetFrame(iw::MeterFrame(d->GetDefaultOrganisation()));
    _pCap->DrawAt(x + 64, y + 4);
    if (d->GetFuelConsumption() > 0.0f) {
      _pFuel->SetFrame(d->HasNoFuel() ? 1 : 0);
      _pFuel->DrawAt(x + 56, y + 32);
    } else {
      OffScreen(_pFuel);
    }
  }
  // Keeps a long name inside the row's 220 by 40 area.
  CRect clip(x, y, x + 220, y + 40);
  iw::Print(iw::kFont14Bold, d->GetName() ? d->GetName() : "", x + 70, y + 16, iw::kBlack, &clip);
  if (d->extra != EXTRA_NONE) {
    _pBrigade->SetFrame(d->extra);
    // A free brigade has no division picture, so its symbol is drawn in that place; otherwise it
    // goes to the right end of the row.
    if (d->type == DIV_NONE)
      _pBrigade->DrawAt(x + 16, y + 16);
    else
      _pBrigade->DrawAt(x + 204, y + 4);
  } else {
    OffScreen(_pBrigade);
  }
  if (d->HasOffensive())
    _pOffensive->DrawAt(x + 184, y + 4);
  else
    OffScreen(_pOffensive);
  if (d->locked)
    _pLocked->DrawAt(x + 172, y + 4);
  else
    OffScreen(_pLocked);
  struct Value {
    float value;
    int dx;
  };
  // Prints each value centred on its offset and without decimals, so 12.7 shows as 13. The offsets
  // belong together with the bounds in ColumnKey: a value moved here needs its column moved there,
  // or the tool tip will name the wrong one.
  auto print = [&](std::initializer_list<Value> values) {
    char text[32];
    for (const Value& v : values) {
      std::snprintf(text, sizeof text, "%.f", v.value);
      iw::PrintCenter(iw::kFont14, text, x + v.dx, y + 32, iw::kBlack);
    }
  };
  // The kind is tested before the cast, since each kind has its own set of values.
  if (d->IsLand()) {
    const auto* land = static_cast<const CLandDivision*>(d);
    print({{land->GetHardAttack(), 104},
           {land->GetSoftAttack(), 128},
           {land->GetAirAttack(), 152},
           {land->GetDefensiveness(), 176},
           {land->GetAirDefence(), 200}});
  } else if (d->IsNaval()) {
    const auto* ship = static_cast<const CNavalDivision*>(d);
    print({{ship->GetSeaAttack(), 128},
           {ship->GetAirAttack(), 152},
           {ship->GetSeaDefence(), 176},
           {ship->GetAirDefence(), 200}});
  } else if (d->IsAir()) {
    const auto* air = static_cast<const CAirDivision*>(d);
    print({{air->GetAirAttack(), 92},
           {air->GetNavalAttack(), 112},
           {air->GetSoftAttack(), 132},
           {air->GetHardAttack(), 152},
           {air->GetStrategicAttack(), 172},
           {air->GetAirDefence(), 192},
           {air->GetSurfaceDefence(), 212}});
  }
  // Lines the symbol up with the picture's right edge: with a picture 44 wide and a symbol 10 wide
  // it starts at x + 34.
  if ((d->IsLand() || d->IsNaval() || d->IsAir()) && d->HasNuke())
    _pNuke->DrawAt(x + _pPicture->GetWidth() - _pNuke->GetWidth(), y + 28);
  else
    OffScreen(_pNuke);
  return 0;
}

const char* CIWDivisionSlot::ColumnKey(const CDivision& d, int dx, bool* left, bool* right) {
  // The first entry of each table covers the area left of the values and has no key. The hard
  // attack printed at 104 lies between the bounds 92 and 116.
  static const Column kLand[] = {{92, nullptr},           {116, "UIW_HARDATTACK"},
                                 {140, "UIW_SOFTATTACK"}, {164, "UIW_AIRATTACK"},
                                 {188, "UIW_DEFENCE"},    {212, "UIW_AIRDEFENCE"}};
  static const Column kNaval[] = {{116, nullptr},
                                  {140, "UIW_SEAATTACK"},
                                  {164, "UIW_AIRATTACK"},
                                  {188, "UIW_SEADEFENCE"},
                                  {212, "UIW_AIRDEFENCE"}};
  static const Column kAir[] = {
      {80, nullptr},           {100, "UIW_AIRATTACK"},     {120, "UIW_NAVALATTACK"},
      {140, "UIW_SOFTATTACK"}, {160, "UIW_HARDATTACK"},    {180, "UIW_STRATATTACK"},
      {200, "UIW_AIRDEFENCE"}, {220, "UIW_SURFACEDEFENCE"}};
  const Column* columns = nullptr;
  size_t count = 0;
  if (d.IsLand()) {
    columns = kLand;
    count = std::size(kLand);
  } else if (d.IsNaval()) {
    columns = kNaval;
    count = std::size(kNaval);
  } else if (d.IsAir()) {
    columns = kAir;
    count = std::size(kAir);
  }
  *left = false;
  *right = columns == nullptr;
  // For a land division an offset of 130 passes 92 and 116 and stops at 140, giving soft attack.
  // An offset of 50 stops at the first entry and sets left. At 212 no entry fits, and right is set
  // with a null key.
  for (size_t i = 0; i < count; ++i)
    if (dx < columns[i].right) {
      *left = i == 0;
      return columns[i].key;
    }
  *right = true;
  return nullptr;
}

const char* CIWDivisionSlot::GetInstantRollover(int x, int y) {
  CDivision* d = GetDivision();
  if (d == nullptr) return nullptr;
  char* out = gDivisionText;
  const size_t size = sizeof gDivisionText;
  // Tests the sprites first and the column strip after them. Those parked off the screen by Draw
  // never match, so a hidden symbol gives no text.
  if (_pFuel->Within(x, y)) {
    if (d->HasNoFuel()) return iw::Text("OIL_OUT");
    return iw::Format(out, size, iw::Text("OIL_USAGE"), d->GetCurrentFuelConsumption(),
                      d->GetFuelConsumption());
  }
  if (d->locked && _pLocked->Within(x, y)) return iw::Text("UNITISLOCKED");
  if (_pBrigade->Within(x, y)) return CDivision::GetExtraShortDescription(d->extra);
  if (_pOffensive->Within(x, y)) return iw::Text("DIW_OFFENSIVE");
  if (_pPicture->Within(x, y)) {
    const char* model = gpPlayer ? gpPlayer->GetModelName(d->type, d->model) : "";
    return iw::Format(out, size, "%s (%s)", CDivision::GetName(d->type), model);
  }
  if (_pStrengthGauge->Within(x, y)) {
    char suffix[32] = "";
    // The maximum is added only when it is not the usual 100: strength 80 shows as 80, or as 80/90
    // with a maximum of 90.
    if (d->max_strength != 100.0f) std::snprintf(suffix, sizeof suffix, "/%.0f", d->max_strength);
    return iw::Format(out, size, "%s : %.0f%s", iw::Text("UIW_STRENGTH"), d->strength, suffix);
  }
  if (_pOrgMeter->Within(x, y)) {
    const float maximum = d->GetDefaultOrganisation();
    // The regain is shown times 24, so 0.05 appears as +1.20, and as zero once the organisation
    // has reached its maximum.
    const float regain = d->organisation >= maximum ? 0.0f : d->GetOrgRegain(false) * 24.0f;
    return iw::Format(out, size, "%s : %.0f/%.0f\n%s: %+.2f", iw::Text("UIW_ORG"), d->organisation,
                      maximum, iw::Text("ORG_REGAIN_IRO"), regain);
  }
  // The strip covers y + 31 to y + 44, around the values that Draw prints at y + 32.
  if (y >= GetY() + 31 && y < GetY() + 45) {
    bool left = false, right = false;
    const char* key = ColumnKey(*d, x - GetX(), &left, &right);
    // Left of the values no text is given at all. Right of the last column the key is null too,
    // but there the location text below may still appear.
    if (left) return nullptr;
    if (key) return iw::Text(key);
  }
  // While deploying, rows can stand for divisions already on the map, so the text says in which
  // unit and province this one is. A unit without a province gives an empty place name.
  if (gpPlayer && gpPlayer->GetState() == PS_DEPLOYMENT && d->GetUnit()) {
    CVXUnit* unit = d->GetUnit();
    CProvince* p = unit->GetProvince();
    return iw::Format(out, size, iw::Text("LOCATED_IN"), d->GetName(), unit->GetName(),
                      p && p->GetName() ? p->GetName() : "");
  }
  return nullptr;
}

const char* CIWDivisionSlot::GetDelayedRollover(int x, int y) {
  CDivision* d = GetDivision();
  if (d == nullptr) return nullptr;
  if (_pFuel->Within(x, y)) return iw::Text("OIL_USE_EXPLAIN");
  if (_pBrigade->Within(x, y)) return CDivision::GetExtraLongDescription(d->extra);
  if (_pPicture->Within(x, y)) return CDivision::GetLongDescription(d->type);
  if (_pStrengthGauge->Within(x, y)) return iw::Text("UIW_STRENGTH_DESC");
  if (_pOrgMeter->Within(x, y)) return iw::Text("UIW_ORG_DESC");
  if (y >= GetY() + 31 && y < GetY() + 45) {
    bool left = false, right = false;
    const char* key = ColumnKey(*d, x - GetX(), &left, &right);
    if (key == nullptr) return nullptr;
    char described[64];
    // The long text has the column's key with _DESC added, so UIW_HARDATTACK becomes
    // UIW_HARDATTACK_DESC. The longest result has 23 characters and fits the buffer; a new column
    // needs a text under both keys.
    std::snprintf(described, sizeof described, "%s_DESC", key);
    return iw::Text(described);
  }
  return nullptr;
}
