// A country's willingness to accept another's proposals, how attractive a war against a country
// is, and the figures these answers and the computer's ministers read: the worst enemy, the
// desperation and the capacity for war. Everything here only reads the state.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include "ai/Preferences.h"
#include "core/Random.h"
#include "country/Country.h"
#include "country/CountryEnemies.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "politics/Alliance.h"
#include "politics/Diplomacy.h"
#include "politics/DomesticPolicy.h"
#include "politics/Treaty.h"
#include "politics/War.h"
#include "session/Cheats.h"
#include "session/Game.h"
#include "session/Settings.h"

namespace {

constexpr int kDefenseLobby = 5;
constexpr int kInterventionism = 6;
// Personalities of the heads of state and government that sway alliance answers.
constexpr int kPowerHungryDemagogue = 57;
constexpr int kBarkingBuffoon = 58;
constexpr int kFlamboyantToughGuy = 71;
constexpr int kSmilingOilman = 74;

int Clamp100(float value) { return std::clamp(static_cast<int>(std::lround(value)), 0, 100); }

// From the diplomacy's compact copy: the war rounds ask it of every country.
float RelationValue(const CVXCountry& from, CVXCountryID to) {
  return from.m_pDiplomacy ? from.m_pDiplomacy->RecordValue(to) : 0.0f;
}

int MasterOf(const CVXCountry& country) {
  return country.m_pDiplomacy ? country.m_pDiplomacy->m_Master : 0;
}

bool IsPuppet(const CVXCountry& country) { return MasterOf(country) != 0; }

// The country is the puppet of another than the one given.
bool PuppetOfAnother(const CVXCountry& country, CVXCountryID other) {
  const int master = MasterOf(country);
  return master != 0 && master != other;
}

bool Guarantees(const CVXCountry& guarantor, CVXCountryID protege) {
  return guarantor.m_pDiplomacy && guarantor.m_pDiplomacy->AmIGuaranteeing(protege);
}

int IdeologyGap(const CVXCountry& a, const CVXCountry& b) {
  return std::abs(a.GetGovernmentType() - b.GetGovernmentType());
}

int TotalUnitSize(const CVXCountry& country) {
  int total = 0;
  for (auto it = country.m_Units.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr) total += it.Get()->GetTotalSize();
  return total;
}

// The land sizes summed are division counts, none below 0: the sum reaches 1 with the first land
// unit holding a division, and the walk stops there.
bool HasLandUnits(const CVXCountry& country) {
  for (auto it = country.m_Units.Head(); !it.IsNone(); it = it.Next()) {
    const CVXUnit* unit = it.Get();
    if (unit != nullptr && unit->isLandUnit() && unit->GetTotalSize() >= 1) return true;
  }
  return false;
}

// Whole months between a date and now.
int MonthsSince(const CDate& date) {
  const CDate now = CVXGame::GetCurrentDate();
  return (now.month + 12 * now.year) - (date.month + 12 * date.year);
}

int Aggressiveness() { return gpSettings ? gpSettings->Record().aiAggressiveness : 0; }

bool AcceptsAnything(const CVXCountry* proposer) {
  return CVXCheats::_isAcceptDiplo && proposer != nullptr && !proposer->IsAI();
}

// The object as the given class when it is exactly of that class: what dynamic_cast gives for a
// class no other derives from (wars and treaties), without its walk over the bases.
template <class T>
const T* AsExactly(const CVXObj* object) {
  return object != nullptr && typeid(*object) == typeid(T) ? static_cast<const T*>(object)
                                                           : nullptr;
}

// The war between the two countries in which the first is among the attackers; null when the
// war between them has the first among its defenders, or none exists.
const CVXWar* WarBetween(CVXCountryID a, CVXCountryID b) {
  for (auto it = gGlobal.m_Wars.Head(); !it.IsNone(); it = it.Next()) {
    const auto* war = AsExactly<CVXWar>(it.Get());
    if (war == nullptr || war->m_pAttackers == nullptr || war->m_pDefenders == nullptr) continue;
    const bool aAttacks =
        war->m_pAttackers->IsParticipant(a) && war->m_pDefenders->IsParticipant(b);
    const bool bAttacks =
        war->m_pAttackers->IsParticipant(b) && war->m_pDefenders->IsParticipant(a);
    if (aAttacks || bAttacks) return war;
  }
  return nullptr;
}

bool PeaceTreatyBetween(CVXCountryID a, CVXCountryID b) {
  for (auto it = gGlobal.m_Treaties.Head(); !it.IsNone(); it = it.Next()) {
    const auto* treaty = AsExactly<CVXTreaty>(it.Get());
    if (treaty == nullptr || treaty->m_Kind != TREATY_PEACE) continue;
    if ((treaty->m_First == a && treaty->m_Second == b) ||
        (treaty->m_First == b && treaty->m_Second == a))
      return true;
  }
  return false;
}

const CVXPreferences* PreferencesOf(const CVXCountry& country) { return country.m_pPreferences; }

int ProtectVal(const CVXCountry& c, int other) {
  return PreferencesOf(c) ? PreferencesOf(c)->GetProtectVal(other) : 0;
}
int BefriendVal(const CVXCountry& c, int other) {
  return PreferencesOf(c) ? PreferencesOf(c)->GetBefriendVal(other) : 0;
}
int EradicateVal(const CVXCountry& c, int other) {
  return PreferencesOf(c) ? PreferencesOf(c)->GetEradicateVal(other) : 0;
}
float Neutrality(const CVXCountry& c) {
  return PreferencesOf(c) ? PreferencesOf(c)->m_Neutrality : 0.0f;
}

// The personality terms of a partner's heads of state and government.
float PersonalityTerms(const CVXCountry& answerer, const CVXCountry& partner) {
  float f = 0.0f;
  const int head = partner.GetMinisterPersonality(HeadOfState);
  if (head == kPowerHungryDemagogue && !answerer.IsDemocratic())
    f += 25.0f;
  else if (head == kBarkingBuffoon && answerer.IsDemocratic())
    f += 15.0f;
  const int government = partner.GetMinisterPersonality(HeadOfGovernment);
  if (government == kFlamboyantToughGuy && IdeologyGap(answerer, partner) < 3)
    f += 25.0f;
  else if (government == kSmilingOilman)
    f -= 10.0f;
  return f;
}

// Out of season, or without a will to war, only a guarantee to honour plans a war: a country
// that guarantees nobody weighs every war at -1.
bool WarsEndAtTheirDraws(const CVXCountry::SWarFacts& facts) {
  return (!facts.season || facts.warWill <= 0) && facts.guaranteed.none();
}

// A war's first term from its draw and the relation to the target.
float FirstWarTerm(int draw, float relation) {
  return -static_cast<float>(draw % 60 + 50) - 0.5f * relation;
}

// How many values the eradicate draw of a war may give (e >= 1).
long EradicateRange(int e) { return std::max(1L, std::lround(2.0f * static_cast<float>(e))); }

// Whether the bound applies to the target at all: not for a puppet's wars, the rebels, a
// belligerence below 0 (or none), nor a target at war with one the evaluator guarantees.
bool BoundApplies(CVXCountryID target, const CVXCountry& t, const CVXCountry::SWarFacts& facts) {
  if (facts.master != 0 || target == REBEL_COUNTRY || !(t.m_Belligerence >= 0.0f)) return false;
  // The target's enemies as the walk sees them: 0, the rebels and the target left out.
  if (facts.guaranteesAny && t.m_pDiplomacy != nullptr) {
    std::bitset<COUNTRY_COUNT> honoured =
        facts.guaranteed & t.m_pDiplomacy->EnemyRecords(t.GetCountryID());
    honoured.reset(0).reset(REBEL_COUNTRY);
    if (t.GetCountryID() >= 0 && t.GetCountryID() < COUNTRY_COUNT)
      honoured.reset(static_cast<size_t>(t.GetCountryID()));
    if (honoured.any()) return false;
  }
  return true;
}

double BoundBelligerence(const CVXCountry& t, const CVXCountry::SWarFacts& facts) {
  return facts.boundWeight * static_cast<double>(t.m_Belligerence);
}

// Terms of this size keep the floats' rounding of the real sum far below the room left. The
// round's room holds the largest of the others: within it the sum need not be taken.
bool BoundIsSmall(float b, double belligerence, const CVXCountry::SWarFacts& facts) {
  return std::abs(static_cast<double>(b)) + std::abs(belligerence) < facts.boundRoom;
}

// Twice the war's value at its most, the target's other terms at their most, read for the
// round, and a unit more spared for the rounding of the two sums. Each step only grows with b
// and with the eradicate draw.
double BoundFirstMost(const CVXCountry& self, CVXCountryID target,
                      const CVXCountry::SWarFacts& facts, float b, int e, float eradicate,
                      double belligerence) {
  double most = static_cast<double>(b) + (e >= 1 ? static_cast<double>(eradicate) : 0.0);
  if (facts.democratic) most += belligerence;
  most += self.m_Neighbours[target] ? facts.boundNear : facts.boundFar;
  return 2.0 * (most + 2.0);
}

// Whether a war weighed with the facts is sure to score at or below the floor (0 or more)
// whatever its draws: the bound's first test with b at its highest (a first draw of 0) and the
// eradicate draw at its largest, each of its steps only growing with them, and |b| at its
// largest (a first draw of 59) within the room. A b above 0 is left to the draws: a target at
// war adds to it.
bool DrawsCannotScoreAbove(const CVXCountry& self, CVXCountryID target, const CVXCountry& t,
                           const CVXCountry::SWarFacts& facts, float floor) {
  const float relation = RelationValue(self, target);
  const float highest = FirstWarTerm(0, relation);
  if (!(highest <= 0.0f) || !BoundApplies(target, t, facts)) return false;
  const double belligerence = BoundBelligerence(t, facts);
  if (!BoundIsSmall(FirstWarTerm(59, relation), belligerence, facts)) return false;
  const int e = facts.eradicate[target];
  const float eradicate =
      e >= 1 ? static_cast<float>(std::min<long>(EradicateRange(e) - 1, VX_RAND_MAX)) : 0.0f;
  return BoundFirstMost(self, target, facts, highest, e, eradicate, belligerence) <=
         static_cast<double>(floor);
}

// Whether a war weighed with the facts is sure to score at or below the floor (0 or more) when
// the target's wars hold none of the evaluator's guarantees: b is its first term as drawn, e and
// eradicate the eradicate value and its draw. The strengths' ratio r only moves the rest within
// bounds: f = min(1 / r, lobby) is at most the lobby (and 1 for a lesser power), the 50 against
// a target of no land strength needs r < 1, the divisor q is at least 0.5 and the rest only
// shrinks a value above 0, and the victims of the target's wars add at most the evaluator's
// positive protect values. The sum is taken in double with room for the floats' rounding.
bool CannotScoreAbove(const CVXCountry& self, CVXCountryID target, const CVXCountry& t,
                      const CVXCountry::SWarFacts& facts, float b, int e, float eradicate,
                      float floor) {
  if (!BoundApplies(target, t, facts)) return false;
  const double belligerence = BoundBelligerence(t, facts);
  const bool small = BoundIsSmall(b, belligerence, facts);
  // First the round's terms: most wars end here, the target's records unread.
  if (small && BoundFirstMost(self, target, facts, b, e, eradicate, belligerence) <=
                   static_cast<double>(floor))
    return true;
  const int protect = facts.protect[target];
  const int befriend = facts.befriend[target];
  if (!small) {
    const double size = std::abs(static_cast<double>(b)) + std::abs(belligerence) +
                        static_cast<double>(eradicate) + std::abs(static_cast<double>(protect)) +
                        std::abs(static_cast<double>(befriend)) + facts.boundOwnSize;
    if (!(size < 1.0e4)) return false;
  }
  const int government = t.GetGovernmentType();
  const bool democratic = government >= 3 && government <= 6;  // IsDemocratic
  double sum = b;
  if (facts.democratic) {
    if (democratic) sum -= 150.0;
    sum += belligerence;
  } else if (t.m_LandScore < 0.2f) {
    sum += 50.0;
  }
  if (!self.m_Neighbours[target])
    sum -= facts.greatPower && CVXCountry::IsGreatPower(target) ? 50.0 : 200.0;
  sum += 10.0 * static_cast<double>(std::abs(facts.government - government));
  if (e >= 1) sum += eradicate;
  sum -= static_cast<double>(protect) + static_cast<double>(befriend);
  sum += facts.boundOwn;
  return std::max(0.0, 2.0 * (sum + 1.0)) <= static_cast<double>(floor);
}

// The bound's terms of the country alone, for every target of the round.
void BoundOwnTerms(CVXCountry::SWarFacts& facts) {
  const double lobby = static_cast<double>(facts.defenseLobby - 4);
  facts.boundWeight = facts.greatPower ? lobby : std::min(lobby, 1.0);
  facts.boundOwnSize = static_cast<double>(facts.protectSum) +
                       std::abs(static_cast<double>(facts.warWill)) +
                       std::abs(static_cast<double>(facts.defenseLobby));
  double own = 0.0;
  if (facts.follower) own -= facts.democratic ? 300.0 : 75.0;
  if (facts.government == 0)
    own += 20.0;
  else if (facts.government == 1)
    own += 10.0;
  own += static_cast<double>(facts.protectSum);
  own += static_cast<double>(facts.warWill - 50);
  own += 5.0 * static_cast<double>(facts.defenseLobby) - 25.0;
  facts.boundOwn = own;
}

// What the drawn first term and the belligerence term together may reach while the bound's sum
// of sizes stays below 10^4 for every target: less than that sum's other terms at their largest
// (an eradicate draw is below twice the value plus one, and below the draws' range), with a
// whole unit spared for the rounding of the sums. Negative when the others alone reach it.
double BoundRoom(const CVXCountry::SWarFacts& facts, double eradicateLargest, double protectLargest,
                 double befriendLargest) {
  const double eradicate =
      eradicateLargest >= 1.0 ? std::min(2.0 * eradicateLargest + 1.0, VX_RAND_MAX + 1.0) : 0.0;
  return 1.0e4 - 1.0 - eradicate - protectLargest - befriendLargest - facts.boundOwnSize;
}

// The bound's terms that are not drawn, besides the belligerence, at their most for any target:
// no democracy (a democracy would lose 150) or a weak land force (+50 against a non-democracy),
// an ideology at its farthest from the country's (every target's is -1 without a policy or one of
// the table's), the lowest protect and befriend values kept (0 for a country not listed), and
// for a target farther away the least it loses (50 between great powers).
void BoundTargetTerms(CVXCountry::SWarFacts& facts, double protectLowest, double befriendLowest) {
  const int* ideologies = &CVXDomesticPolicy::_IdeologyMatrix[0][0];
  const int count = static_cast<int>(sizeof CVXDomesticPolicy::_IdeologyMatrix / sizeof(int));
  int lowest = -1, highest = -1;
  for (int i = 0; i < count; ++i) {
    lowest = std::min(lowest, ideologies[i]);
    highest = std::max(highest, ideologies[i]);
  }
  const double government = static_cast<double>(facts.government);
  const double farthest = std::max(std::abs(government - static_cast<double>(lowest)),
                                   std::abs(government - static_cast<double>(highest)));
  const double values = -std::min(protectLowest, 0.0) - std::min(befriendLowest, 0.0);
  facts.boundNear = (facts.democratic ? 0.0 : 50.0) + 10.0 * farthest + values + facts.boundOwn;
  facts.boundFar = facts.boundNear - (facts.greatPower ? 50.0 : 200.0);
}

// EvaluateWarOf past its draws and its bound, apart so that the head, where most targets end,
// stays lean: b is the first term as drawn, e the eradicate value and eradicate its draw.
[[gnu::noinline]] float WarValueAfterDraws(const CVXCountry& self, CVXCountryID target,
                                           const CVXCountry& other,
                                           const std::bitset<COUNTRY_COUNT>* ourEnemies,
                                           const CVXCountry::SWarFacts* facts,
                                           const CVXCountry::SWarStanding& own, float b, int e,
                                           float eradicate) {
  const CVXCountry* t = &other;
  // The preferences' values of a country of the table, from the facts when they are given.
  auto protectVal = [&](int id) { return facts ? facts->protect[id] : ProtectVal(self, id); };
  auto befriendVal = [&](int id) { return facts ? facts->befriend[id] : BefriendVal(self, id); };
  const int warWill = own.warWill;
  const bool season = own.season;
  // Out of season only a guarantee to honour plans a war: a country that guarantees nobody has
  // none, and the target's wars go unread.
  if (facts != nullptr && facts->guaranteed.none() && (!season || warWill <= 0)) return -1.0f;
  bool serious = e >= 1 && e >= 30;
  bool commonEnemy = false;
  bool guarantee = false;
  float warTerms[2 * COUNTRY_COUNT];
  int warTermCount = 0;
  // The target's enemies do not change while the war is weighed.
  const std::bitset<COUNTRY_COUNT> targetsEnemies = EnemiesOf(*t);
  // The walk leaves out the rebels and id 0, and visits only the target's enemies.
  std::bitset<COUNTRY_COUNT> walked = targetsEnemies;
  walked.reset(0).reset(REBEL_COUNTRY);
  // Out of season a war is planned only to honour a guarantee to one of those enemies.
  if (facts != nullptr && (!season || warWill <= 0) && (facts->guaranteed & walked).none())
    return -1.0f;
  ForEachId(walked, [&](int k) {
    if (self.IsEnemy(k)) commonEnemy = true;
    const CVXWar* war = WarBetween(k, target);
    if (war != nullptr && war->m_pAttackers->IsParticipant(target)) {
      warTerms[warTermCount++] = static_cast<float>(protectVal(k));
      const CVXCountry* victim = CVXCountry::Get(k);
      if (Guarantees(self, k) && victim != nullptr && MonthsSince(victim->m_LastPeace) < 3 &&
          victim->m_pAlliance == nullptr) {
        warTerms[warTermCount++] =
            2.0f * t->m_Belligerence -
            CVXCountry::GetDistance(self.GetActingCapital(), t->GetActingCapital()) + 25.0f +
            20.0f * static_cast<float>(own.aggressiveness);
        serious = guarantee = true;
      }
    }
    if (protectVal(k) >= 30 && war != nullptr && war->m_pDefenders->IsParticipant(k))
      serious = true;
  });
  if (!guarantee) {
    if (!season || warWill <= 0) return -1.0f;
    const int master = MasterOf(*t);
    if (master != 0 && BefriendVal(self, master) > 0) return -1.0f;
    if (commonEnemy) return -1.0f;
  }

  static const std::bitset<COUNTRY_COUNT> kNone;
  // A sum whose candidates (the guarantors and the enemy's enemies, never the rebels) are none
  // is its first part: most countries at peace have neither.
  auto scoreFrom = [](float first, const CVXCountry& country,
                      const std::bitset<COUNTRY_COUNT>& guarantors, const CVXCountry* enemy,
                      const std::bitset<COUNTRY_COUNT>& enemiesOfEnemy) {
    std::bitset<COUNTRY_COUNT> candidates = guarantors | enemiesOfEnemy;
    candidates.reset(REBEL_COUNTRY);
    return candidates.none()
               ? first
               : AlliedMilitaryScoreFrom(first, country, guarantors, enemy, enemiesOfEnemy);
  };
  const float theirs =
      facts ? scoreFrom(OwnAndAllianceScore(*t), *t, facts->guarantorsOf[target], &self,
                        facts->enemies)
            : AlliedMilitaryScore(*t, false, &self, ourEnemies ? *ourEnemies : EnemiesOf(self));
  const float ours = facts ? scoreFrom(facts->ownAndAlliance, self, kNone, t, targetsEnemies)
                           : AlliedMilitaryScore(self, true, t, targetsEnemies);
  const float r = ours != 0.0f ? theirs / ours : 0.0f;
  const bool greatPowers = own.greatPower && CVXCountry::IsGreatPower(target);
  if (own.democratic) {
    if (t->IsDemocratic()) b -= 150.0f;
    const float lobby = static_cast<float>(own.defenseLobby - 4);
    // Against a country of no strength at all the lobby alone decides.
    float f = r > 0.0f ? std::min(1.0f / r, lobby) : lobby;
    if (!own.greatPower) f = std::min(f, 1.0f);
    b += f * t->m_Belligerence;
  } else if (t->m_LandScore < 0.2f && r < 1.0f) {
    b += 50.0f;
  }
  if (own.follower) b -= own.democratic ? 300.0f : 75.0f;
  if (!self.m_Neighbours[target]) b -= greatPowers ? 50.0f : 200.0f;

  float v = b + 10.0f * static_cast<float>(std::abs(own.government - t->GetGovernmentType()));
  if (own.government == 0)
    v += 20.0f;
  else if (own.government == 1)
    v += 10.0f;
  if (e >= 1) v += eradicate;
  v -= static_cast<float>(protectVal(target) + befriendVal(target));
  for (int i = 0; i < warTermCount; ++i) v += warTerms[i];
  if (!guarantee) v += static_cast<float>(warWill - 50);
  float q = r;
  if (r < 0.5f)
    q = 0.5f;
  else if (r > 1.0f)
    q = (r - 1.0f) * 10.0f + r;
  float result = (5.0f * static_cast<float>(own.defenseLobby) - 25.0f + v) / q;
  if (guarantee) result += 100.0f * static_cast<float>(own.aggressiveness);
  if (!serious) result *= 0.25f;
  if (own.atWar) result *= 0.5f;
  if (own.master != 0) {
    const CVXCountry* master = CVXCountry::Get(own.master);
    if (master != nullptr && master->AmIAtWarWith(target)) return 100.0f;
    if (target != own.master) return -1.0f;
  }
  return result;
}

}  // namespace

