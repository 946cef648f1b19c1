// Air task forces: the kinds with their script form and the wing values, a desired task force's
// values and composition, and an air unit's value as a task force.
#include "ai/AirTaskForce.h"

#include <cstdio>
#include <cstring>

#include "ai/AirCasts.h"
#include "ai/AirMarshal.h"
#include "ai/AirOob.h"
#include "core/Debug.h"
#include "military/AirUnit.h"
#include "military/Division.h"
#include "script/Keywords.h"
#include "script/Parser.h"
#include "session/Game.h"
#include "session/Global.h"

namespace {

// GetValue returns this for a task force without wings, and PickOptimalComposition then uses it as
// the base to beat. That lets even a poor first wing count as a gain: a wing worth -500 gains -500
// + 999999 = 999499.
constexpr float kEmptyValue = -999999.0f;
// Lower than kEmptyValue, so a full task force gives a large negative gain at any ordinary base
// and the choice of wings ends.
constexpr float kFull = -9999999.0f;
constexpr float kNoWing = 999999.9f;
// The most wings an air unit may have.
constexpr int kWingsPerUnitVar = 41;

// The fifteen flags' keys, in the order of the plan kinds 68-82.
constexpr CVXTokenType kFlagKeys[CAirTaskForceType::FLAG_COUNT] = {
    KW_IDLE,
    KW_REBASE,
    KW_REORGANIZE,
    KW_AIR_SUPERIORITY,
    KW_INTERDICTION,
    KW_GROUND_ATTACK,
    KW_LOGISTICAL_STRIKE,
    KW_RUNWAY_CRATERING,
    KW_STRATEGIC_BOMBARDMENT,
    KW_INSTALLATION_STRIKE,
    KW_NAVAL_STRIKE,
    KW_PORT_STRIKE,
    KW_CONVOY_AIR_RAIDING,
    KW_AIRBORNE_ASSAULT,
    KW_AIR_SUPPLY,
};

// Null when the id finds nothing, and also when it finds an object that is no air division.
// Callers count on this to skip wings that are gone.
CAirDivision* Wing(const DynamicID& id) {
  return dynamic_cast<CAirDivision*>(CVXDynamicObject::GetObjectFromID(id));
}

// Read from the combat variable on every call, with its fraction cut off.
int WingLimit() { return static_cast<int>(gGlobal.GetCombatVar(kWingsPerUnitVar)); }

float Lower(float limit, float value) { return value < limit ? value : limit; }

// Takes null, so the result of a lookup can be passed straight in. The cast reaches the GetName of
// CVXObj, which needs no argument; CDivision::GetName turns the type into text.
void WriteDivisionToLog(CAirDivision* wing) {
  if (wing == nullptr) return;
  LogAI("      %d: %s\t%s(%d)", static_cast<int>(wing->GetID().number),
        static_cast<CVXObj*>(wing)->GetName(), CDivision::GetName(wing->type), wing->model);
}

}  // namespace

// ---- Desired task forces ------------------------------------------------------------------

CDesiredAirTaskForce::CDesiredAirTaskForce(const CDesiredAirTaskForce& other)
    : CAirTaskForce(), m_pType(other.m_pType), m_Speed(other.m_Speed), m_Range(other.m_Range) {
  // Only the ids are copied, not the wings found for them. The new m_FoundEpoch is 0, so the first
  // FoundWings looks every id up. The wings' own desired task force is not touched: that takes
  // Allocate.
  for (auto it = other.m_Wings.Head(); !it.IsNone(); it = it.Next()) m_Wings.AddTail(it.Get());
}

CDesiredAirTaskForce& CDesiredAirTaskForce::operator=(const CDesiredAirTaskForce& other) {
  // Without this, RemoveAll would empty the very list that is copied afterwards.
  if (this == &other) return *this;
  m_pType = other.m_pType;
  m_Speed = other.m_Speed;
  m_Range = other.m_Range;
  m_Wings.RemoveAll();
  // The wings found so far belong to the old ids. Zero makes FoundWings look the new ones up
  // without reusing any of them.
  m_FoundEpoch = 0;
  for (auto it = other.m_Wings.Head(); !it.IsNone(); it = it.Next()) m_Wings.AddTail(it.Get());
  return *this;
}

