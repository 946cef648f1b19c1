// The air order of battle: the kinds copied from the preferences, the wings of the country's air
// units, the desired task forces built kind by kind, and the rebuild when anything changed.
#include "ai/AirOob.h"

#include "ai/AirCasts.h"
#include "ai/AirPlan.h"
#include "ai/Preferences.h"
#include "core/Debug.h"
#include "country/Country.h"
#include "military/AirUnit.h"

namespace {

// The searches below start from this floor and compare with a strict greater-than, so a kind
// valued at -999999 or lower is never picked.
constexpr float kNothing = -999999.0f;

// The country must not be null. The iterators advance only after a wing has been visited, so the
// visitor should not move or remove wings.
template <class Visit>
void ForEachWing(CVXCountry* country, Visit visit) {
  for (auto it = country->GetUnits().Head(); !it.IsNone(); it = it.Next()) {
    // The hourly count touches each unit: the next one comes into the cache while this one is
    // asked.
    it.PrefetchNext();
    CVXUnit* unit = it.Get();
    if (!unit->isAirUnit()) continue;
    for (auto d = unit->Head(); !d.IsNone(); d = d.Next())
      if (CAirDivision* wing = AsAirWing(d.Get())) visit(*wing);
  }
}

// The result points into the country's own preferences object, so it is not the caller's to
// delete. It is null without a country or without preferences.
const CVXAirMarshalPrefs* PrefsOf(const CVXCountry* country) {
  return country && country->m_pPreferences ? &country->m_pPreferences->m_AirMarshal : nullptr;
}

}  // namespace

// Only the kinds are built here; the wing lists and desired task forces stay empty until Init or
// Refresh runs.
CAirOob::CAirOob(CVXCountry* country) { BuildPossibleTaskforceTypes(country); }

// The desired task forces go before the kinds they refer to.
CAirOob::~CAirOob() {
  Cleanup();
  DeleteTypes();
}

