// Division and brigade upgrades: scripted changes of a division type's or brigade kind's values,
// applied to the country's divisions and to its upgrade records.
#include <cmath>

#include "WindowsCompat/Logging.h"
#include "country/Country.h"
#include "country/CountryEconomy.h"
#include "military/Division.h"
#include "military/DivisionTemplate.h"
#include "military/Unit.h"

namespace {

// Turns one upgrade event into changes on live divisions and on the country's upgrade record for
// that type or brigade. Both handlers first check the event's numbers, then, when val1 is zero,
// gather the matching divisions and change each one, and last change the record if there is one. A
// single table of member pointers maps a value kind to a field, so divisions and records are
// reached through the same switch. Kinds that need special arithmetic are handled before that
// table is consulted.
constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

// The value kinds of the upgrade commands.
enum : int {
  // These numbers arrive in an event's val3, so renumbering an entry changes what an event
  // carrying that number does.
  VALUE_SOFT_ATTACK = 0,
  VALUE_HARD_ATTACK = 1,
  VALUE_AIR_ATTACK = 2,
  VALUE_SUB_ATTACK = 3,
  VALUE_NAVAL_ATTACK = 4,
  VALUE_SHORE_BOMBARDMENT = 5,
  VALUE_STRATEGIC_ATTACK = 6,
  VALUE_DEFENSIVENESS = 7,
  VALUE_TOUGHNESS = 8,
  VALUE_SOFTNESS = 9,
  VALUE_SUPPRESSION = 10,
  VALUE_AIR_DEFENSE = 11,
  VALUE_NAVAL_DEFENSE = 12,
  VALUE_MORALE = 13,
  VALUE_BUILD_TIME = 14,
  VALUE_BUILD_COST = 15,
  VALUE_MANPOWER = 16,
  VALUE_SPEED = 17,
  VALUE_MAX_ORGANIZATION = 18,
  VALUE_TRANSPORT_WEIGHT = 19,
  VALUE_SUPPLY_CONSUMPTION = 20,
  VALUE_FUEL_CONSUMPTION = 21,
  VALUE_RANGE = 22,
  VALUE_VISIBILITY = 23,
  VALUE_SURFACE_DETECTION = 24,
  VALUE_AIR_DETECTION = 25,
  VALUE_SUB_DETECTION = 26,
  VALUE_AIRCRAFT_CAPACITY = 27,
  VALUE_TRANSPORT_CAPACITY = 28,
  VALUE_SPEED_CAP_ART = 29,
  VALUE_SPEED_CAP_ENG = 30,
  VALUE_SPEED_CAP_AT = 31,
  VALUE_SPEED_CAP_AA = 32,
  // Acceptable uses this as an inclusive upper bound, so a kind added above 32 is dropped until
  // this moves with it. The brigade handler also ignores all kinds above VALUE_TRANSPORT_CAPACITY,
  // so a new kind at the end does not reach brigades.
  VALUE_KIND_LAST = 32,
};

// The land, naval and air values one value kind names; null where the kind has none. The same
// names serve divisions and upgrade records, whose fields share them.
template <class Land, class Naval, class Air>
struct SKindValues {
  float Land::*land = nullptr;
  float Naval::*naval = nullptr;
  float Air::*air = nullptr;
};

// Base is the class the three branches share. A pointer to one of its members converts to a
// pointer to a member of the derived class, which lets one field serve land, naval and air. No
// template argument can be deduced from kind, so callers spell out all four.
template <class Land, class Naval, class Air, class Base>
SKindValues<Land, Naval, Air> ValuesOf(int kind) {
  SKindValues<Land, Naval, Air> v;
  switch (kind) {
    case VALUE_SOFT_ATTACK:
      v.land = &Land::softattack;
      v.air = &Air::softattack;
      break;
    case VALUE_HARD_ATTACK:
      v.land = &Land::hardattack;
      v.air = &Air::hardattack;
      break;
    case VALUE_AIR_ATTACK:
      v.land = &Base::airattack;
      v.naval = &Base::airattack;
      v.air = &Base::airattack;
      break;
    case VALUE_AIR_DEFENSE:
      v.land = &Base::airdefence;
      v.naval = &Base::airdefence;
      v.air = &Base::airdefence;
      break;
    case VALUE_SUB_ATTACK: v.naval = &Naval::subattack; break;
    case VALUE_NAVAL_DEFENSE: v.naval = &Naval::seadefence; break;
    case VALUE_VISIBILITY: v.naval = &Naval::visibility; break;
    case VALUE_SUB_DETECTION: v.naval = &Naval::subdetectioncapability; break;
    case VALUE_TRANSPORT_CAPACITY: v.naval = &Naval::transportcapability; break;
    case VALUE_NAVAL_ATTACK:
      v.naval = &Naval::seaattack;
      v.air = &Air::navalattack;
      break;
    case VALUE_SHORE_BOMBARDMENT: v.naval = &Naval::shorebombardment; break;
    case VALUE_STRATEGIC_ATTACK: v.air = &Air::strategicattack; break;
    case VALUE_DEFENSIVENESS: v.land = &Land::defensiveness; break;
    case VALUE_TRANSPORT_WEIGHT: v.land = &Land::transportweight; break;
    case VALUE_SPEED_CAP_ART: v.land = &Land::speed_cap_art; break;
    case VALUE_SPEED_CAP_ENG: v.land = &Land::speed_cap_eng; break;
    case VALUE_SPEED_CAP_AT: v.land = &Land::speed_cap_at; break;
    case VALUE_SPEED_CAP_AA: v.land = &Land::speed_cap_aa; break;
    case VALUE_TOUGHNESS: v.land = &Land::toughness; break;
    case VALUE_SOFTNESS: v.land = &Land::softness; break;
    case VALUE_SUPPRESSION: v.land = &Land::suppression; break;
    case VALUE_MORALE:
      v.land = &Base::morale;
      v.naval = &Base::morale;
      v.air = &Base::morale;
      break;
    case VALUE_MAX_ORGANIZATION:
      v.land = &Base::defaultorganisation;
      v.naval = &Base::defaultorganisation;
      v.air = &Base::defaultorganisation;
      break;
    case VALUE_SPEED:
      v.land = &Base::maxspeed;
      v.naval = &Base::maxspeed;
      v.air = &Base::maxspeed;
      break;
    case VALUE_SUPPLY_CONSUMPTION:
      v.land = &Base::supplyconsumption;
      v.naval = &Base::supplyconsumption;
      v.air = &Base::supplyconsumption;
      break;
    case VALUE_FUEL_CONSUMPTION:
      v.land = &Base::fuelconsumption;
      v.naval = &Base::fuelconsumption;
      v.air = &Base::fuelconsumption;
      break;
    case VALUE_RANGE:
      v.naval = &Naval::range;
      v.air = &Air::range;
      break;
    case VALUE_SURFACE_DETECTION:
      v.naval = &Naval::surfacedetectioncapability;
      v.air = &Air::surfacedetectioncapability;
      break;
    case VALUE_AIR_DETECTION:
      v.naval = &Naval::airdetectioncapability;
      v.air = &Air::airdetectioncapability;
      break;
    // Build time, build cost, manpower and aircraft capacity have no case above and come out with
    // all three pointers null. The Apply functions deal with them by name.
    default: break;
  }
  return v;
}

float Floor0(float value) { return value < 0.0f ? 0.0f : value; }

// The value of a division that a kind names, null when the division's kind has none.
float* DivisionValue(CDivision& d, int kind) {
  // For VALUE_RANGE the table fills only naval and air, so a land division gets null here and the
  // caller leaves it unchanged. The result otherwise points into the division itself and must not
  // outlive it.
  const auto v = ValuesOf<CLandDivision, CNavalDivision, CAirDivision, CDivision>(kind);
  if (d.IsLand()) return v.land ? &(static_cast<CLandDivision&>(d).*v.land) : nullptr;
  if (d.IsNaval()) return v.naval ? &(static_cast<CNavalDivision&>(d).*v.naval) : nullptr;
  if (d.IsAir()) return v.air ? &(static_cast<CAirDivision&>(d).*v.air) : nullptr;
  return nullptr;
}

float* RecordValue(CDivisionTemplate& r, int kind) {
  const auto v = ValuesOf<CLandDivisionTemplate, CNavalDivisionTemplate, CAirDivisionTemplate,
                          CDivisionTemplate>(kind);
  // The cast relies on IsLand, IsNaval and IsAir agreeing with the record's real class, and the
  // member pointer is tested before it is applied.
  if (r.IsLand()) return v.land ? &(static_cast<CLandDivisionTemplate&>(r).*v.land) : nullptr;
  if (r.IsNaval()) return v.naval ? &(static_cast<CNavalDivisionTemplate&>(r).*v.naval) : nullptr;
  if (r.IsAir()) return v.air ? &(static_cast<CAirDivisionTemplate&>(r).*v.air) : nullptr;
  return nullptr;
}

void ApplyToDivision(CDivision& d, int kind, float change) {
  switch (kind) {
    case VALUE_BUILD_TIME:
    case VALUE_BUILD_COST:
    case VALUE_MANPOWER:
    // These four leave existing divisions as they are; the first three are changed in the upgrade
    // record alone.
    case VALUE_AIRCRAFT_CAPACITY: return;
    // Morale is the one value here that is not held at zero, so a negative change can take it
    // below.
    case VALUE_MORALE: d.morale += change; return;
    case VALUE_SPEED: d.maxspeed = Floor0(d.GetSpeed() + change); return;
    case VALUE_SUPPLY_CONSUMPTION:
      d.supplyconsumption = Floor0(d.supplyconsumption * d.max_strength / 100.0f + change);
      return;
    case VALUE_FUEL_CONSUMPTION:
      d.fuelconsumption = Floor0(d.fuelconsumption * d.max_strength / 100.0f + change);
      return;
    default:
      // The floor applies after each event, so order matters: a value of 1 changed by -3 becomes
      // 0, and a later +3 gives 3, not 1.
      if (float* value = DivisionValue(d, kind)) *value = Floor0(*value + change);
  }
}

// The percent flag counts for build time and cost only; other kinds add the change as a flat
// amount. A percentage is taken of base, not of the record, so repeated upgrades add up evenly
// instead of compounding. Without a base a percentage adds nothing.
void ApplyToRecord(CDivisionTemplate& record, const CDivisionTemplate* base, int kind, float change,
                   bool percent) {
  switch (kind) {
    case VALUE_BUILD_TIME:
      // The change is rounded, not the total: a base of 45 at -10 percent gives -4.5, which takes
      // 5 off the record.
      record.buildtime += RoundHalfAwayFromZero(
          percent ? (base ? static_cast<float>(base->buildtime) * change / 100.0f : 0.0f) : change);
      return;
    case VALUE_BUILD_COST:
      record.cost += percent ? (base ? base->cost * change / 100.0f : 0.0f) : change;
      return;
    case VALUE_MANPOWER: record.manpower += change; return;
    case VALUE_AIRCRAFT_CAPACITY: return;
    case VALUE_TOUGHNESS:
    case VALUE_SOFTNESS:
    case VALUE_SUPPRESSION:
      // These three record values stop at zero, while those in the default case may go negative.
      if (float* value = RecordValue(record, kind)) *value = Floor0(*value + change);
      return;
    default:
      if (float* value = RecordValue(record, kind)) *value += change;
  }
}

// The divisions of a unit.
template <class Visit>
void ForEachDivision(CVXUnit* unit, Visit visit) {
  for (auto it = unit->Head(); !it.IsNone(); it = it.Next())
    if (CDivision* division = it.Get()) visit(division);
}

// A unit without an original owner yields 0, which callers compare like any other country number.
int OriginalOwner(CVXUnit* unit) {
  const CVXCountry* original = unit->GetOriginalOwner();
  return original ? original->GetCountryID() : 0;
}

// An event whose value kind or type names nothing in its tables is dropped.
bool Acceptable(const CVXUpdateDivisionData& data, int count, const char* what) {
  if (data.val3 < 0 || data.val3 > VALUE_KIND_LAST) {
    gLog.warn("upgrade event with value kind %d dropped", static_cast<int>(data.val3));
    return false;
  }
  // The handlers cast val2 to an enum right after this, so the range is checked first; count
  // itself is already out of range. A dropped event still makes the handler return 3, the same as
  // an applied one.
  if (data.val2 < 0 || data.val2 >= count) {
    gLog.warn("upgrade event for %s %d dropped", what, static_cast<int>(data.val2));
    return false;
  }
  return true;
}

}  // namespace