// The limits go back to NO_LIMIT so that the first wing added sets both of them through Lower.
void CDesiredAirTaskForce::Reset(CAirTaskForceType* type) {
  m_pType = type;
  m_Wings.RemoveAll();
  m_FoundEpoch = 0;
  m_Speed = m_Range = NO_LIMIT;
}

// An id that finds no wing is still listed and counts in GetSize, but leaves the limits alone. The
// limits only fall: after wings of range 900 and 600 the range is 600, and it stays so if the
// second is dropped later.
void CDesiredAirTaskForce::AddDivision(const DynamicID& id) {
  if (CAirDivision* wing = Wing(id)) {
    m_Range = Lower(m_Range, wing->GetRange());
    m_Speed = Lower(m_Speed, wing->GetSpeed());
  }
  m_Wings.AddTail(id);
  m_FoundEpoch = 0;
}

// Ids that find no wing add nothing. A list holding only such ids is therefore worth 0, not
// kEmptyValue.
float CDesiredAirTaskForce::GetValue() {
  if (m_Wings.IsEmpty() || m_pType == nullptr) return kEmptyValue;
  float value = 0.0f;
  for (auto it = m_Wings.Head(); !it.IsNone(); it = it.Next())
    if (CAirDivision* wing = Wing(it.Get()))
      value += m_pType->GetDivisionValue(wing, m_Range, m_Speed);
  return value;
}

// The present wings are valued again at the lowered limits, so a short-ranged newcomer can cost
// more than it brings. With a range weight of 10 and two wings of range 1000, the range part is
// 20000; adding one of range 600 makes it 3 * 6000 = 18000, so its other parts must bring over
// 2000. Neither the wing nor the kind may be null.
float CDesiredAirTaskForce::GetValueWith(CAirDivision* added) {
  if (m_Wings.GetSize() >= WingLimit()) return kFull;
  const float range = Lower(m_Range, added->GetRange());
  const float speed = Lower(m_Speed, added->GetSpeed());
  float value = m_pType->GetDivisionValue(added, range, speed);
  for (auto it = m_Wings.Head(); !it.IsNone(); it = it.Next())
    if (CAirDivision* wing = Wing(it.Get())) value += m_pType->GetDivisionValue(wing, range, speed);
  return value;
}

float CDesiredAirTaskForce::GetDivisionValue(CAirDivision* wing) {
  return m_pType->GetDivisionValue(wing, Lower(m_Range, wing->GetRange()),
                                   Lower(m_Speed, wing->GetSpeed()));
}

// The test for empty avoids a division by zero and keeps kEmptyValue out of the averages.
float CDesiredAirTaskForce::GetAverage() {
  return m_Wings.IsEmpty() ? 0.0f : GetValue() / static_cast<float>(m_Wings.GetSize());
}

// Each wing is given this object's address. It is therefore called on the lasting copy that
// Instantiate makes, not on a kind's candidate, which is reset for the next choice.
void CDesiredAirTaskForce::Allocate(CList<DynamicID>& unallocated) {
  for (auto it = m_Wings.Head(); !it.IsNone(); it = it.Next()) {
    unallocated.Remove(it.Get());
    if (CAirDivision* wing = Wing(it.Get())) wing->SetDesiredTaskforce(this);
  }
}

// Equal sizes and every wing of the unit listed here mean the same set, in whatever order, as long
// as no id is listed twice. An id whose wing is gone still counts in the size, so the two differ
// until DropGoneWings removes it.
bool CDesiredAirTaskForce::IsEqual(CActualAirTaskForce* actual) {
  CVXAirUnit* unit = actual ? actual->GetUnit() : nullptr;
  if (unit == nullptr || unit->GetSize() != m_Wings.GetSize()) return false;
  for (auto it = unit->Head(); !it.IsNone(); it = it.Next())
    if (!m_Wings.Contains(it.Get()->GetID())) return false;
  return true;
}