// The war value of a partner's wars to the answerer; false when they rule the partner out.
bool CVXCountry::PartnerWarValue(const CVXCountry& partner, float& w) {
  w = 0.0f;
  const int p = partner.GetCountryID();
  for (auto it = gGlobal.m_Wars.Head(); !it.IsNone(); it = it.Next()) {
    const auto* war = AsExactly<CVXWar>(it.Get());
    if (war == nullptr || war->m_pAttackers == nullptr || war->m_pDefenders == nullptr) continue;
    const CVXAlliance* other = nullptr;
    if (war->m_pDefenders->IsParticipant(p))
      other = war->m_pAttackers;
    else if (war->m_pAttackers->IsParticipant(p))
      other = war->m_pDefenders;
    else
      continue;
    float sum = 0.0f;
    int count = 0;
    for (auto e = other->Participants().Head(); !e.IsNone(); e = e.Next()) {
      const int enemy = e.Get();
      if (IsAllied(enemy)) return false;
      if (enemy >= 0 && enemy < COUNTRY_COUNT && MonthsSince(m_WarDates[enemy]) < 18) return false;
      if (AmIAtWarWith(enemy)) {
        w += 200.0f;
      } else {
        sum += EvaluateWar(enemy);
        ++count;
      }
    }
    if (count > 0) w = sum / static_cast<float>(count) * 0.25f;
  }
  if (w != 0.0f && !HasLandUnits(*this)) return false;
  w = std::clamp(w, -50.0f, 80.0f);
  return true;
}