int CVXCountry::handleDivisionUpgrade(CVXUpdateDivisionEvent* event) {
  const CVXUpdateDivisionData& data = *event->GetBlock();
  if (!Acceptable(data, DIVISION_TYPE_COUNT, "division type")) return 3;
  const auto type = static_cast<VLTDivisionType>(data.val2);
  const int kind = data.val3;
  // A nonzero val1 skips existing divisions, and only the record below changes.
  if (data.val1 == 0) {
    CList<CDivision*> gathered;
    const int self = GetCountryID();
    // Every country's units are searched because a match depends on the unit's original owner, not
    // on whose list holds it. Units in this country's list that began under another owner are
    // passed over.
    for (int id = 0; id < COUNTRY_COUNT; ++id) {
      CVXCountry* other = Get(id);
      if (other == nullptr) continue;
      for (auto u = other->m_Units.Head(); !u.IsNone(); u = u.Next()) {
        if (OriginalOwner(u.Get()) != self) continue;
        ForEachDivision(u.Get(), [&](CDivision* d) {
          // The Contains test keeps a division met twice in the walk from receiving the change
          // twice.
          if (d->type == type && !gathered.Contains(d)) gathered.AddTail(d);
        });
      }
    }
    // Force pool divisions are not reached through a unit, so they are gathered separately.
    for (auto it = m_ForcePool.Head(); !it.IsNone(); it = it.Next())
      if (it.Get() != nullptr && it.Get()->type == type) gathered.AddTail(it.Get());
    for (auto it = gathered.Head(); !it.IsNone(); it = it.Next())
      ApplyToDivision(*it.Get(), kind, data.value);
  }
  // Runs whatever val1 was. A type without an upgrade record is skipped, and a missing base
  // template is passed on as null, which ApplyToRecord accepts.
  if (CDivisionTemplate* record = FindUpgradeTemplate(type))
    ApplyToRecord(*record, FindTemplate(type, 0), kind, data.value, data.flag != 0);
  return 3;
}