const std::vector<CAirDivision*>& CDesiredAirTaskForce::FoundWings() {
  // While no object entered or left the registry, each id finds what it found; while none did
  // in any id's group, the same.
  const uint32_t epoch = CVXDynamicObject::GetRegistryEpoch();
  // The cheapest test comes first: one number for the whole registry. Only when it has moved are
  // the groups of the single ids compared, and only when one of those has moved are the ids looked
  // up again.
  if (m_FoundEpoch == epoch) return m_Found;
  // The ids unchanged since the last finding (its epoch kept), they are the wings it found, in
  // order.
  const bool same = m_FoundEpoch != 0;
  // Taking over the new epoch lets the next call end at the first test. Found at epoch 40 and
  // asked at 41, when something unrelated came or went, the wings stay and the stored epoch
  // becomes 41.
  if (same && IdGroupsStand()) {
    m_FoundEpoch = epoch;
    return m_Found;
  }
  // The old results are set aside before clearing, because the loop compares each object found
  // with the one found last time.
  m_LastFound.swap(m_Found);
  m_LastFoundObjects.swap(m_FoundObjects);
  m_Found.clear();
  m_FoundObjects.clear();
  m_Holders.clear();
  m_FoundIds.clear();
  // The loop removes entries while it walks the list, so the list stays locked until the walk is
  // over.
  m_Wings.Lock();
  size_t i = 0;
  for (auto it = m_Wings.Head(); !it.IsNone(); it = it.Next(), ++i) {
    CVXDynamicObject* found = CVXDynamicObject::GetObjectFromID(it.Get());
    // Position i fits the last finding because that finding dropped each id without a wing,
    // leaving list and vectors in step. This holds only while the ids are unchanged, hence the
    // test of same. i counts the entries removed in this walk too, so it must not be replaced by
    // the size of m_Found.
    CAirDivision* wing =
        same && i < m_LastFound.size() && found != nullptr && found == m_LastFoundObjects[i]
            ? m_LastFound[i]
            : dynamic_cast<CAirDivision*>(found);
    if (wing != nullptr) {
      // The three vectors grow together, so one index serves the wing, its object and its id.
      m_Found.push_back(wing);
      m_FoundObjects.push_back(found);
      m_FoundIds.push_back({it.Get(), CVXDynamicObject::GetIdEpoch(it.Get())});
    } else {
      m_Wings.Remove(it);
    }
  }
  m_Wings.Unlock();
  // Cleared above and resized here, each holder starts with idEpoch 0, which makes GetPrimaryUnit
  // ask for its unit afresh.
  m_Holders.resize(m_Found.size());
  m_FoundEpoch = epoch;
  return m_Found;
}

// Compares ids by position as well as epochs, so a reordered list fails too. A longer list fails
// inside the loop, a shorter one at the final count.
bool CDesiredAirTaskForce::IdGroupsStand() const {
  size_t i = 0;
  for (auto it = m_Wings.Head(); !it.IsNone(); it = it.Next(), ++i) {
    if (i >= m_FoundIds.size()) return false;
    const SFoundId& found = m_FoundIds[i];
    if (!(found.id == it.Get()) || CVXDynamicObject::GetIdEpoch(found.id) != found.epoch)
      return false;
  }
  return i == m_FoundIds.size();
}

// Goes through the wings in list order and returns the first air unit whose wings all agree on one
// task force. Wings in no unit, or in one that is no air unit, are passed over.
CVXAirUnit* CDesiredAirTaskForce::GetPrimaryUnit() {
  const std::vector<CAirDivision*>& wings = FoundWings();
  for (size_t i = 0; i < wings.size(); ++i) {
    CVXUnit* held = wings[i]->GetUnit();
    auto* unit = held != nullptr && held->isAirUnit() ? static_cast<CVXAirUnit*>(held) : nullptr;
    if (unit == nullptr) continue;
    // What the unit's id finds changes only while objects come or go in the id's group.
    SHolder& holder = m_Holders[i];
    // What was found is kept only while the wing is in the same unit, that unit has the same id
    // and the id's group is unchanged. Any difference means a new lookup.
    if (holder.held != held || holder.idEpoch == 0 || !(held->GetID() == holder.id) ||
        CVXDynamicObject::GetIdEpoch(holder.id) != holder.idEpoch) {
      holder.held = held;
      holder.id = held->GetID();
      holder.idEpoch = CVXDynamicObject::GetIdEpoch(holder.id);
      holder.found = CActualAirTaskForce(unit).GetUnit();
    }
    // Asked on every call and not kept in the holder: wings can be given another desired task
    // force without any object entering or leaving the registry. A unit its own id did not find is
    // null here and is refused.
    if (CActualAirTaskForce::IsPartOfDesiredUnit(holder.found)) return unit;
  }
  return nullptr;
}

