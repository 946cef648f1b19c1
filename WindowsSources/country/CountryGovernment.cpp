// The ministers' effects on the country, who may hold a position, and the government update that
// fills vacant or unfit positions from the country's minister replacements.
#include <cstdlib>
#include <initializer_list>

#include "country/Country.h"
#include "country/CountryLinks.h"
#include "politics/Minister.h"
#include "politics/MinisterReplacement.h"
#include "session/Game.h"

namespace {

constexpr float kFloor = 0.01f;

// Keeps a modifier from reaching zero or going negative however many reductions add up.
float Clamped(float value) { return value < kFloor ? kFloor : value; }

}  // namespace

namespace {

// Shared by both lookups below, so a sitting minister and one resolved from an id are described by
// the same fields and can be compared.
void FillFacts(const CVXID& id, CMinister& minister, SMinisterFacts& facts) {
  facts.id = id;
  facts.personality = minister.GetPersonality();
  facts.category = minister.GetCategory();
  facts.startYear = minister.GetStartYear();
  facts.position = minister.GetPosition();
  facts.rulingCabinet = minister.GetCabinets().Contains(CABINET_RULING);
}

}  // namespace

// Facts are written only on success; on false the caller's struct keeps what it held.
bool CVXCountry::GetMinisterFacts(int position, SMinisterFacts& facts) const {
  CMinister* minister = GetMinister(position);
  if (minister == nullptr) return false;
  FillFacts(m_Ministers[position], *minister, facts);
  return true;
}

bool CVXCountry::ResolveMinister(const CVXID& id, SMinisterFacts& facts) {
  // An id that yields null or an object other than a minister ends in null here and is reported as
  // false.
  auto* minister = dynamic_cast<CMinister*>(CVXDynamicObject::GetObjectFromID(id));
  if (minister == nullptr) return false;
  FillFacts(id, *minister, facts);
  return true;
}

int CVXCountry::GetMinisterPersonality(int position) const {
  const CMinister* minister = GetMinister(position);
  // -1 stands for a vacant position. The personality numbers tested in this file are all positive,
  // so a vacancy matches none of them and leaves the default effect.
  return minister != nullptr ? minister->GetPersonality() : -1;
}

bool CVXCountry::Has(int position, int personality) const {
  return GetMinisterPersonality(position) == personality;
}

float CVXCountry::GetWarBelligerenceRate() const { return Has(HeadOfState, 57) ? 0.2f : -0.25f; }

float CVXCountry::GetPeaceBelligerenceRate() const {
  if (Has(HeadOfState, 57)) return -0.5f;
  if (Has(HeadOfState, 58)) return -0.4f;
  return -0.25f;
}

float CVXCountry::GetMinisterDoWBellModifier() const {
  // A head of state has one personality, so one branch at most sets the base, and the head of
  // government then adds to it. Personalities 67 and 70 together give 1.3 + 0.1 = 1.4.
  float value = 1.0f;
  if (Has(HeadOfState, 63))
    value = 1.2f;
  else if (Has(HeadOfState, 66))
    value = 0.85f;
  else if (Has(HeadOfState, 67))
    value = 1.3f;
  if (Has(HeadOfGovernment, 70)) value += 0.1f;
  return Clamped(value);
}

float CVXCountry::GetMinisterMoraleModifier() const {
  // The two positions add up: chief of staff 36 with head of state 64 gives 1.25, and with head of
  // state 58 gives 1.15.
  float value = Has(ChiefOfStaff, 36) ? 1.2f : 1.0f;
  if (Has(HeadOfState, 58)) value -= 0.05f;
  if (Has(HeadOfState, 64)) value += 0.05f;
  return Clamped(value);
}

float CVXCountry::GetMinisterOrgModifier() const { return Has(HeadOfState, 60) ? 0.9f : 1.0f; }

float CVXCountry::GetMinisterTCModifier() const { return Has(HeadOfState, 62) ? 1.15f : 1.0f; }