CVXCountryID CVXCountry::GetWorstEnemy() {
  int best = -100000;
  CVXCountryID result = NO_COUNTRY_MARKER;
  const bool democratic = IsDemocratic();
  for (int id = 0; id < COUNTRY_COUNT; ++id) {
    const CVXCountry* c = Get(id);
    if (c == nullptr) continue;
    int s = static_cast<int>(RelationValue(*this, id) * -5.0f) + 150 * IdeologyGap(*this, *c);
    if (democratic && !c->IsDemocratic())
      s += 500;
    else if (democratic && c->IsDemocratic())
      s -= 3000;
    if (AmIAtWarWith(id)) s += 1000 + TotalUnitSize(*c);
    if (!m_Neighbours[id]) s -= IsGreatPower(GetCountryID()) ? 1500 : 3000;
    s += 30 * EradicateVal(*this, id);
    if (s > best) {
      best = s;
      result = id;
    }
  }
  return result;
}

int CVXCountry::ShouldWeAcceptClaims(CVXCountryID claimant) {
  CVXCountry* other = Get(claimant);
  if (other == nullptr) return 0;
  if (AcceptsAnything(other)) return 100;
  if (PuppetOfAnother(*this, claimant) || HasCivilWar(claimant)) return 0;
  int n = 0;
  for (auto it = m_OwnedProvinces.Head(); !it.IsNone(); it = it.Next())
    if (other->m_NationalProvinces.Contains(it.Get())) ++n;
  float s = MasterOf(*this) == claimant ? 50.0f : 0.0f;
  const float theirs = other->CalcAlliedMilitaryScore(false, nullptr);
  const float ours = CalcAlliedMilitaryScore(true, nullptr);
  const float r = ours != 0.0f ? theirs / ours : 0.0f;
  if (r > 1.0f) s += (r - 1.0f) * 50.0f;
  s += static_cast<float>(GetPolicy(kDefenseLobby) - 4) * -10.0f;
  const int self = GetCountryID();
  for (int id = 0; id < COUNTRY_COUNT; ++id) {
    const CVXCountry* c = Get(id);
    if (c != nullptr && id != claimant && id != self && Guarantees(*c, self)) s -= 10.0f;
  }
  float x = std::min(s - static_cast<float>(n), 50.0f);
  if (n == m_OwnedProvinces.GetSize()) x = std::min(x, 10.0f);
  const int acceptance = PreferencesOf(*this) ? PreferencesOf(*this)->m_ClaimAcceptance : 0;
  return Clamp100(x + static_cast<float>(acceptance));
}