void CDesiredAirTaskForce::WriteToLog() {
  LogAI("  Type: %s", m_pType ? m_pType->GetName() : "");
  LogAI("    Range: %0.0f", static_cast<double>(m_Range));
  LogAI("    Speed: %0.0f", static_cast<double>(m_Speed));
  LogAI("    Value: %0.0f", static_cast<double>(GetValue()));
  for (auto it = m_Wings.Head(); !it.IsNone(); it = it.Next()) WriteDivisionToLog(Wing(it.Get()));
}

// ---- Actual task forces -------------------------------------------------------------------

CActualAirTaskForce::CActualAirTaskForce(CVXAirUnit* unit)
    : m_Unit(unit ? unit->GetID() : DynamicID{}), m_pMadeFrom(unit), m_pMadeFromObject(unit) {}

CVXAirUnit* CActualAirTaskForce::GetUnit() const {
  if (m_Unit == DynamicID{}) return nullptr;
  // While no object of the id's group entered or left the registry, the id finds what it found:
  // objects come and go elsewhere nearly every hour, seldom in the group.
  const uint32_t epoch = CVXDynamicObject::GetIdEpoch(m_Unit);
  if (m_FoundEpoch == epoch) return m_pFound;
  // A null result is kept as well, so an id that finds nothing is not looked up again until its
  // group changes.
  CVXDynamicObject* found = CVXDynamicObject::GetObjectFromID(m_Unit);
  // Found where the unit made from lay, it is that unit: an id names one object.
  m_pFound = found != nullptr && found == m_pMadeFromObject ? m_pMadeFrom
                                                            : dynamic_cast<CVXAirUnit*>(found);
  m_FoundEpoch = epoch;
  return m_pFound;
}

// The hour is stamped before the unit is looked up, so a missing or empty unit also keeps kNoWing
// until the next game hour. Wings that join or leave within the hour show only after it.
void CActualAirTaskForce::Measure() {
  const CDate& now = CVXGame::GetCurrentDate();
  const CDate& at = m_CacheDate;
  if (at.hour == now.hour && at.day == now.day && at.month == now.month && at.year == now.year)
    return;
  m_CacheDate = now;
  m_Range = m_Speed = kNoWing;
  CVXAirUnit* unit = GetUnit();
  if (unit == nullptr || unit->IsEmpty()) return;
  // The first air wing sets both limits whatever their size, and later ones can only lower them.
  // Divisions that are no air wings are passed over without using up the first turn.
  bool first = true;
  for (auto it = unit->Head(); !it.IsNone(); it = it.Next()) {
    CAirDivision* wing = AsAirWing(it.Get());
    if (wing == nullptr) continue;
    m_Range = first ? wing->GetRange() : Lower(m_Range, wing->GetRange());
    m_Speed = first ? wing->GetSpeed() : Lower(m_Speed, wing->GetSpeed());
    first = false;
  }
}

float CActualAirTaskForce::GetRange() {
  Measure();
  return m_Range;
}

float CActualAirTaskForce::GetSpeed() {
  Measure();
  return m_Speed;
}

// Once a kind is known it is kept, even if the unit's wings change later; a null result is worked
// out again on the next call.
CAirTaskForceType* CActualAirTaskForce::GetType() {
  if (m_pType != nullptr) return m_pType;
  CVXAirUnit* unit = GetUnit();
  if (unit == nullptr) return nullptr;
  if (IsDesired()) {
    // IsDesired has just shown that the unit has a first division, that it is an air wing and that
    // it has a desired task force, so none of these is tested again.
    CAirDivision* wing = AsAirWing(unit->Head().Get());
    m_pType = wing->GetDesiredTaskforce()->GetType();
  } else if (CAIAirMarshal* marshal = CAIAirMarshal::Of(*unit)) {
    m_pType = marshal->DetermineType(unit);
  }
  return m_pType;
}