float CVXCountry::GetMinisterDissentModifier() const {
  float value = 1.0f;
  switch (GetMinisterPersonality(HeadOfState)) {
    case 59: value = 1.2f; break;
    case 61: value = 0.9f; break;
    case 62: value = 1.1f; break;
    case 63: value = 0.9f; break;
    case 65: value = 1.05f; break;
    case 68: value = 0.5f; break;
    default: break;
  }
  // These four tests exclude one another, as they ask about the same position. Head of state 68
  // with head of government 72 gives 0.5 - 0.1 = 0.4.
  if (Has(HeadOfGovernment, 72)) value -= 0.1f;
  if (Has(HeadOfGovernment, 78)) value -= 0.05f;
  if (Has(HeadOfGovernment, 79)) value += 0.05f;
  if (Has(HeadOfGovernment, 80)) value += 0.1f;
  return Clamped(value);
}

float CVXCountry::GetMinisterModifier(VLTResource resource) const {
  // Oil and money are the only resources ministers affect here; the others return 1.0 before the
  // heads are looked up.
  if (resource == RESOURCE_OIL) return Has(HeadOfGovernment, 74) ? 1.1f : 1.0f;
  if (resource != RESOURCE_MONEY) return 1.0f;
  float value = 1.0f;
  switch (GetMinisterPersonality(HeadOfState)) {
    case 60: value = 0.75f; break;
    case 62: value = 0.9f; break;
    case 65: value = 1.05f; break;
    case 66: value = 0.75f; break;
    case 67: value = 1.25f; break;
    default: break;
  }
  // The changes are added to the base, not multiplied: 60 with 79 gives 0.75 - 0.3 = 0.45, and 67
  // with 80 gives 1.25 + 0.5 = 1.75.
  if (Has(HeadOfGovernment, 72)) value -= 0.05f;
  if (Has(HeadOfGovernment, 79)) value -= 0.3f;
  if (Has(HeadOfGovernment, 80)) value += 0.5f;
  return Clamped(value);
}

float CVXCountry::GetMinisterModifier(TechnologyGroup group) const {
  float value = Has(MinisterOfIntelligence, 27) ? 0.95f : 1.0f;
  switch (group) {
    case TECH_INFANTRY:
      if (Has(ArmamentMinister, 16)) value -= 0.1f;
      break;
    case TECH_ARMOR:
      if (Has(ArmamentMinister, 15)) value -= 0.1f;
      if (Has(ChiefOfStaff, 34)) value -= 0.05f;
      break;
    case TECH_NAVAL:
      if (Has(ArmamentMinister, 13)) value -= 0.1f;
      break;
    case TECH_AIRCRAFT:
      if (Has(ArmamentMinister, 54)) value -= 0.1f;
      break;
    case TECH_INDUSTRY:
      if (Has(ArmamentMinister, 9)) value -= 0.1f;
      break;
    case TECH_SECRET_WEAPONS:
      if (Has(ArmamentMinister, 11)) value -= 0.1f;
      break;
    default: break;
  }
  // No floor is applied here. The lowest sum is for armor, 0.95 - 0.1 - 0.05 = 0.80, far above it;
  // larger reductions would call for Clamped.
  return value;
}

float CVXCountry::GetMinisterModifier(VLTProductionCategory category) const {
  float value = 1.0f;
  switch (category) {
    case PROD_CONSUMER_GOODS: {
      if (Has(ArmamentMinister, 10)) value = 0.8f;
      const int security = GetMinisterPersonality(MinisterOfSecurity);
      if (security == 22) value -= 0.1f;
      if (security == 23) value += 0.1f;
      if (security == 24) value += 0.05f;
      if (security == 20) value -= 0.05f;
      const int head = GetMinisterPersonality(HeadOfState);
      if (head == 59 || head == 61 || head == 63) value -= 0.05f;
      if (head == 66) value -= 0.1f;
      if (head == 68) value += 0.1f;
      const int government = GetMinisterPersonality(HeadOfGovernment);
      if (government == 70) value -= 0.1f;
      if (government == 78) value += 0.03f;
      if (government == 79) value -= 0.15f;
      // The greatest reductions of all four positions together give 0.8 - 0.1 - 0.1 - 0.15 = 0.45,
      // so this value stays positive without a floor.
      return value;
    }
    case PROD_TOTAL_IC: {
      // The armament minister sets the base and the other positions shift it. Armament 8,
      // government 69 and intelligence 31 give 1.1 + 0.05 + 0.05 = 1.2.
      const int armament = GetMinisterPersonality(ArmamentMinister);
      if (armament == 8)
        value = 1.1f;
      else if (armament == 9)
        value = 1.05f;
      else if (armament == 55)
        value = 0.95f;
      if (Has(HeadOfState, 61)) value -= 0.1f;
      const int government = GetMinisterPersonality(HeadOfGovernment);
      if (government == 69) value += 0.05f;
      if (government == 73) value -= 0.05f;
      if (Has(MinisterOfIntelligence, 31)) value += 0.05f;
      if (Has(MinisterOfSecurity, 56)) value -= 0.03f;
      return value;
    }
    case PROD_SUPPLIES: {
      const int armament = GetMinisterPersonality(ArmamentMinister);
      if (armament == 12)
        value = 1.2f;
      else if (armament == 55)
        value = 0.9f;
      return value;
    }
    default: return 1.0f;
  }
}

