// How a unit's map pictures follow its state: its place in a stack, facing and action, flag,
// strength bar and selection; its morale words and colours; who may see it.
#include "combat/Combat.h"
#include "core/NotBuilt.h"
#include "core/Point.h"
#include "country/Country.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "session/Cheats.h"
#include "session/WorldLinks.h"

namespace {

constexpr int kWorldWidth = 29952;
constexpr int kTerrainOcean = 8;
constexpr int kTerrainRiver = 9;
constexpr int kRocketCounter = 28;
constexpr int kInfantryCounter = 0;
constexpr int kActionStand = 0;
constexpr int kActionFire = 2;
constexpr int kFacingNone = 10;
constexpr int kFacingNE = 1;
constexpr int kFacingSW = 5;
constexpr int kKeepFacing = -1;

bool IsLandProvince(const CProvince* p) {
  return p != nullptr && p->GetTerrain() != kTerrainOcean && p->GetTerrain() != kTerrainRiver;
}

// Province 0's points stand in for a unit that is nowhere yet.
const CProvince* ProvinceOr0(int id) {
  const CProvince* p = CProvince::GetProvince(id);
  return p ? p : CProvince::GetProvince(0);
}

// A missing province gives the default point, so callers of ProvinceOr0 need no test of their own
// even when province 0 is missing too.
CPoint UnitPointOf(const CProvince* p) {
  return p ? CPoint{p->GetUnitPoint().x, p->GetUnitPoint().y} : CPoint{};
}
CPoint CounterPointOf(const CProvince* p) {
  return p ? CPoint{p->GetSecondUnitPoint().x, p->GetSecondUnitPoint().y} : CPoint{};
}

// The target's x taken the short way round the world from the origin.
CPoint Wrapped(CPoint origin, CPoint target) {
  // The x values are map points on a world 29952 wide. From 29000 to 1000 the gap is 28000, so the
  // target becomes 30952 and lies 1952 to the east. From 1000 to 29000 it becomes -952. After the
  // first shift the gap is at least -14951, so the second test cannot undo it.
  if (origin.x - target.x >= 15001) target.x += kWorldWidth;
  if (origin.x - target.x < -15000) target.x -= kWorldWidth;
  return target;
}

// A picture entry of a unit that has a counter: reported once when the map view left it empty.
template <class Entry>
bool Pictures(const CVXUnit* unit, Entry entry, const char* name) {
  // The sprite is tested first, so a unit without a counter never causes a report. Callers may
  // call the entry only after a true answer.
  if (unit->GetSprite() == nullptr) return false;
  if (entry != nullptr) return true;
  ReportNotBuilt(name);
  return false;
}

// The null test on the alliance matters: two countries without one would otherwise compare equal
// and count as allies.
bool SameAlliance(const CVXCountry* a, const CVXCountry* b) {
  return a != nullptr && b != nullptr && a->m_pAlliance != nullptr &&
         a->m_pAlliance == b->m_pAlliance;
}

}  // namespace

// Finds a base point for the counter and one for the strip, then moves both by the same shift. A
// land unit in an attacker or defender stack gets no shift here.
void CVXUnit::SetStack(UnitStackType mode) {
  const CProvince* province = ProvinceOr0(_Location);
  CPoint at = UnitPointOf(province);
  CPoint strip = CounterPointOf(province);
  CPoint shift{};
  switch (mode) {
    case STACK_ORDINARY:
      // A fleet whose province is land lies in port, so counter and strip share the port point.
      if (isNavalUnit() && IsLandProvince(province)) {
        at = strip = CPoint{province->GetPortPoint().x, province->GetPortPoint().y};
      } else if (const CVXUnit* carrier = GetCarrier();
                 carrier != nullptr && (isLandUnit() || isAirUnit())) {
        // A carried unit is drawn where its carrier stands, not at its own location.
        const CProvince* held = ProvinceOr0(carrier->GetLocation());
        at = UnitPointOf(held);
        strip = CounterPointOf(held);
      }
      break;
    case STACK_ATTACKER:
    case STACK_DEFENDER: {
      // Both sides share one offset with opposite signs: an attacking fleet moves by (-32, 16), a
      // defending one by (32, -16).
      const int sign = mode == STACK_ATTACKER ? 1 : -1;
      if (isNavalUnit())
        shift = CPoint{-32 * sign, 16 * sign};
      else if (isAirUnit())
        shift = CPoint{-24 * sign, 16 * sign};
      break;
    }
    case STACK_BOMBARDING: shift = isLandUnit() ? CPoint{-16, 16} : CPoint{-16, -16}; break;
    default: at = strip = CPoint{}; break;
  }
  at = CPoint{at.x + shift.x, at.y + shift.y};
  strip = CPoint{strip.x + shift.x, strip.y + shift.y};
  if (Pictures(this, gWorldLinks.PlaceUnitPictures, "CUnitSprite::MoveTo (a unit's counter)"))
    gWorldLinks.PlaceUnitPictures(this, at.x, at.y, strip.x, strip.y);
  // Stored even when no picture could be placed. The battle code also writes this field directly,
  // which changes the mode without moving the pictures.
  stackMode = mode;
}