// Every wing is valued at the lowest range of the whole unit. Wings without a desired task force
// add nothing, yet they still count in the number of wings, and so in GetAverage.
float CActualAirTaskForce::GetValue() {
  CVXAirUnit* unit = GetUnit();
  if (unit == nullptr || unit->IsEmpty()) return 0.0f;
  CAirTaskForceType* type = GetType();
  if (type == nullptr) return 0.0f;
  const float range = GetRange(), speed = GetSpeed();
  const int wings = unit->GetSize();
  float value = 0.0f;
  for (auto it = unit->Head(); !it.IsNone(); it = it.Next()) {
    CAirDivision* wing = AsAirWing(it.Get());
    CDesiredAirTaskForce* desired = wing ? wing->GetDesiredTaskforce() : nullptr;
    if (desired == nullptr) continue;
    const int size = desired->GetSize();
    // A unit of 3 wings whose task force wants 4 counts each wing at 0.75; at or above the full
    // size the share is 1. The unit has at least one wing here, so a size of 0 also gives 1 and is
    // never divided by.
    const float share = wings < size ? static_cast<float>(wings) / static_cast<float>(size) : 1.0f;
    value += share * type->GetDivisionValue(wing, range, speed);
  }
  return value;
}

// Each wing is valued at the limits of its own desired task force and without the share, so a unit
// below full size is not marked down as in GetValue.
float CActualAirTaskForce::GetDesiredValue() {
  CVXAirUnit* unit = GetUnit();
  if (unit == nullptr) return 0.0f;
  float value = 0.0f;
  for (auto it = unit->Head(); !it.IsNone(); it = it.Next()) {
    CAirDivision* wing = AsAirWing(it.Get());
    if (wing != nullptr && wing->GetDesiredTaskforce() != nullptr)
      value += wing->GetDesiredTaskforce()->GetDivisionValue(wing);
  }
  return value;
}

float CActualAirTaskForce::GetAverage() {
  CVXAirUnit* unit = GetUnit();
  if (unit == nullptr || unit->IsEmpty()) return 0.0f;
  return GetValue() / static_cast<float>(unit->GetSize());
}

bool CActualAirTaskForce::IsPartOfDesired() { return IsPartOfDesiredUnit(GetUnit()); }

// Task forces are compared by address. A division that is no air wing counts as wanting none, so a
// unit in which no wing has a task force passes.
bool CActualAirTaskForce::IsPartOfDesiredUnit(CVXAirUnit* unit) {
  if (unit == nullptr || unit->IsEmpty()) return false;
  auto desiredOf = [](CDivision* d) {
    CAirDivision* wing = AsAirWing(d);
    return wing ? wing->GetDesiredTaskforce() : nullptr;
  };
  CDesiredAirTaskForce* first = desiredOf(unit->Head().Get());
  for (auto it = unit->Head(); !it.IsNone(); it = it.Next())
    if (desiredOf(it.Get()) != first) return false;
  return true;
}

// Only the first wing is asked which task force it wants; IsEqual then compares the ids and does
// not ask the other wings.
bool CActualAirTaskForce::IsDesired() {
  CVXAirUnit* unit = GetUnit();
  if (unit == nullptr || unit->IsEmpty()) return false;
  CAirDivision* wing = AsAirWing(unit->Head().Get());
  CDesiredAirTaskForce* desired = wing ? wing->GetDesiredTaskforce() : nullptr;
  return desired != nullptr && desired->IsEqual(this);
}

// Logging is not without effect: GetType may settle the kind here for good, and GetRange and
// GetSpeed may take the measure for this hour.
void CActualAirTaskForce::WriteToLog() {
  CAirTaskForceType* type = GetType();
  LogAI("  Type: %s", type ? type->GetName() : "");
  LogAI("    Range: %0.0f", static_cast<double>(GetRange()));
  LogAI("    Speed: %0.0f", static_cast<double>(GetSpeed()));
  LogAI("    Value: %0.0f", static_cast<double>(GetValue()));
  if (CVXAirUnit* unit = GetUnit())
    for (auto it = unit->Head(); !it.IsNone(); it = it.Next())
      WriteDivisionToLog(AsAirWing(it.Get()));
}

// ---- Kinds ----------------------------------------------------------------------------------

CAirTaskForceType::CAirTaskForceType() {
  std::snprintf(m_Name, sizeof m_Name, "%s", "Unnamed type");
}

CAirTaskForceType::CAirTaskForceType(const CAirTaskForceType& other) : CLScripter() {
  *this = other;
}

