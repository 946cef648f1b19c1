// Which picture a unit's counter shows: the nationality, the kind of the unit's main divisions
// and their model level, falling back step by step to pictures the counter set holds.
#include <algorithm>

#include "country/CountryDB.h"
#include "military/AirUnit.h"
#include "military/Division.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "military/UnitRules.h"
#include "session/WorldLinks.h"

namespace {

constexpr int kNeutral = 164;
constexpr int kOwn = -1;  // the counter's own action or direction
constexpr int kActionFire = 2;
constexpr int kFacingNone = 10;
// Counter types (UnitType) the rules name.
constexpr int kInfantryPicture = 0;
constexpr int kLightArmorPicture = 4;
constexpr int kArmorPicture = 5;
constexpr int kParatrooperPicture = 6;
constexpr int kFighterPicture = 12;
constexpr int kRocketPicture = 28;
constexpr int kDestroyerPicture = 24;
constexpr int kNoWingsStrip = 14;

struct SPicture {
  int country = 0;
  int type = 0;
  int level = 1;
  int action = kOwn;
  int direction = kOwn;
};

// Only a unit with a counter asks; without a map view there is nothing to show.
bool HasCounter(const CVXUnit& unit) {
  return unit.GetSprite() != nullptr && gWorldLinks.HasCounterPicture != nullptr &&
         gWorldLinks.ShowCounterPicture != nullptr;
}

bool Has(const CVXUnit& unit, const SPicture& p) {
  return gWorldLinks.HasCounterPicture(&unit, p.country, p.type, p.action, p.direction, p.level);
}

void Show(CVXUnit& unit, const SPicture& p, int stripFrame) {
  gWorldLinks.ShowCounterPicture(&unit, p.country, p.type, p.action, p.direction, p.level,
                                 stripFrame);
}

int Nationality(int country) { return CCountryDB::GetUnitNationality(country); }
int Nationality(const CVXCountry* country) {
  return country ? Nationality(int(country->GetCountryID())) : 0;
}

// The highest model number + 1 among the unit's divisions of the type; 1 without any.
int LevelOf(const CVXUnit& unit, VLTDivisionType type) {
  int level = 1;
  for (auto it = unit.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->type == type) level = std::max(level, it.Get()->model + 1);
  return level;
}

}  // namespace

void unitrules::ShowNationality(CVXUnit& unit, const CVXCountry* country, int type) {
  if (HasCounter(unit) && country != nullptr)
    gWorldLinks.ShowCounterPicture(&unit, Nationality(country), type, kOwn, kOwn, kOwn, kOwn);
}

// ---- Armies ----

VLTDivisionType CVXLandUnit::GetSpriteType() const {
  int count[DIVISION_TYPE_COUNT] = {};
  for (auto it = Head(); !it.IsNone(); it = it.Next()) {
    const int type = it.Get()->type;
    if (type >= 0 && type < DIVISION_TYPE_COUNT) ++count[type];
  }
  int most = 0;
  for (int type = 0; type < DIVISION_TYPE_COUNT; ++type)
    if (count[type] >= count[most]) most = type;  // a tie goes to the later type
  const int mechanized = count[DIV_MECHANIZED];
  const int light = count[DIV_LIGHT_ARMOR];
  const int armor = count[DIV_ARMOR];
  if (count[most] > mechanized + light + armor) return static_cast<VLTDivisionType>(most);
  if (mechanized > light + armor) return DIV_MECHANIZED;
  return armor > light ? DIV_ARMOR : DIV_LIGHT_ARMOR;
}