void CVXUnit::SetMovementSprite() {
  const bool moving = IsMoving();
  // An idle unit goes back to standing, but one in a bombardment keeps the action it was given for
  // that.
  if (!moving && !InCombat()) {
    if (bombardment == nullptr &&
        Pictures(this, gWorldLinks.ShowUnitAction, "CUnitSprite::SetAction (a unit's counter)"))
      gWorldLinks.ShowUnitAction(this, kActionStand, kFacingNone);
    SetCorrectSprite();
    return;
  }
  // The origin: the unit's province, or the fleet's for an army aboard one.
  const CVXUnit* carrier = isLandUnit() ? GetCarrier() : nullptr;
  const CProvince* origin = ProvinceOr0(carrier ? carrier->GetLocation() : _Location);
  const CProvince* target = origin;
  // The march wins over the battle: a unit that moves while fighting faces the next province of
  // its path.
  if (moving) {
    target = ProvinceOr0(path.Head().Get());
  } else {
    // The early return above leaves only units with a battle here, so the list has a head. Without
    // a positive attacker province the target stays the origin.
    const int attacker = combats.Head().Get()->GetAttackerProvince();
    if (attacker > 0) target = ProvinceOr0(attacker);
  }
  const CPoint from = UnitPointOf(origin);
  // Counter and strip have separate points in each province, so each pair is wrapped on its own.
  const CPoint to = Wrapped(from, UnitPointOf(target));
  const CPoint stripFrom = CounterPointOf(origin);
  const CPoint stripTo = Wrapped(stripFrom, CounterPointOf(target));
  if (Pictures(this, gWorldLinks.FaceUnit, "CUnitSprite::GetDirection (a unit's counter)"))
    gWorldLinks.FaceUnit(this, from.x, from.y, to.x, to.y, stripFrom.x, stripFrom.y, stripTo.x,
                         stripTo.y);
  SetCorrectSprite();
}

void CVXUnit::ShowAction(int action, int direction) {
  if (Pictures(this, gWorldLinks.ShowUnitAction, "CUnitSprite::SetAction (a unit's counter)"))
    gWorldLinks.ShowUnitAction(this, action, direction);
}

void CVXUnit::SetCombatSprite(CVXCombat* battle) {
  // Only pictures change: a unit without a counter has nothing to show.
  if (!Pictures(this, gWorldLinks.ShowUnitAction, "CUnitSprite::SetAction (a unit's counter)"))
    return;
  const int kind = battle->GetKind();
  // Without the CounterType entry the value is -1, which matches neither the rocket nor the
  // infantry case below.
  const int counter = gWorldLinks.CounterType ? gWorldLinks.CounterType(this) : -1;
  int facing = kKeepFacing;
  if (kind >= 4 && kind <= 6) {
    // A defender only fires; an attacker faces the shore, a rocket none.
    if (isAttackerInBombardment) facing = counter == kRocketCounter ? kFacingNone : kFacingNE;
  } else if (isLandUnit()) {
    // Infantry in several battles gets no facing. Other land units are turned by SetMovementSprite
    // and then keep that facing in the call below.
    if (combats.GetSize() > 1 && counter == kInfantryCounter)
      facing = kFacingNone;
    else
      SetMovementSprite();
  } else {
    facing = battle->SideHas(true, nullptr, owner) ? kFacingNE : kFacingSW;
  }
  // Comes after SetMovementSprite so that the firing action is the last one set. The entry was
  // already tested at the top.
  gWorldLinks.ShowUnitAction(this, kActionFire, facing);
  SetCorrectSprite();
}