CAirTaskForceType& CAirTaskForceType::operator=(const CAirTaskForceType& other) {
  if (this == &other) return *this;
  m_DesiredRatio = other.m_DesiredRatio;
  m_RangeWeight = other.m_RangeWeight;
  m_AirKillWeight = other.m_AirKillWeight;
  m_HardKillWeight = other.m_HardKillWeight;
  m_SoftKillWeight = other.m_SoftKillWeight;
  m_NavalKillWeight = other.m_NavalKillWeight;
  m_StrategicKillWeight = other.m_StrategicKillWeight;
  m_TransportWeight = other.m_TransportWeight;
  m_AirVulnerabilityWeight = other.m_AirVulnerabilityWeight;
  m_SurfaceVulnerabilityWeight = other.m_SurfaceVulnerabilityWeight;
  std::memcpy(m_Name, other.m_Name, sizeof m_Name);
  std::memcpy(m_Flags, other.m_Flags, sizeof m_Flags);
  m_CurrentRatio = other.m_CurrentRatio;
  m_RatioShortfall = other.m_RatioShortfall;
  // The copy's candidate is its own.
  m_Candidate = other.m_Candidate;
  // The assignment above also copied the other candidate's wings and its pointer to the other
  // kind. Reset clears the wings and points to this kind; otherwise the candidate would be scored
  // with the other's weights.
  m_Candidate.Reset(this);
  return *this;
}

// A weight's key only chooses the field, and the number is read once after the switch. The name
// and the flags store their value themselves and continue, since for them weight is still null.
int CAirTaskForceType::ParseFields(CVXParser& parser) {
  while (parser.ParseBlockStatement() == PARSE_STATEMENT) {
    const CToken& value = parser.GetValue();
    const CVXTokenType key = parser.GetKey().type;
    float* weight = nullptr;
    switch (key) {
      case KW_DESIREDRATIO: weight = &m_DesiredRatio; break;
      case KW_RANGEWEIGHT: weight = &m_RangeWeight; break;
      case KW_AIRKILLPOWERWEIGHT: weight = &m_AirKillWeight; break;
      case KW_HARDKILLPOWERWEIGHT: weight = &m_HardKillWeight; break;
      case KW_SOFTKILLPOWERWEIGHT: weight = &m_SoftKillWeight; break;
      case KW_NAVALKILLPOWERWEIGHT: weight = &m_NavalKillWeight; break;
      case KW_STRATEGICKILLPOWERWEIGHT: weight = &m_StrategicKillWeight; break;
      case KW_TRANSPORTCAPACITYWEIGHT: weight = &m_TransportWeight; break;
      case KW_AIRVULNURABILITYWEIGHT: weight = &m_AirVulnerabilityWeight; break;
      case KW_SURFACEVULNURABILITYWEIGHT: weight = &m_SurfaceVulnerabilityWeight; break;
      case KW_NAME:
        // Only a word or a quoted text that fits; a keyword or a number leaves the name.
        if (const size_t length = std::strlen(value.text);
            value.type == TOK_STRING && length < sizeof m_Name)
          std::memcpy(m_Name, value.text, length + 1);
        continue;
      default: {
        int flag = -1;
        for (int f = 0; f < FLAG_COUNT; ++f)
          if (kFlagKeys[f] == key) flag = f;
        // The write below needs a found flag, so it counts on ParseError ending the reading.
        if (flag < 0) parser.ParseError("ai-prefs : Unexpected field");
        // Any value other than yes clears the flag.
        m_Flags[flag] = value.type == KW_YES;
        continue;
      }
    }
    *weight = parser.ValueFloat();
  }
  return 0;
}

// Writes the same keys that ParseFields reads. Flags that are off are left out, which reads back
// correctly into a new kind, whose flags start off, but would not clear a flag already set. The
// list is newly allocated for the caller.
CLScript* CAirTaskForceType::GetScript() const {
  auto* list = new CLSList;
  list->Append(new CLSymbol(KW_NAME, new CLString(m_Name)));
  const std::pair<CVXTokenType, float> weights[] = {
      {KW_DESIREDRATIO, m_DesiredRatio},
      {KW_RANGEWEIGHT, m_RangeWeight},
      {KW_AIRKILLPOWERWEIGHT, m_AirKillWeight},
      {KW_HARDKILLPOWERWEIGHT, m_HardKillWeight},
      {KW_SOFTKILLPOWERWEIGHT, m_SoftKillWeight},
      {KW_NAVALKILLPOWERWEIGHT, m_NavalKillWeight},
      {KW_STRATEGICKILLPOWERWEIGHT, m_StrategicKillWeight},
      {KW_TRANSPORTCAPACITYWEIGHT, m_TransportWeight},
      {KW_AIRVULNURABILITYWEIGHT, m_AirVulnerabilityWeight},
      {KW_SURFACEVULNURABILITYWEIGHT, m_SurfaceVulnerabilityWeight},
  };
  for (const auto& [key, weight] : weights) list->Append(new CLSymbol(key, new CLFloat(weight)));
  for (int f = 0; f < FLAG_COUNT; ++f)
    if (m_Flags[f]) list->Append(new CLSymbol(kFlagKeys[f], new CLBool(true)));
  return list;
}

