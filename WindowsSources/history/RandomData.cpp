// The randomising pass of an event's action: the working fields restored from the script copies
// and the open targets drawn for the event's country, with the seed every machine shares.
#include <vector>

#include "WindowsCompat/stubs.h"
#include "core/Random.h"
#include "country/Country.h"
#include "history/GameEvent.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "politics/Building.h"
#include "politics/Diplomacy.h"
#include "politics/MinisterReplacement.h"
#include "politics/Technology.h"

namespace {

// One rand() call among the candidates in their order; false (and no call) when there are none.
template <class T>
bool Draw(const std::vector<T>& candidates, T& drawn) {
  // The test also keeps the modulo below from dividing by zero; drawn then keeps the caller's
  // value.
  if (candidates.empty()) return false;
  // With 5 candidates and a random number of 17, index 2 is taken. The candidates must therefore
  // stand in the same order on every machine.
  drawn = candidates[static_cast<size_t>(vxrand()) % candidates.size()];
  return true;
}

// A neighbour, or a country whose capital distance is under 6; exactly 6 is not near. The number
// indexes both arrays and must be a valid country.
bool Near(const CVXCountry& c, int other) {
  return c.m_Neighbours[other] || c.m_CapitalDistances[other] < 6.0f;
}

// Missing diplomacy or a missing relation counts as peace.
bool AtWar(const CVXCountry& c, int other) {
  const CVXDipRelation* relation = c.m_pDiplomacy ? c.m_pDiplomacy->GetRelation(other) : nullptr;
  return relation != nullptr && relation->m_bAtWar;
}

// A building that exists but is empty counts as none.
bool HasBuilding(const CProvince& p, int kind) {
  const CBuilding* building = p.GetBuilding(kind);
  return building != nullptr && !building->IsEmpty();
}

// The list is handed over to the caller, who deletes it; null and empty both mean there is nothing
// to give.
bool CanGive(const CVXCountry& giver, const CVXCountry& to) {
  CList<CVXID>* techs = giver.GetGivableTechs(to.GetCountryID());
  const bool any = techs != nullptr && !techs->IsEmpty();
  delete techs;
  return any;
}

// The free leaders of the country, then the commanders of its units.
std::vector<CVXLeader*> Leaders(const CVXCountry& c) {
  // The order is part of the result, since Draw picks by index. A leader with a unit is left to
  // the second loop, so that he does not stand in the list twice and get a double chance.
  std::vector<CVXLeader*> leaders;
  for (auto it = c.m_Leaders.Head(); !it.IsNone(); it = it.Next()) {
    auto* leader = dynamic_cast<CVXLeader*>(it.Get());
    if (leader != nullptr && leader->GetUnit() == nullptr) leaders.push_back(leader);
  }
  for (auto it = c.m_Units.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() != nullptr && it.Get()->commander != nullptr)
      leaders.push_back(it.Get()->commander);
  return leaders;
}

}  // namespace