int CVXCountry::ShouldWeAcceptMilitaryAccess(CVXCountryID asker) {
  if (AcceptsAnything(Get(asker))) return 100;
  return MasterOf(*this) == asker && asker != 0 ? 100 : 0;
}

int CVXCountry::ShouldWeAcceptNonAggressionPact(CVXCountryID proposer) {
  const CVXCountry* other = Get(proposer);
  if (other == nullptr) return 0;
  if (AcceptsAnything(other)) return 100;
  if (PuppetOfAnother(*this, proposer) || GetWorstEnemy() == proposer ||
      CountryFaction(GetCountryID()) != 0)
    return 0;
  float v = RelationValue(*this, proposer) / 10.0f;
  if (MasterOf(*this) == proposer) v += 100.0f;
  v += static_cast<float>(ProtectVal(*this, proposer)) / 10.0f +
       static_cast<float>(BefriendVal(*this, proposer)) / 10.0f;
  if (m_pAlliance != nullptr) v -= 20.0f;
  return Clamp100(v);
}

int CVXCountry::ShouldWeAcceptJoinRequest(CVXCountryID requester) {
  const CVXCountry* other = Get(requester);
  const int self = GetCountryID();
  if (other == nullptr || requester == self || requester == REBEL_COUNTRY || IsAllied(requester) ||
      AmIAtWarWith(requester))
    return 0;
  if (AcceptsAnything(other)) return 100;
  const CVXCountryID worst = GetWorstEnemy();
  if (worst == requester) return 0;
  if (BefriendVal(*this, requester) < 1 && Neutrality(*this) >= 100.0f) return 0;
  if (PuppetOfAnother(*this, requester)) return 0;
  float v = RelationValue(*this, requester) * 0.5f;
  if (worst >= 0 && worst < COUNTRY_COUNT && other->m_Neighbours[worst]) v += 50.0f;
  v -= 10.0f * static_cast<float>(IdeologyGap(*this, *other));
  float w = 0.0f;
  if (!PartnerWarValue(*other, w)) return 0;
  float f = w + v;
  if (AmIAtWar() && w >= 0.0f) f += 50.0f;
  if (IsDemocratic()) f += -2.0f * other->m_Belligerence;
  if (MasterOf(*this) == requester) f += 50.0f;
  f += Neutrality(*this) * -0.1f;
  if (MasterOf(*other) == self) f += 90.0f;
  f += PersonalityTerms(*this, *other);
  return Clamp100(f);
}