void CAirOob::DeleteTypes() {
  for (auto it = m_Types.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  m_Types.RemoveAll();
}

// Copies are appended, so Refresh empties m_Types first. The date kept at the end is what Refresh
// later compares to notice a new reading.
void CAirOob::BuildPossibleTaskforceTypes(CVXCountry* country) {
  const CVXAirMarshalPrefs* prefs = PrefsOf(country);
  if (prefs == nullptr) return;
  for (auto it = prefs->m_TaskForceTypes.Head(); !it.IsNone(); it = it.Next())
    m_Types.AddTail(new CAirTaskForceType(*it.Get()));
  NormalizeDesiredRatios();
  m_TypesDate = prefs->m_TaskForceDate;
}

// The sum is complete before any ratio is changed, so each kind is given the same total. A zero
// sum leaves the ratios as they were.
void CAirOob::NormalizeDesiredRatios() {
  float sum = 0.0f;
  for (auto it = m_Types.Head(); !it.IsNone(); it = it.Next()) sum += it.Get()->GetDesiredRatio();
  if (sum == 0.0f) return;
  for (auto it = m_Types.Head(); !it.IsNone(); it = it.Next()) it.Get()->NormalizeDesiredRatio(sum);
}

void CAirOob::Cleanup() {
  // A wing's desired task force goes with the task force.
  for (auto it = m_Wings.Head(); !it.IsNone(); it = it.Next()) {
    // The list holds ids rather than pointers, so a wing that no longer exists comes back null and
    // is skipped.
    auto* wing = dynamic_cast<CAirDivision*>(CVXDynamicObject::GetObjectFromID(it.Get()));
    if (wing != nullptr && m_Desired.Contains(wing->GetDesiredTaskforce()))
      wing->SetDesiredTaskforce(nullptr);
  }
  for (auto it = m_Desired.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  m_Desired.RemoveAll();
}

// Both lists start with the same ids: m_Wings stays whole as the count Refresh compares, while
// m_Unallocated is used up by BuildDesired. Both must be empty on entry.
void CAirOob::BuildUnassigned(CVXCountry* country) {
  ForEachWing(country, [&](CAirDivision& wing) { m_Wings.AddTail(wing.GetID()); });
  for (auto it = m_Wings.Head(); !it.IsNone(); it = it.Next()) m_Unallocated.AddTail(it.Get());
}

// Greedy: every round has each kind work out its candidate again from the wings still left, and
// the highest average forms one task force. The loop relies on Instantiate taking the chosen wings
// off m_Unallocated.
void CAirOob::BuildDesired() {
  while (!m_Unallocated.IsEmpty()) {
    for (auto it = m_Types.Head(); !it.IsNone(); it = it.Next()) {
      it.Get()->UpdateBasicDesire(this);
      it.Get()->PickOptimalComposition(this);
    }
    CAirTaskForceType* winner = nullptr;
    float best = kNothing;
    for (auto it = m_Types.Head(); !it.IsNone(); it = it.Next()) {
      const float average = it.Get()->GetAverage();
      // On a tie the earlier kind stays: with averages 3, 5 and 5 the second wins.
      if (average > best) {
        best = average;
        winner = it.Get();
      }
    }
    // No kind could take any of the wings left: they keep no desired task force.
    if (winner == nullptr || winner->GetCandidate().GetSize() == 0) return;
    m_Desired.AddTail(winner->Instantiate(m_Unallocated));
  }
}

// Cleanup must run while m_Wings still holds the old ids, since it finds through them the wings to
// clear.
void CAirOob::Init(CVXCountry* country) {
  Cleanup();
  m_Wings.RemoveAll();
  m_Unallocated.RemoveAll();
  if (country == nullptr) return;
  BuildUnassigned(country);
  BuildDesired();
  LogAI("%s has determined its optimal Air OOB should consist of %d task-forces.",
        country->GetName(), m_Desired.GetSize());
  for (auto it = m_Desired.Head(); !it.IsNone(); it = it.Next()) it.Get()->WriteToLog();
  int actual = 0;
  for (auto it = country->GetUnits().Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->isAirUnit() && !it.Get()->IsEmpty()) ++actual;
  LogAI("%s actual Air OOB consists of %d task-forces.", country->GetName(), actual);
  for (auto it = country->GetUnits().Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->isAirUnit() && !it.Get()->IsEmpty())
      CActualAirTaskForce(static_cast<CVXAirUnit*>(it.Get())).WriteToLog();
}

void CAirOob::Refresh(CVXCountry* country) {
  if (PrefsOf(country) == nullptr) return;
  int wings = 0;
  ForEachWing(country, [&](CAirDivision&) { ++wings; });
  Refresh(country, wings);
}

// With the date unchanged and 12 wings held, a count of 12 returns at once, while 13 rebuilds the
// task forces but keeps the kinds.
void CAirOob::Refresh(CVXCountry* country, int wings) {
  const CVXAirMarshalPrefs* prefs = PrefsOf(country);
  if (prefs == nullptr) return;
  const CDate& date = prefs->m_TaskForceDate;
  const CDate& mine = m_TypesDate;
  const bool same = date.hour == mine.hour && date.day == mine.day && date.month == mine.month &&
                    date.year == mine.year;
  if (!same) {
    DeleteTypes();
    BuildPossibleTaskforceTypes(country);
  } else if (wings == m_Wings.GetSize()) {
    return;
  }
  // Done before the deletion below, so that no wing of the country's air units is left pointing at
  // a deleted task force.
  ForEachWing(country, [](CAirDivision& wing) { wing.SetDesiredTaskforce(nullptr); });
  for (auto it = m_Desired.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  m_Desired.RemoveAll();
  Init(country);
  // The kinds were not replaced, so the plans' task forces can stay as they are.
  if (same) return;
  // The plans' task forces named kinds that are gone.
  for (auto it = country->GetUnits().Head(); !it.IsNone(); it = it.Next()) {
    auto* air = dynamic_cast<CVXAirUnit*>(it.Get());
    if (air == nullptr) continue;
    if (air->GetCurrentAirPlan()) air->GetCurrentAirPlan()->Refresh();
    if (air->GetNewAirPlan()) air->GetNewAirPlan()->Refresh();
  }
}

// The kind returned still belongs to m_Types and is deleted when Refresh replaces the kinds. On
// equal values the earlier kind wins.
CAirTaskForceType* CAirOob::DetermineType(CVXAirUnit* unit) {
  CAirTaskForceType* winner = nullptr;
  float best = kNothing;
  // The unit's wings are found and sampled once for all the kinds, into storage kept from one
  // unit to the next: nothing it calls asks for a type.
  static CAirTaskForceType::SUnitWings wings;
  CAirTaskForceType::GetUnitWings(unit, wings);
  for (auto it = m_Types.Head(); !it.IsNone(); it = it.Next()) {
    const float value = it.Get()->GetUnitValue(wings);
    if (value > best) {
      best = value;
      winner = it.Get();
    }
  }
  return winner;
}

float CAirOob::GetRatio(CAirTaskForceType* type) {
  if (m_Desired.IsEmpty()) return 0.0f;
  int of = 0;
  for (auto it = m_Desired.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->GetType() == type) ++of;
  // The casts keep the fraction: 3 of 8 gives 0.375, where integer division would give 0.
  return static_cast<float>(of) / static_cast<float>(m_Desired.GetSize());
}