float CVXCountry::GetMinisterModifier(VLTDivisionType type) const {
  const int head = GetMinisterPersonality(HeadOfState);
  const int government = GetMinisterPersonality(HeadOfGovernment);
  // This base applies to every division type, including those with no case of their own below.
  float value = head == 59 ? 0.9f : 1.0f;
  if (government == 80) value += 0.05f;
  // Each kind asks for the personalities of a few positions only: those are looked up.
  const auto staff = [this] { return GetMinisterPersonality(ChiefOfStaff); };
  const auto army = [this] { return GetMinisterPersonality(ChiefOfArmy); };
  const auto navy = [this] { return GetMinisterPersonality(ChiefOfNavy); };
  const auto air = [this] { return GetMinisterPersonality(ChiefOfAir); };
  const auto armament = [this] { return GetMinisterPersonality(ArmamentMinister); };
  // Captures value by reference, so each call that applies shifts the one running sum.
  auto add = [&](bool when, float delta) {
    if (when) value += delta;
  };
  switch (type) {
    case DIV_INFANTRY: {
      const int chief = army();
      add(staff() == 35, -0.05f);
      // With head of state 60, staff 35, army chief 39 and government 75 the sum is 1.0 - 0.25 -
      // 0.05 - 0.05 - 0.05 = 0.60.
      add(head == 60, -0.25f);
      add(chief == 39, -0.05f);
      add(chief == 40, -0.05f);
      add(government == 75, -0.05f);
      add(government == 77, 0.05f);
      break;
    }
    case DIV_MOTORIZED: add(army() == 38, -0.05f); break;
    case DIV_MECHANIZED: {
      const int chief = army();
      add(chief == 38, -0.05f);
      add(chief == 41, -0.05f);
      break;
    }
    case DIV_ARMOR: add(army() == 41, -0.05f); break;
    case DIV_PARATROOPER:
    case DIV_TRANSPORT_PLANE: add(air() == 52, -0.05f); break;
    case DIV_MARINE: add(navy() == 47, -0.1f); break;
    case DIV_BERGSJAEGER:
      add(government == 75, -0.05f);
      add(government == 77, 0.05f);
      break;
    case DIV_MILITIA:
      add(head == 60, -0.25f);
      add(government == 75, -0.05f);
      add(government == 77, 0.05f);
      break;
    case DIV_ESCORT:
      add(government == 76, 0.05f);
      add(government == 77, -0.05f);
      add(air() == 51, -0.1f);
      break;
    case DIV_MULTI_ROLE:
    case DIV_INTERCEPTOR: add(air() == 48, -0.05f); break;
    case DIV_STRATEGIC_BOMBER: {
      const int chief = air();
      add(armament() == 19, -0.1f);
      // Armament 19 and air chief 51 both lower the value, to 0.8 together, while air chiefs 48 to
      // 50 raise it and would cancel out armament 19.
      add(chief == 48 || chief == 49 || chief == 50, 0.1f);
      add(chief == 51, -0.1f);
      break;
    }
    case DIV_TACTICAL_BOMBER:
      add(armament() == 17, -0.05f);
      add(air() == 50, -0.05f);
      add(government == 76, 0.05f);
      add(government == 77, -0.05f);
      break;
    case DIV_NAVAL_BOMBER: {
      const int chief = air();
      add(armament() == 18, -0.05f);
      add(chief == 49, -0.05f);
      add(chief == 48, 0.1f);
      break;
    }
    case DIV_CAS:
      add(armament() == 17, -0.05f);
      add(air() == 50, -0.05f);
      break;
    case DIV_LIGHT_CRUISER:
    case DIV_HEAVY_CRUISER:
      add(government == 75, 0.05f);
      add(government == 76, -0.05f);
      add(navy() == 47, 0.05f);
      break;
    case DIV_DESTROYER: {
      const int chief = navy();
      add(government == 75, 0.05f);
      add(government == 76, -0.05f);
      add(chief == 47, -0.05f);
      add(chief == 45, 0.1f);
      add(chief == 46, 0.05f);
      break;
    }
    case DIV_SUBMARINE: add(armament() == 14, -0.1f); break;
    case DIV_TRANSPORT: {
      const int chief = navy();
      add(chief == 46, 0.05f);
      add(chief == 47, -0.1f);
      add(chief == 45, 0.1f);
      break;
    }
    default: break;
  }
  return Clamped(value);
}