int CVXCountry::ShouldWeAcceptAlliance(CVXCountryID offerer) {
  const CVXCountry* other = Get(offerer);
  const int self = GetCountryID();
  if (other == nullptr || offerer == self || offerer == REBEL_COUNTRY || IsAllied(offerer) ||
      AmIAtWarWith(offerer))
    return 0;
  if (AcceptsAnything(other)) return 100;
  const float neutrality = Neutrality(*this);
  if (neutrality >= 150.0f) return 0;
  const CVXCountryID worst = GetWorstEnemy();
  if (worst == offerer) return 0;
  if (BefriendVal(*this, offerer) < 1 && neutrality >= 100.0f) return 0;
  if (PuppetOfAnother(*this, offerer)) return 0;
  float v = RelationValue(*this, offerer) / 1.5f;
  if (worst >= 0 && worst < COUNTRY_COUNT && other->m_Neighbours[worst]) v += 50.0f;
  const int d = IdeologyGap(*this, *other);
  v -= 15.0f * static_cast<float>(d);
  if (d > 2) v -= 5.0f * static_cast<float>(d);
  float w = 0.0f;
  if (!PartnerWarValue(*other, w)) return 0;
  float f = v + w;
  if (IsDemocratic()) f += -2.0f * other->m_Belligerence;
  if (MasterOf(*this) == offerer) f += 50.0f;
  f += neutrality * -0.75f;
  if (MasterOf(*other) == self) f += 90.0f;
  f += PersonalityTerms(*this, *other);
  f -= std::max(0.0f, static_cast<float>(5 - GetPolicy(kInterventionism)) * 12.0f);
  return Clamp100(f);
}