void CVXUnit::ShowRegularFlag() {
  // This changes state as well as the picture: the retreat ends even for a unit without a counter,
  // and both visibility and IsValidOpponent read the flag.
  isRetreating = false;
  const char* bitmap = "gfx\\map\\flags\\flag_exiled.bmp";
  // The exile flag shows only outside battles and bombardments. Otherwise the original owner's
  // flag is used, found by the stored id when that country object is missing.
  if (!isExiled || InCombat() || bombardment != nullptr) {
    const CVXCountry* country = GetOriginalOwner();
    bitmap = CVXCountry::GetFlagName(country ? int(country->GetCountryID()) : int{originalOwner});
  }
  if (Pictures(this, gWorldLinks.ShowUnitFlag, "CVXUnit::ShowRegularFlag (a unit's flag)"))
    gWorldLinks.ShowUnitFlag(this, bitmap);
}

void CVXUnit::ShowRetreatFlag() {
  isRetreating = true;
  if (Pictures(this, gWorldLinks.ShowUnitFlag, "CVXUnit::ShowRetreatFlag (a unit's flag)"))
    gWorldLinks.ShowUnitFlag(this, "gfx\\map\\flags\\flag_retreat.bmp");
}

void CVXUnit::RefreshStatusBar() {
  const int count = GetSize();
  // An empty unit shows 0 rather than dividing by zero. Three divisions with a total of 250
  // average 83.3 and show 83; anything above 100 shows 100.
  const float strength = count ? GetTotalStrength() / float(count) : 0.0f;
  const int value = strength >= 100.0f ? 100 : int(strength);
  const int colour = GetMoraleColor(GetAverageRelativeOrganisation());
  if (Pictures(this, gWorldLinks.RedrawUnitBar, "CVXStatusBar::ReDraw (a unit's bar)"))
    gWorldLinks.RedrawUnitBar(this, value, colour);
}

// The limits are inclusive and tested from the top down, so 2.5 is STRONG and 0.7 is BREAKING.
const char* CVXUnit::GetMoraleText(float morale) {
  const double m = morale;
  if (m >= 4.5) return "INVINCIBLE";
  if (m >= 3.5) return "VERYSTRONG";
  if (m >= 2.5) return "STRONG";
  if (m >= 1.5) return "DISCIPLINED";
  if (m >= 0.75) return "WEAK";
  if (m >= 0.25) return "BREAKING";
  return "PANIC";
}

// The comparison is made in double on purpose of the limits: a float share of 0.8 widens to
// slightly more than 0.8 and gets colour 0, where a float comparison would give 1.
int CVXUnit::GetMoraleColor(float share) {
  const double x = share;
  if (x > 0.8) return 0;
  if (x > 0.6) return 1;
  if (x > 0.4) return 2;
  if (x > 0.2) return 3;
  return 4;
}

// Only a fleet can be hidden, and only while it neither fights nor retreats and its owner is at
// war with the viewer. A missing owner or viewer means visible.
bool CVXUnit::ShowFor(const CVXCountry* country) const {
  if (CVXCheats::_isNoFOW || !isNavalUnit()) return true;
  if (isRetreating || InCombat() || bombardment != nullptr) return true;
  return owner == nullptr || country == nullptr || !owner->AmIAtWarWith(country->GetCountryID());
}

// Stricter than ShowFor: a quiet fleet shows only to a friend or a member of the same alliance, so
// a missing owner or viewer means hidden. The fog cheat is not asked.
bool CVXUnit::CombatShowFor(const CVXCountry* country) const {
  if (!isNavalUnit() || isRetreating || InCombat() || bombardment != nullptr) return true;
  if (owner != nullptr && country != nullptr && owner->IsFriend(country->GetCountryID()))
    return true;
  return SameAlliance(country, owner);
}

void CVXUnit::Selected() {
  isSelected = true;
  if (!IsMoving()) return;
  if (gWorldLinks.CreateArrows) gWorldLinks.CreateArrows(this, false);
}

void CVXUnit::Deselected() {
  isSelected = false;
  if (Pictures(this, gWorldLinks.ClearMovementArrow, "CVXArrow2::Clear (a unit's arrow)"))
    gWorldLinks.ClearMovementArrow(this);
  // A unit serving under a country other than its original owner needs one more step: if it is in
  // the local selection, the original country is told to deselect it as well.
  CVXCountry* original = CVXCountry::Get(originalOwner);
  if (original == nullptr || original == owner) return;
  if (gWorldLinks.InLocalSelection == nullptr) {
    ReportNotBuilt("CVXPlayer's selection");
    return;
  }
  if (gWorldLinks.InLocalSelection(this)) original->DeselectUnit(this);
}