float CVXCountry::GetMinisterModifier(VLTDivisionExtra kind) const {
  const int staff = GetMinisterPersonality(ChiefOfStaff);
  const int army = GetMinisterPersonality(ChiefOfArmy);
  switch (kind) {
    case EXTRA_ARTILLERY:
    case EXTRA_ROCKET_ARTILLERY: return (staff == 34 ? 0.95f : 1.0f) - (army == 40 ? 0.05f : 0.0f);
    case EXTRA_SP_ARTILLERY:
    case EXTRA_SP_RCT_ARTILLERY:
      // Army chiefs 38 and 41 cannot both hold, so at most two reductions meet: army 38 with staff
      // 34 gives 0.95 - 0.05 = 0.90.
      return (army == 38 ? 0.95f : 1.0f) - (staff == 34 ? 0.05f : 0.0f) -
             (army == 41 ? 0.05f : 0.0f);
    case EXTRA_ANTI_TANK: return (army == 39 ? 0.95f : 1.0f) - (army == 40 ? 0.05f : 0.0f);
    case EXTRA_TANK_DESTROYER: return army == 41 ? 0.95f : 1.0f;
    case EXTRA_ANTI_AIR: return Has(ChiefOfAir, 48) ? 0.95f : 1.0f;
    case EXTRA_CAG:
      return (Has(ArmamentMinister, 18) ? 0.95f : 1.0f) - (Has(ChiefOfAir, 49) ? 0.05f : 0.0f);
    default: return 1.0f;
  }
}

float CVXCountry::GetMinisterModifier(VLTDiplomacyAction action, CVXCountryID target) const {
  // The target only has to exist; it does not otherwise change the result. For a country that is
  // not found the modifier is 0.
  if (Get(target) == nullptr) return 0.0f;
  if (action != DIPLO_INFLUENCE && action != DIPLO_COUP) return 1.0f;
  float value = Has(ForeignMinister, 7) ? 1.1f : 1.0f;
  // Foreign minister 7 and intelligence 29 together give 1.1 + 0.2 = 1.3.
  if (Has(MinisterOfIntelligence, 29)) value += 0.2f;
  return value;
}

float CVXCountry::GetMinisterDiploBonus(VLTDiplomacyAction action, bool first, bool second) const {
  const int foreign = GetMinisterPersonality(ForeignMinister);
  // Without a foreign minister there is no bonus at all, even if the two heads would have brought
  // one.
  if (foreign < 0) return 0.0f;
  float bonus = 0.0f;
  for (int position : {ForeignMinister, HeadOfState, HeadOfGovernment}) {
    const int personality = GetMinisterPersonality(position);
    if (personality >= 0) bonus += CMinister::GetDiploBonus(personality, action, first, second);
  }
  return bonus;
}

// ---- Who may hold a position ----