void CVXLandUnit::SetCorrectSprite() {
  if (!HasCounter(*this)) return;
  const VLTDivisionType chosen = GetSpriteType();
  SPicture p{Nationality(originalOwner), CDivision::MapSpriteType(chosen), LevelOf(*this, chosen)};
  if (!Has(*this, p)) p.level = 1;
  if (!Has(*this, p)) p.type = p.type == kLightArmorPicture ? kArmorPicture : kInfantryPicture;
  if (!Has(*this, p)) p.country = kNeutral;
  // Paratroopers just dropped fight under the neutral picture of their own kind.
  if (hasJustDropped && InCombat()) {
    p.country = kNeutral;
    p.direction = kFacingNone;
    p.action = kActionFire;
    p.type = kParatrooperPicture;
    if (!Has(*this, p)) p.type = kInfantryPicture;
  }
  Show(*this, p, chosen);
}

void CVXLandUnit::SetTechSpriteLevel() { SetCorrectSprite(); }

void CVXLandUnit::SetCountry(CVXCountry* country) {
  unitrules::ShowNationality(*this, country);
  SetCorrectSprite();
  CVXUnit::SetCountry(country);
}

// ---- Fleets ----

void CVXNavalUnit::SetCorrectSprite() {
  if (!HasCounter(*this)) return;
  // The flagship's kind: its picture and its frame of the counter strip.
  struct SFlagship {
    VLTDivisionType kind;
    int picture;
  };
  static constexpr SFlagship kOrder[] = {
      {DIV_CARRIER, 25},       {DIV_BATTLESHIP, 20},    {DIV_HEAVY_CRUISER, 21},
      {DIV_LIGHT_CRUISER, 23}, {DIV_BATTLECRUISER, 22}, {DIV_DESTROYER, 24},
      {DIV_SUBMARINE, 26},
  };
  SPicture p{Nationality(owner), 27, 1};
  int strip = DIV_TRANSPORT;
  for (const SFlagship& ship : kOrder) {
    if (GetDivision(ship.kind) == nullptr) continue;
    p.type = ship.picture;
    p.level = LevelOf(*this, ship.kind);
    strip = ship.kind;
    // Battlecruisers without a picture of their own show as heavy cruisers.
    if (ship.kind == DIV_BATTLECRUISER && !Has(*this, p)) p.type = 21;
    break;
  }
  if (!Has(*this, p)) p.level = 1;
  if (!Has(*this, p)) p.country = kNeutral;
  if (!Has(*this, p)) p.type = kDestroyerPicture;
  Show(*this, p, strip);
}

void CVXNavalUnit::SetTechSpriteLevel() {
  if (GetSprite() != nullptr && gWorldLinks.SetSpriteLevel != nullptr)
    gWorldLinks.SetSpriteLevel(GetSprite(), 1);
  SetCorrectSprite();
}

void CVXNavalUnit::SetCountry(CVXCountry* country) {
  CVXUnit::SetCountry(country);
  unitrules::ShowNationality(*this, country);
  SetCorrectSprite();
}

// ---- Air units ----

void CVXAirUnit::SetCorrectSprite() {
  if (!HasCounter(*this)) return;
  const CDivision* first = IsEmpty() ? nullptr : *Head();
  SPicture p{Nationality(owner), CDivision::MapSpriteType(first ? first->type : DIV_NONE),
             first ? first->model + 1 : 1};
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->IsRocket()) {
      p.type = kRocketPicture;
      p.level = it.Get()->model + 1;
      break;
    }
  if (!Has(*this, p)) p.type = kFighterPicture;
  if (!Has(*this, p)) p.level = 1;
  if (!Has(*this, p)) p.country = kNeutral;
  Show(*this, p, first ? int(first->type) : kNoWingsStrip);
}

void CVXAirUnit::SetTechSpriteLevel() { SetCorrectSprite(); }

void CVXAirUnit::SetCountry(CVXCountry* country) {
  CVXUnit::SetCountry(country);
  unitrules::ShowNationality(*this, country);
  SetCorrectSprite();
  // The paratroopers aboard change hands with their planes.
  for (auto it = paratroopers.Head(); !it.IsNone(); it = it.Next()) it.Get()->SetCountry(country);
}