float CVXCountry::EvaluateWar(CVXCountryID target, const std::bitset<COUNTRY_COUNT>* ourEnemies,
                              bool declarable) {
  return EvaluateWarOf(target, ourEnemies, nullptr, declarable);
}

float CVXCountry::EvaluateWar(CVXCountryID target, const SWarFacts& facts, bool declarable) {
  return EvaluateWarOf(target, &facts.enemies, &facts, declarable);
}

float CVXCountry::EvaluateWarAbove(CVXCountryID target, const SWarFacts& facts, float floor) {
  return EvaluateWarOf(target, &facts.enemies, &facts, true, std::max(0.0f, floor));
}

CVXCountry::SWarFacts CVXCountry::GetWarFacts() const {
  SWarFacts facts;
  facts.enemies = EnemiesOf(*this);
  const int self = GetCountryID();
  for (auto it = gGlobal.m_Treaties.Head(); !it.IsNone(); it = it.Next()) {
    const auto* treaty = AsExactly<CVXTreaty>(it.Get());
    if (treaty == nullptr || treaty->m_Kind != TREATY_PEACE) continue;
    for (const auto& [one, other] : {std::pair{treaty->m_First, treaty->m_Second},
                                     std::pair{treaty->m_Second, treaty->m_First}})
      if (one == self && other >= 0 && other < COUNTRY_COUNT)
        facts.peaceTreaties.set(static_cast<size_t>(other));
  }
  facts.landUnits = HasLandUnits(*this);
  facts.guarantorsOf = CVXDiplomacy::GuarantorsTable();
  // The table holds the guarantees of the countries of the country table: whom this country
  // guarantees, when it stands there, is read from it.
  const bool listed =
      m_pDiplomacy != nullptr && self >= 0 && self < COUNTRY_COUNT && Get(self) == this;
  if (listed) {
    // One bit of every row, self being within the table.
    for (int id = 0; id < COUNTRY_COUNT; ++id)
      if (facts.guarantorsOf[id][static_cast<size_t>(self)])
        facts.guaranteed[static_cast<size_t>(id)] = true;
  } else {
    for (int id = 0; id < COUNTRY_COUNT; ++id)
      if (Guarantees(*this, id)) facts.guaranteed.set(static_cast<size_t>(id));
  }
  facts.ownAndAlliance = OwnAndAllianceScore(*this);
  ReadWarStanding(facts);
  facts.declares = m_pDiplomacy != nullptr && !(facts.democratic && m_pDomesticPolicy == nullptr);
  if (facts.democratic && m_pDomesticPolicy != nullptr)
    facts.belligerenceNeeded =
        static_cast<float>(static_cast<int>(m_pDomesticPolicy->GetBelligerenceNeeded(0)));
  facts.now = CVXGame::GetCurrentDate();
  double eradicateLargest = 0.0, protectLargest = 0.0, befriendLargest = 0.0;
  double protectLowest = 0.0, befriendLowest = 0.0;
  if (const CVXPreferences* prefs = PreferencesOf(*this)) {
    // What CVXPreferences::Lookup answers: the first entry for a country counts. Gives the sum
    // of the positive values kept, one a country: those of the table's other entries are 0.
    // The largest value kept, in size, goes to largest, the lowest to lowest.
    auto fill = [](const CList<VLTCountryValue*>& list, int(&values)[COUNTRY_COUNT],
                   double& largest, double& lowest) {
      std::bitset<COUNTRY_COUNT> seen;
      int64_t positive = 0;
      for (auto it = list.Head(); !it.IsNone(); it = it.Next()) {
        const int id = it.Get()->country;
        if (id < 0 || id >= COUNTRY_COUNT || seen.test(static_cast<size_t>(id))) continue;
        seen.set(static_cast<size_t>(id));
        values[id] = it.Get()->value;
        if (values[id] > 0) positive += values[id];
        largest = std::max(largest, std::abs(static_cast<double>(values[id])));
        lowest = std::min(lowest, static_cast<double>(values[id]));
      }
      return positive;
    };
    double eradicateLowest = 0.0;
    fill(prefs->m_Eradicate, facts.eradicate, eradicateLargest, eradicateLowest);
    facts.protectSum = fill(prefs->m_Protect, facts.protect, protectLargest, protectLowest);
    fill(prefs->m_Befriend, facts.befriend, befriendLargest, befriendLowest);
  }
  BoundOwnTerms(facts);
  facts.endsAtDraws = WarsEndAtTheirDraws(facts);
  facts.guaranteesAny = facts.guaranteed.any();
  facts.boundRoom = BoundRoom(facts, eradicateLargest, protectLargest, befriendLargest);
  BoundTargetTerms(facts, protectLowest, befriendLowest);
  return facts;
}