// Rewrites which, value and where of each command and leaves the script copies alone, so the pass
// can be run again for another country. The steps run in a fixed order and later ones read what
// earlier ones wrote. Each draw takes a number from the shared sequence, so adding, removing or
// moving a draw changes all that follow it. Without a country, the steps that need one are
// skipped.
void CVXGameEvent::RandomizeData(CVXCommandList& list) {
  CVXCountry* c = m_pCurrentCountry;
  for (auto it = list.Head(); !it.IsNone(); it = it.Next()) {
    CVXCommand& command = *it.Get();
    const int type = command.type;
    // 1: the working fields from the script copies.
    command.which = command.scriptWhich;
    // Clears the results of an earlier run. Below, some steps test the script copy and others the
    // working field, which an earlier step may have changed already.
    command.value = command.scriptValue;
    command.where = command.scriptWhere;
    // 2, 3: the acting capital and the last number drawn.
    if (command.scriptWhich == -2 && c != nullptr) command.which = c->GetActingCapital();
    // Despite its name, this also holds countries, leaders, ministers and technology-free draws of
    // the steps below. If one command drew province 120, a following command with -3 gets 120
    // again, as long as no other draw came between.
    if (command.scriptWhich == -3) command.which = LastRandomProv;
    // 4: a province of the country.
    if ((command.scriptWhich == -1 || command.scriptWhich == -4) && c != nullptr) {
      // Types without a case find no province, so no random number is used and -1 stays in place
      // for the later steps that look for it.
      std::vector<int> provinces;
      for (auto p = c->m_OwnedProvinces.Head(); !p.IsNone(); p = p.Next()) {
        CProvince* province = CProvince::GetProvince(p.Get());
        if (province == nullptr) continue;
        bool fits = false;
        switch (type) {
          case CMD_REVOLT:
            fits = province->GetController() == c && !province->IsNational(*c);
            break;
          case CMD_PROVINCE_MANPOWER:
            // The manpower must stay above 1 after the change: with a value of -5, a province with
            // 6 is left out and one with 7 fits.
            fits = static_cast<float>(province->GetManpower()) + command.value > 1.0f;
            break;
          case CMD_PROVINCE_REVOLTRISK: fits = province->GetController() == c; break;
          case CMD_PROVINCE_KEYPOINTS: fits = true; break;
          case CMD_ADD_PROV_RESOURCE:
            // -1 takes any owned province here, -4 only one with a reactor.
            fits = command.scriptWhich == -1 || HasBuilding(*province, PROJECT_NUCLEAR_REACTOR);
            break;
          default: break;
        }
        if (fits) provinces.push_back(p.Get());
      }
      int drawn = 0;
      if (Draw(provinces, drawn)) command.which = LastRandomProv = drawn;
    }
    // 5: the province of a building.
    if (type == CMD_CONSTRUCT && command.scriptWhere < 0 && c != nullptr) {
      std::vector<int> provinces;
      for (auto p = c->m_OwnedProvinces.Head(); !p.IsNone(); p = p.Next()) {
        CProvince* province = CProvince::GetProvince(p.Get());
        if (province == nullptr) continue;
        bool fits = false;
        // A positive value builds, so the country must be able to start the work there, and -4
        // further asks for a national province that already has such a building. A negative value
        // needs an existing building. With zero no province fits and where keeps its negative
        // value.
        if (command.value > 0.0f) {
          fits = c->CanStartProvinceDevelopment(command.which, p.Get());
          if (command.scriptWhere == -4)
            fits = fits && province->IsNational(*c) && HasBuilding(*province, command.which);
        } else if (command.value < 0.0f) {
          fits = HasBuilding(*province, command.which);
        }
        if (fits) provinces.push_back(p.Get());
      }
      int drawn = 0;
      if (Draw(provinces, drawn)) command.where = LastRandomProv = drawn;
    }
    // 6: a division by its name.
    if (type == CMD_REMOVE_DIVISION && command.which == 0) {
      // At this point value holds the owner's country number. It is overwritten with the
      // division's number below, so the owner has to be looked up first.
      if (const CVXCountry* owner = CVXCountry::Get(static_cast<int>(command.value))) {
        const CDivision* found = nullptr;
        for (auto u = owner->m_Units.Head(); found == nullptr && !u.IsNone(); u = u.Next())
          for (auto d = u.Get()->Head(); found == nullptr && !d.IsNone(); d = d.Next())
            if (Windows::stricmp(d.Get()->GetName(), command.text) == 0) found = d.Get();
        // The force pool is searched even after a hit among the units, and a match here takes its
        // place. Names are compared without regard to case.
        for (auto d = owner->m_ForcePool.Head(); !d.IsNone(); d = d.Next())
          if (Windows::stricmp(d.Get()->GetName(), command.text) == 0) {
            found = d.Get();
            break;
          }
        if (found != nullptr) {
          // The id is split over two fields, the type in which and the number in value, as in the
          // unit and division draws below.
          command.which = found->GetID().type;
          command.value = static_cast<float>(found->GetID().number);
        }
      }
    }
    // 7: another country.
    if (command.which == -1 && c != nullptr) {
      // Reached only if no earlier step has replaced the -1. The country itself is never a
      // candidate.
      std::vector<int> countries;
      for (int id = 0; id < COUNTRY_COUNT; ++id) {
        CVXCountry* other = CVXCountry::Get(id);
        if (other == nullptr || other == c || !CVXCountry::IsRealCountry(id)) continue;
        bool fits = false;
        switch (type) {
          case CMD_ALLIANCE:
            // The partner must be free of any military alliance and must not be an enemy.
            fits = other->m_pDiplomacy != nullptr &&
                   !other->m_pDiplomacy->DoWeHaveAMilitaryAlliance() && !c->IsEnemy(id);
            break;
          case CMD_RELATION:
          case CMD_SET_RELATION: fits = Near(*c, id); break;
          case CMD_STEAL_TECH:
            // At war only opponents can be robbed, in peace only near countries; either way they
            // must have something to give.
            fits = CanGive(*other, *c) && (c->AmIAtWar() ? AtWar(*c, id) : Near(*c, id));
            break;
          default: break;
        }
        if (fits) countries.push_back(id);
      }
      int drawn = 0;
      // Without a candidate which stays -1, and the last step then skips the theft.
      if (Draw(countries, drawn)) command.which = LastRandomProv = drawn;
    }
    // 8: the event's own country.
    if (type == CMD_BELLIGERENCE && command.which == 0 && c != nullptr)
      command.which = c->GetCountryID();
    // 9: a leader.
    if ((type == CMD_SLEEPLEADER || type == CMD_SET_LEADER_SKILL) && c != nullptr) {
      if (command.which == -1) {
        CVXLeader* drawn = nullptr;
        if (Draw(Leaders(*c), drawn))
          command.which = LastRandomProv = static_cast<int>(drawn->GetID().number);
      } else if (type == CMD_SLEEPLEADER && command.scriptWhich == -2) {
        // Step 2 has already replaced the -2 in which, so the script copy is tested. The least
        // loyal leader not yet picked is taken, the first in the list on a tie.
        CVXLeader* least = nullptr;
        for (CVXLeader* leader : Leaders(*c)) {
          const int number = static_cast<int>(leader->GetID().number);
          if (IsRandomPicked(CMD_SLEEPLEADER, number)) continue;
          if (least == nullptr || leader->loyalty < least->loyalty) least = leader;
        }
        if (least != nullptr) {
          command.which = LastRandomProv = static_cast<int>(least->GetID().number);
          // Keeps a second such command from choosing the same leader: with loyalties 3, 5 and 8,
          // two commands take those with 3 and 5.
          m_PickList.AddTail(new CRandomPicked(CMD_SLEEPLEADER, command.which));
        }
      }
    }
    // 10: a minister.
    if ((type == CMD_SLEEPMINISTER || type == CMD_SET_MINISTER_SKILL) && command.which == -1 &&
        c != nullptr) {
      // Holders of the posts from ForeignMinister to ChiefOfAir, both included, come first, then
      // the waiting replacements; vacant posts are passed over.
      std::vector<int> ministers;
      for (int position = ForeignMinister; position <= ChiefOfAir; ++position)
        if (c->m_Ministers[position] != NOID)
          ministers.push_back(static_cast<int>(c->m_Ministers[position].number));
      for (auto r = c->m_MinisterReplacements.Head(); !r.IsNone(); r = r.Next())
        if (r.Get() != nullptr) ministers.push_back(static_cast<int>(r.Get()->minister.number));
      int drawn = 0;
      if (Draw(ministers, drawn)) command.which = LastRandomProv = drawn;
    }
    // 11: a unit; a country without units ends the pass.
    if ((type == CMD_SWITCH_ALLEGIANCE || type == CMD_DELETE_UNIT) && command.which == -1 &&
        c != nullptr) {
      std::vector<CVXUnit*> units;
      for (auto u = c->m_Units.Head(); !u.IsNone(); u = u.Next())
        if (u.Get() != nullptr) units.push_back(u.Get());
      CVXUnit* drawn = nullptr;
      // This leaves the loop over the commands, so the ones after it do not get their script
      // copies back in this pass.
      if (!Draw(units, drawn)) break;
      // LastRandomProv is not touched here or in the division draw, so a later -3 still means the
      // number drawn before.
      command.which = drawn->GetID().type;
      command.value = static_cast<float>(drawn->GetID().number);
    }
    // 12: a division of the country's own units; none ends the pass.
    if ((type == CMD_DAMAGE_DIVISION || type == CMD_REMOVE_DIVISION ||
         type == CMD_DISORG_DIVISION) &&
        command.scriptWhich == -1 && c != nullptr) {
      std::vector<CDivision*> divisions;
      for (auto u = c->m_Units.Head(); !u.IsNone(); u = u.Next()) {
        const CVXUnit* unit = u.Get();
        // Divisions in units that first belonged to another country are not candidates.
        if (unit == nullptr || unit->GetOriginalOwner() != c) continue;
        for (auto d = unit->Head(); !d.IsNone(); d = d.Next())
          if (d.Get() != nullptr) divisions.push_back(d.Get());
      }
      CDivision* drawn = nullptr;
      if (!Draw(divisions, drawn)) break;
      command.which = drawn->GetID().type;
      command.value = static_cast<float>(drawn->GetID().number);
    }
    // 13: a technology that can be researched (-1) or is under research (-2).
    if (type == CMD_GAIN_TECH && command.scriptWhich < 0 && c != nullptr) {
      // Any other negative number asks for no status at all, so nothing is found and which ends as
      // -1.
      const int wanted = command.scriptWhich == -1   ? TECHSTATUS_AVAILABLE
                         : command.scriptWhich == -2 ? TECHSTATUS_UNDER_RESEARCH
                                                     : -1;
      CList<int> tried;
      int attempts = 0;
      // Removes what the earlier steps put there, such as the capital for -2, so that a failed
      // search ends as -1.
      command.which = -1;
      for (;;) {
        // A group already tried moves on to the next untried one, wrapping at the end: if group 1
        // is used up, a draw of 1 gives 2, or 0 if 1 is the last.
        int group = vxrand() % TECH_GROUP_COUNT;
        while (tried.Contains(group)) group = (group + 1) % TECH_GROUP_COUNT;
        const CTechnology* technologies = CTechnology::_TechGroups[group];
        const CTechnologyApp* found = nullptr;
        // Only the group is random; within it the first fitting entry in list order is taken. A
        // group without a table gets an empty iterator and counts as tried.
        for (auto t = technologies ? technologies->m_Technologies.Head()
                                   : CList<CTechnologyApp*>::Iterator();
             found == nullptr && !t.IsNone(); t = t.Next()) {
          const CTechnologyApp* app = t.Get();
          const int number = static_cast<int>(app->GetID().number);
          if (IsRandomPicked(CMD_GAIN_TECH, number) || c->m_Blueprints.Contains(app->GetID()))
            continue;
          if (wanted >= 0 && app->GetStatus(*c) == wanted) found = app;
        }
        if (found != nullptr) {
          command.which = static_cast<int>(found->GetID().number);
          // A second such command in the same pass then gets another technology.
          m_PickList.AddTail(new CRandomPicked(CMD_GAIN_TECH, command.which));
          break;
        }
        tried.AddTail(group);
        // Must stop once every group is tried, because the search for an untried group above would
        // then never end.
        if (tried.GetSize() >= TECH_GROUP_COUNT || ++attempts >= 1000) break;
      }
    }
    // 14: the acting capital for a division put into service.
    if (type == CMD_ACTIVATE_DIVISION && command.scriptWhere == 0 && c != nullptr)
      command.where = c->GetActingCapital();
    // 15: a technology of the chosen country.
    if (type == CMD_STEAL_TECH && command.scriptValue < 1.0f && command.which != -1)
      command.value = static_cast<float>(StealTech(command.which));
  }
  // The picks only prevent repeats within one pass. This runs after an early end too, so the next
  // pass starts with an empty list.
  EmptyPickList();
}