bool CVXCountry::CanHaveMinisterQuick(const SMinisterFacts& minister, int position) const {
  // A minister may serve from the start year itself onwards.
  if (minister.startYear > CVXGame::GetCurrentDate().year) return false;
  if (m_DormantMinisters.Contains(minister.id)) return false;
  const int g = GetGovernmentType();
  const int c = minister.category;
  if (g < 0) return false;
  // Categories and government types are compared on one scale of numbers, where 3 to 6 form the
  // middle group.
  const bool democratic = c >= 3 && c <= 6;
  if (position == HeadOfState) {
    // For the outer groups the answer is given here, without the distance test: category 9 under
    // government 7 passes at distance 2. Each outer group also reaches one step into the middle, 7
    // with 6 and 2 with 3.
    if (c >= 7 && c <= 9) return (g >= 7 && g <= 9) || (c == 7 && g == 6);
    if (c >= 0 && c <= 2) return (g >= 0 && g <= 2) || (c == 2 && g == 3);
    if (!democratic) return false;
    // Heads of state from the middle group are limited to governments 2 to 7 and must still pass
    // the distance test below.
    if (g < 2 || g > 7) return false;
  } else if (g >= 3 && g <= 6) {
    if (c < 2 || c > 7) return false;
  }
  const int distance = std::abs(c - g);
  // Positions 1 to 4 need a closer match. Category 6 under government 4 is at distance 2, which is
  // refused there but allowed in the later positions.
  return position >= 1 && position <= 4 ? distance <= 1 : distance <= 3;
}

// The minister must be in the replacement list for this very position; an entry for another
// position does not count. CanHaveMinisterQuick leaves that search out.
bool CVXCountry::CanHaveMinister(const SMinisterFacts& minister, int position) const {
  bool inPool = false;
  for (auto it = m_MinisterReplacements.Head(); !inPool && !it.IsNone(); it = it.Next())
    inPool = it.Get()->minister == minister.id && it.Get()->position == position;
  return inPool && CanHaveMinisterQuick(minister, position);
}

// ---- The government update ----

void CVXCountry::UpdateGovernment(float floor) {
  const int ideology = GetGovernmentType();
  if (ideology < 0) return;
  const int year = CVXGame::GetCurrentDate().year;
  auto valid = [&](const SMinisterFacts& m) {
    return m.startYear <= year && !m_DormantMinisters.Contains(m.id);
  };
  for (int p = HeadOfState; p <= ChiefOfAir; ++p) {
    SMinisterFacts current;
    const bool exists = GetMinisterFacts(p, current);
    // A sitting minister who is valid and fit stays without any comparison. As CanHaveMinister
    // demands a replacement entry, one who is missing from that list goes on to the search below.
    if (exists && valid(current) && CanHaveMinister(current, current.position)) continue;

    SMinisterFacts best;
    bool haveBest = false;
    float bestDistance = 1000.0f;
    // A sitting minister who is unfit but still valid is the one to beat, so a candidate must be
    // strictly closer to the government to replace him.
    if (exists && valid(current)) {
      best = current;
      haveBest = true;
      bestDistance = static_cast<float>(std::abs(current.category - ideology));
    }
    bool metCurrent = false;
    for (auto it = m_MinisterReplacements.Head(); !it.IsNone(); it = it.Next()) {
      SMinisterFacts m;
      if (!ResolveMinister(it.Get()->minister, m)) continue;
      // Noted before the filters below, so any entry with the sitting minister's id counts,
      // whatever its position.
      if (exists && m.id == current.id) metCurrent = true;
      if (m.position != p || !valid(m)) continue;
      float distance = static_cast<float>(std::abs(m.category - ideology));
      // Raising small distances to the floor prevents needless changes: with a floor of 2, a
      // candidate at distance 0 counts as 2 and does not displace a sitting minister at distance
      // 2.
      if (distance < floor) distance = floor;
      // Applies to vacant positions only. It comes after the floor so that a ruling cabinet member
      // at distance 3 gets -7 and beats any candidate without the bonus.
      if (!exists && m.rulingCabinet && CanHaveMinisterQuick(m, m.position)) distance -= 10.0f;
      // On equal distance the one met first in the list is kept.
      if (distance < bestDistance) {
        best = m;
        haveBest = true;
        bestDistance = distance;
      }
    }
    if (!haveBest || (exists && best.id == current.id)) continue;
    // The replaced minister goes back into the list so that he can be chosen again later; the flag
    // prevents a second entry for him.
    if (exists && !metCurrent)
      m_MinisterReplacements.AddTail(new CMinisterReplacement{current.id, p});
    if (best.position >= 0 && best.position < GOVERNMENT_POSITION_COUNT)
      m_Ministers[best.position] = best.id;
    // Applied once for each position changed, so dissent of 10 falls to 9.5 after one change and
    // 9.025 after two.
    m_Dissent *= 0.95f;
    if (m_Dissent < 0.0f) m_Dissent = 0.0f;
    if (m_Dissent > 100.0f) m_Dissent = 100.0f;
  }
}