void CVXCountry::ReadWarStanding(SWarStanding& standing) const {
  standing.warWill = PreferencesOf(*this) ? PreferencesOf(*this)->m_War : 50;
  const CProvince* capital = CProvince::GetProvince(m_Capital);
  const int month = CVXGame::GetCurrentDate().month;
  standing.season =
      (capital != nullptr && capital->GetBuildingPoint().y > 3299) || (month >= 3 && month <= 5);
  standing.greatPower = IsGreatPower(GetCountryID());
  standing.democratic = IsDemocratic();
  standing.government = GetGovernmentType();
  standing.defenseLobby = GetPolicy(kDefenseLobby);
  standing.atWar = AmIAtWar();
  standing.master = MasterOf(*this);
  standing.follower = m_pAlliance != nullptr && m_pAlliance->GetLeader() != GetCountryID();
  standing.aggressiveness = Aggressiveness();
}

float CVXCountry::EvaluateWarOf(CVXCountryID target, const std::bitset<COUNTRY_COUNT>* ourEnemies,
                                const SWarFacts* facts, bool declarable, float floor) {
  CVXCountry* t = Get(target);
  const int self = GetCountryID();
  if (t == nullptr || !(declarable || CanWeDeclareWar(target, false)) || MasterOf(*t) == self ||
      !(facts ? facts->landUnits : HasLandUnits(*this)) || IsPuppet(*t))
    return -1.0f;
  if (facts ? facts->peaceTreaties.test(static_cast<size_t>(target))
            : PeaceTreatyBetween(self, target))
    return -1.0f;
  // Out of season a country that guarantees nobody plans no war: only the draws are made, and
  // nothing is reckoned from them.
  if (facts != nullptr && facts->endsAtDraws) {
    static_cast<void>(vxrand());
    if (facts->eradicate[target] >= 1) static_cast<void>(vxrand());
    return -1.0f;
  }

  // Given a floor, a war sure to score at or below it whatever its draws only draws.
  if (facts != nullptr && floor >= 0.0f &&
      DrawsCannotScoreAbove(*this, target, *t, *facts, floor)) {
    static_cast<void>(vxrand());
    if (facts->eradicate[target] >= 1) static_cast<void>(vxrand());
    return 0.0f;
  }
  float b = FirstWarTerm(vxrand(), RelationValue(*this, target));
  if (b > 0.0f && t->AmIAtWar()) b += 10.0f;
  // The second draw and the target's wars come before the strengths: out of season most wars
  // are ruled out by them alone, and the two strengths (which draw nothing) are then not summed.
  // Their terms are kept and added below in the order they always were.
  const int e = facts ? facts->eradicate[target] : EradicateVal(*this, target);
  const float eradicate = e >= 1 ? static_cast<float>(vxrand() % EradicateRange(e)) : 0.0f;
  // Given a floor, a war sure to score at or below it is weighed no further.
  if (facts != nullptr && floor >= 0.0f) {
    if (CannotScoreAbove(*this, target, *t, *facts, b, e, eradicate, floor)) return 0.0f;
  }
  // Read here only when no facts are given.
  SWarStanding read;
  if (facts == nullptr) ReadWarStanding(read);
  const SWarStanding& own = facts != nullptr ? static_cast<const SWarStanding&>(*facts) : read;
  return WarValueAfterDraws(*this, target, *t, ourEnemies, facts, own, b, e, eradicate);
}