// Plan 71 gives index 3, air superiority. A plan outside 68-82, such as 67 with index -1, is
// refused instead of reading beyond the flags.
bool CAirTaskForceType::Allows(int planType) const {
  const int flag = planType - FIRST_PLAN;
  return flag >= 0 && flag < FLAG_COUNT && m_Flags[flag];
}

float CAirTaskForceType::GetDivisionValue(CAirDivision* wing, float range, float) {
  return ValueOfSample(*wing->GetSample(), range);
}

// With the built-in Air Superiority weights, a range of 500, an air kill total of 3 and an air
// vulnerability total of 2 give 5000 + 6000 - 2 = 10998. The built-in vulnerability weights are
// negative or zero, so vulnerability never adds value there.
float CAirTaskForceType::ValueOfSample(const CAirAiSample& s, float range) const {
  const float* t = s.totals;
  return range * m_RangeWeight + m_AirKillWeight * t[CAirAiSample::AIR_KILL] +
         m_HardKillWeight * t[CAirAiSample::HARD_KILL] +
         m_SoftKillWeight * t[CAirAiSample::SOFT_KILL] +
         m_NavalKillWeight * t[CAirAiSample::NAVAL_KILL] +
         m_StrategicKillWeight * t[CAirAiSample::STRATEGIC_KILL] +
         m_TransportWeight * t[CAirAiSample::TRANSPORT] +
         m_AirVulnerabilityWeight * t[CAirAiSample::AIR_VULNERABILITY] +
         m_SurfaceVulnerabilityWeight * t[CAirAiSample::SURFACE_VULNERABILITY];
}

float CAirTaskForceType::GetUnitValue(CVXAirUnit* unit) {
  SUnitWings wings;
  GetUnitWings(unit, wings);
  return GetUnitValue(wings);
}

// As a desired task force made of the divisions' ids would measure them: the limits fall to each
// wing's, and a wing's sample depends on the wing alone.
void CAirTaskForceType::GetUnitWings(CVXAirUnit* unit, SUnitWings& wings) {
  wings.any = false;
  wings.range = CDesiredAirTaskForce::NO_LIMIT;
  wings.samples.clear();
  for (auto it = unit->Head(); !it.IsNone(); it = it.Next()) {
    wings.any = true;
    // Looked up through the id, as a desired task force would do it, so a division whose id finds
    // no air wing sets any but brings no sample.
    if (CAirDivision* wing = Wing(it.Get()->GetID())) {
      wings.range = Lower(wings.range, wing->GetRange());
      wings.samples.push_back(*wing->GetSample());
    }
  }
}

float CAirTaskForceType::GetUnitValue(const SUnitWings& wings) const {
  // Tests any and not the samples: a unit whose divisions yield no wing is worth 0, as in
  // CDesiredAirTaskForce::GetValue, and only one without divisions gets kEmptyValue.
  if (!wings.any) return kEmptyValue;
  float value = 0.0f;
  // The samples are valued only after all wings were gathered, since the last one may still lower
  // the range for the rest.
  for (const CAirAiSample& sample : wings.samples) value += ValueOfSample(sample, wings.range);
  return value;
}