int CVXCountry::handleDivisionExtraUpgrade(CVXUpdateDivisionEvent* event) {
  const CVXUpdateDivisionData& data = *event->GetBlock();
  if (!Acceptable(data, BRIGADE_TYPE_COUNT, "brigade kind")) return 3;
  const auto brigade = static_cast<VLTDivisionExtra>(data.val2);
  const int kind = data.val3;
  // Brigades have no speed caps of their own.
  if (kind > VALUE_TRANSPORT_CAPACITY) return 3;
  if (data.val1 == 0) {
    CList<CDivision*> gathered;
    // Unlike the division upgrade, this walks only this country's own unit list and does not look
    // at original owners.
    for (auto u = m_Units.Head(); !u.IsNone(); u = u.Next())
      ForEachDivision(u.Get(), [&](CDivision* d) {
        // The change lands on the values of the whole division that carries the brigade.
        if (d->extra == brigade) gathered.AddTail(d);
      });
    for (auto it = m_ForcePool.Head(); !it.IsNone(); it = it.Next())
      if (it.Get() != nullptr && it.Get()->extra == brigade) gathered.AddTail(it.Get());
    for (auto it = gathered.Head(); !it.IsNone(); it = it.Next())
      ApplyToDivision(*it.Get(), kind, data.value);
  }
  if (CDivisionTemplate* record = FindUpgradeExtra(brigade))
    ApplyToRecord(*record, gGlobal.FindBrigadeTemplate(brigade, 0), kind, data.value,
                  data.flag != 0);
  return 3;
}