float CVXCountry::CalcDesperation() {
  if (!AmIAtWar()) return 0.0f;
  CVXOwnerArea* home = GetHomeArea();
  const int self = GetCountryID();
  int total = 0;
  int held = 0;
  for (auto it = m_NationalProvinces.Head(); !it.IsNone(); it = it.Next()) {
    const CProvince* p = CProvince::GetProvince(it.Get());
    if (p == nullptr || p->GetOwnerArea() == nullptr || p->GetOwner() != this) continue;
    CVXOwnerArea* area = p->GetOwnerArea();
    if (home == nullptr || (area != home && home->GetNeighborCount(*area) <= 0)) continue;
    const CVXCountry* controller = p->GetController();
    if (controller == nullptr) continue;
    const bool ours = controller == this;
    if (!ours && !controller->IsEnemy(self)) continue;
    total = static_cast<int>(static_cast<float>(total) + p->GetMaximumIC());
    if (ours) held = static_cast<int>(static_cast<float>(held) + p->GetMaximumIC());
  }
  const float whole = total < 1 ? 1.0f : static_cast<float>(total);
  float result = 1.0f - static_cast<float>(held) / whole;
  if (!IsControlling(m_Capital)) result += 0.1f;
  return result;
}

int CVXCountry::CalcCapacityForWar() {
  const int self = GetCountryID();
  float c = IsControlling(m_Capital) ? 100.0f : 50.0f;
  float own = 0.0f;
  float other = 0.0f;
  for (auto it = gGlobal.m_Wars.Head(); !it.IsNone(); it = it.Next()) {
    const auto* war = AsExactly<CVXWar>(it.Get());
    if (war == nullptr || war->m_pAttackers == nullptr || war->m_pDefenders == nullptr) continue;
    const CVXAlliance* ourSide = nullptr;
    const CVXAlliance* theirSide = nullptr;
    if (war->m_pAttackers->IsParticipant(self)) {
      ourSide = war->m_pAttackers;
      theirSide = war->m_pDefenders;
    } else if (war->m_pDefenders->IsParticipant(self)) {
      ourSide = war->m_pDefenders;
      theirSide = war->m_pAttackers;
    } else {
      continue;
    }
    for (auto p = ourSide->Participants().Head(); !p.IsNone(); p = p.Next()) {
      const CVXCountry* member = Get(p.Get());
      if (member == nullptr) continue;
      own += member == this ? member->m_LandScore : member->m_LandScore / 5.0f;
    }
    for (auto p = theirSide->Participants().Head(); !p.IsNone(); p = p.Next()) {
      const CVXCountry* member = Get(p.Get());
      if (member == nullptr) continue;
      other += member->m_Neighbours[self] ? member->m_LandScore : member->m_LandScore / 5.0f;
    }
  }
  const float ratio = std::clamp((own + 10.0f) / (other + 10.0f), 0.34f, 3.0f);
  c = static_cast<float>(std::lround(c * ratio));
  const int controlled = m_ControlledProvinces.GetSize();
  if (controlled == 0) return 0;
  int rebels = 0;
  for (auto it = m_OwnedProvinces.Head(); !it.IsNone(); it = it.Next()) {
    const CProvince* p = CProvince::GetProvince(it.Get());
    const CVXCountry* controller = p ? p->GetController() : nullptr;
    if (controller != nullptr && controller->GetCountryID() == REBEL_COUNTRY) ++rebels;
  }
  const float x = 100.0f * static_cast<float>(rebels) / static_cast<float>(controlled);
  return std::clamp(static_cast<int>(c) - static_cast<int>(std::lround(x)), 0, 100);
}