// Builds the candidate greedily: each round adds the wing that raises the total most, and it stops
// when none raises it. If B alone is worth 7000 and A 5000, B goes in first, and A follows only if
// both together exceed 7000. An earlier choice is never undone.
void CAirTaskForceType::PickOptimalComposition(CAirOob* oob) {
  m_Candidate.Reset(this);
  CList<DynamicID>& unallocated = oob->GetUnallocatedDivisions();
  while (!unallocated.IsEmpty()) {
    const float base = m_Candidate.GetValue();
    float bestGain = 0.0f;
    DynamicID best{};
    bool found = false;
    for (auto it = unallocated.Head(); !it.IsNone(); it = it.Next()) {
      // The list is only read here; wings leave it in Allocate. Chosen wings are thus still in it
      // and must be skipped, and the loop normally ends through found, not through an empty list.
      if (m_Candidate.Contain(it.Get())) continue;
      CAirDivision* wing = Wing(it.Get());
      if (wing == nullptr) continue;
      const float gain = m_Candidate.GetValueWith(wing) - base;
      // A strict comparison: of equal gains the earlier wing in the list wins, and a wing that
      // changes nothing is not taken.
      if (gain > bestGain) {
        bestGain = gain;
        best = it.Get();
        found = true;
      }
    }
    if (!found) return;
    m_Candidate.AddDivision(best);
  }
}

float CAirTaskForceType::GetAverage() { return m_Candidate.GetAverage(); }

// The candidate is copied to the heap and stays as it was. Allocate then takes the wings off the
// list, so a kind that picks from that list afterwards cannot choose them again. The caller
// receives the new object.
CDesiredAirTaskForce* CAirTaskForceType::Instantiate(CList<DynamicID>& unallocated) {
  auto* force = new CDesiredAirTaskForce(m_Candidate);
  force->Allocate(unallocated);
  return force;
}

// The shortfall must be taken before the ratio is raised. With a desired ratio of 0.4 and a
// present one of 0.25 it is 0.15, and the desired ratio becomes 0.7; another call would make it
// 0.85.
void CAirTaskForceType::UpdateBasicDesire(CAirOob* oob) {
  m_CurrentRatio = oob->GetRatio(this);
  m_RatioShortfall = m_DesiredRatio - m_CurrentRatio;
  m_DesiredRatio = (m_DesiredRatio + 1.0f) / 2.0f;
}

void CAirTaskForceType::MakeBuiltIn(CList<CAirTaskForceType*>& types) {
  struct SKind {
    const char* name;
    float ratio, air, soft, hard, strategic, naval, transport, airVulnerability,
        surfaceVulnerability;
    std::initializer_list<int> plans;  // besides idle and reorganise
  };
  // The numbers are matched by position to SKind, whose order (soft before hard, strategic before
  // naval) differs from that of the class's fields. The ratios add up to 1. A transport weight of
  // -1000000 means that one point of transport cancels 500 points of a kill power weighted 2000,
  // which keeps transports out of the combat kinds; Airlift turns the signs round.
  const SKind kinds[] = {
      {"Air Superiority", 0.4f, 2000, 0, 0, 0, 0, -1000000, -1, 0, {71}},
      {"Soft Bombing", 0.2f, 0, 2000, 0, 0, 0, -1000000, 0, -1, {72, 73}},
      {"Hard Bombing", 0.1f, 0, 0, 2000, 0, 0, -1000000, 0, -1, {72, 73}},
      {"Strategic Bombing", 0.1f, 0, 0, 0, 2000, 0, -1000000, -0.5f, -0.5f, {74, 75, 76, 77}},
      {"Naval Bombing", 0.1f, 0, 0, 0, 0, 2000, -1000000, 0, -1, {78, 79, 80}},
      {"Airlift", 0.1f, 0, -2000, -2000, -2000, 0, 1000000, -1, 0, {81, 82}},
  };
  for (const SKind& kind : kinds) {
    auto* type = new CAirTaskForceType;
    std::snprintf(type->m_Name, sizeof type->m_Name, "%s", kind.name);
    type->m_DesiredRatio = kind.ratio;
    type->m_RangeWeight = 10.0f;
    type->m_AirKillWeight = kind.air;
    type->m_SoftKillWeight = kind.soft;
    type->m_HardKillWeight = kind.hard;
    type->m_StrategicKillWeight = kind.strategic;
    type->m_NavalKillWeight = kind.naval;
    type->m_TransportWeight = kind.transport;
    type->m_AirVulnerabilityWeight = kind.airVulnerability;
    type->m_SurfaceVulnerabilityWeight = kind.surfaceVulnerability;
    type->m_Flags[0] = type->m_Flags[2] = true;  // idle, reorganise
    // Plan numbers become flag indices: 81 and 82 set flags 13 and 14, airborne assault and air
    // supply. Rebase, index 1, stays off in all six kinds.
    for (int plan : kind.plans) type->m_Flags[plan - FIRST_PLAN] = true;
    types.AddTail(type);
  }
}
