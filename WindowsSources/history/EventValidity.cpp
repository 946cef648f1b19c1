// Whether an event's actions can be carried out for its current country: command by command,
// after the randomising pass.
#include "country/Country.h"
#include "history/GameEvent.h"
#include "history/Trigger.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "politics/Diplomacy.h"
#include "politics/Minister.h"
#include "politics/Technology.h"
#include "politics/TechnologyTeam.h"
#include "session/Game.h"
#include "session/Global.h"

namespace {

constexpr int kProvinceSlots = 2612;
constexpr uint16_t kTeamType = 10;

// Gives null for a number without a country; the cases below rely on that to tell whether a
// country exists.
CVXCountry* Country(int id) { return CVXCountry::Get(id); }

// A province number names a slot of the map.
CProvince* Province(float number) {
  // The cast drops the fraction, so 12.9 becomes 12. The range test comes before the lookup, so
  // numbers below 0 or from 2612 up give null and never reach GetProvince.
  const int id = static_cast<int>(number);
  if (id < 0 || id >= kProvinceSlots) return nullptr;
  return CProvince::GetProvince(id);
}

bool AtWar(const CVXCountry& a, int b) {
  // A country without diplomacy, or without a relation to b, counts as at peace: CMD_PROTECT then
  // passes its war test and CMD_PEACE fails it.
  const CVXDipRelation* relation = a.m_pDiplomacy ? a.m_pDiplomacy->GetRelation(b) : nullptr;
  return relation != nullptr && relation->m_bAtWar;
}

// An identity is a pair of type and number. The number goes through int first because casting a
// negative float straight to an unsigned type is undefined.
CVXDynamicObject* Dynamic(int type, float number) {
  return CVXDynamicObject::GetObjectFromID(
      DynamicID(static_cast<uint16_t>(type), static_cast<uint32_t>(static_cast<int>(number))));
}

CDivision* Division(int type, float number) {
  // Null means either that no object has this identity or that the object found is not a division.
  return dynamic_cast<CDivision*>(Dynamic(type, number));
}

bool Sunk(CDivision* division) { return gGlobal.m_SunkShips.Contains(division); }

// 0 stands for no master, and a country without diplomacy gives the same answer.
int Master(const CVXCountry& c) { return c.m_pDiplomacy ? c.m_pDiplomacy->m_Master : 0; }

}  // namespace

// More than a question: checking a list can delete commands from it, so an action may be shorter
// or empty afterwards. The result is false only for a random event, because IsCommandListValid
// fails for no other kind. An empty action counts as valid.
bool CVXGameEvent::IsValid() {
  static const char* const kNames[ACTION_COUNT] = {"A", "B", "C", "D"};
  for (int action = 0; action < ACTION_COUNT; ++action) {
    if (IsCommandListValid(m_Actions[action])) continue;
    EventFeedBack("CommandList %s is currently Invalid", kNames[action]);
    return false;
  }
  return true;
}

bool CVXGameEvent::IsCommandListValid(CVXCommandList& list) {
  for (auto it = list.Head(); !it.IsNone();) {
    // The next position is taken before the check, since Remove may take away the node that it
    // stands on.
    auto next = it.Next();
    CVXCommand* command = it.Get();
    if (!IsCommandValid(command)) {
      if (m_bRandom) return false;
      // Another event drops the command for good and goes on.
      list.Remove(it);
      // Once out of the list the command is beyond the reach of DeleteCommands in the event's
      // destructor, so it is freed here.
      delete command;
    }
    it = next;
  }
  return true;
}

// The meaning of which, where and value depends on the command type: which may be a province, a
// country, a leader or an identity type. A test for one type therefore says nothing about another.
bool CVXGameEvent::IsCommandValid(CVXCommand* command) {
  const int which = command->which;
  // A number still negative after the randomising pass names no target. This fails even the types
  // that the default case would accept.
  if (which < 0) return false;
  CVXCountry* c = m_pCurrentCountry;
  // Both lookups are made for all types, also where which is a province or a leader number. Use
  // target and second only in cases that read those fields as countries.
  CVXCountry* target = Country(which);
  CVXCountry* second = Country(command->where);
  const float value = command->value;
  switch (command->type) {
    case CMD_REVOLT:
    case CMD_PROVINCE_MANPOWER:
    case CMD_PROVINCE_KEYPOINTS:
    case CMD_CAPITAL:
    case CMD_PROVINCE_REVOLTRISK: {
      const CProvince* p = Province(static_cast<float>(which));
      // The owner is tested for null first; otherwise an unowned province would equal a missing
      // current country and pass.
      return p != nullptr && p->GetOwner() != nullptr && p->GetOwner() == c;
    }
    case CMD_ADDCORE: {
      CProvince* p = Province(static_cast<float>(which));
      // Without a current country an existing province is enough; with one, the province must not
      // be national to it yet.
      return p != nullptr && (c == nullptr || !p->IsNational(*c));
    }
    case CMD_ADD_PROV_RESOURCE: {
      const CProvince* p = Province(static_cast<float>(which));
      // Province 0 lies within the range of the helper, so this command refuses it separately.
      // What counts here is the controller, not the owner.
      return which != 0 && p != nullptr && c != nullptr && p->GetController() == c;
    }
    case CMD_CONTROL: {
      // Here value holds the province and which the country.
      const CProvince* p = Province(value);
      return p != nullptr && c != nullptr && p->GetController() == c && target != nullptr;
    }
    case CMD_SECEDEPROVINCE: {
      const CProvince* p = Province(value);
      if (target == nullptr || p == nullptr) return false;
      const CVXCountry* controller = p->GetController();
      // Control by either side is enough, whoever owns the province. Failing that, the current
      // country must own it and country 185 must control it: an owned province held by country 12
      // is refused.
      if (controller != nullptr && (controller == c || controller == target)) return true;
      return c != nullptr && p->GetOwner() == c && controller != nullptr &&
             controller->GetCountryID() == 185;
    }
    case CMD_RELATION:
    case CMD_SET_RELATION:
    case CMD_MAKE_PUPPET:
    case CMD_COUP_NATION:
    case CMD_TRANSPORT_POOL:
    case CMD_ESCORT_POOL: return target != nullptr;
    case CMD_COUNTRY:
    // The reverse of the cases above: the command is valid only while no country is found for the
    // number.
    case CMD_INDEPENDENCE: return target == nullptr;
    case CMD_ALLIANCE:
      return target != nullptr && c != nullptr && !c->IsAllied(which) && !c->IsEnemy(which);
    case CMD_INHERIT:
      // The null test guards the array index. Being host is part of the condition, so machines can
      // answer differently for the same command.
      return target != nullptr && gCountryControl[which] == CONTROL_COMPUTER && CVXGame::IsHost();
    case CMD_WAR: return target != nullptr && c != nullptr && c->CanWeDeclareWar(which, true);
    case CMD_AI_PREPARE_WAR:
      // It is the current country that must be computer-run here, not the target as for
      // CMD_INHERIT.
      return target != nullptr && c != nullptr &&
             gCountryControl[c->GetCountryID()] == CONTROL_COMPUTER;
    case CMD_PROTECT: return target != nullptr && c != nullptr && !AtWar(*c, which);
    case CMD_PEACE: return target != nullptr && c != nullptr && AtWar(*c, which);
    case CMD_ACCESS:
    case CMD_END_ACCESS: {
      if (target == nullptr || c == nullptr || target->m_pDiplomacy == nullptr) return false;
      const bool access = target->m_pDiplomacy->HasAccessWith(c->GetCountryID());
      // A pair of commands shares one state: granting needs it absent and ending needs it present.
      // Guarantees, pacts and division locks below follow the same pattern.
      return command->type == CMD_ACCESS ? !access : access;
    }
    case CMD_END_MASTERY:
      // Ending mastery needs the target to be subject to the current country, while CMD_END_PUPPET
      // accepts any master of the current country.
      return target != nullptr && c != nullptr && Master(*target) == c->GetCountryID();
    case CMD_END_PUPPET: return c != nullptr && Master(*c) != 0;
    case CMD_LEAVE_ALLIANCE: return c != nullptr && c->m_pAlliance != nullptr;
    case CMD_GUARANTEE:
    case CMD_END_GUARANTEE: {
      // The two parties are which and where; the current country plays no part, so it may be null.
      if (target == nullptr || second == nullptr || target->m_pDiplomacy == nullptr) return false;
      const bool guarantees = target->m_pDiplomacy->AmIGuaranteeing(command->where);
      return command->type == CMD_GUARANTEE ? !guarantees : guarantees;
    }
    case CMD_NON_AGGRESSION:
    case CMD_END_NON_AGGRESSION: {
      if (target == nullptr || second == nullptr || target->m_pDiplomacy == nullptr) return false;
      const bool pact = target->m_pDiplomacy->HaveNonAggressionPact(command->where);
      return command->type == CMD_NON_AGGRESSION ? !pact : pact;
    }
    case CMD_TRADE: return target != nullptr && second != nullptr;
    case CMD_WAKELEADER:
    case CMD_SLEEPLEADER:
    case CMD_SET_LEADER_SKILL:
      return CVXLeader::GetLeader(CVXID(ID_LEADER, static_cast<uint32_t>(which))) != nullptr;
    case CMD_SLEEPMINISTER:
    case CMD_HEADOFSTATE:
    case CMD_HEADOFGOVERNMENT:
    case CMD_FOREIGNMINISTER:
    case CMD_ARMAMENTMINISTER:
    case CMD_MINISTEROFSECURITY:
    case CMD_MINISTEROFINTELLIGENCE:
    case CMD_CHIEFOFSTAFF:
    case CMD_CHIEFOFARMY:
    case CMD_CHIEFOFNAVY:
    case CMD_CHIEFOFAIR:
    case CMD_MINISTER:
      return dynamic_cast<CMinister*>(Dynamic(MINISTER_TYPE_ID, static_cast<float>(which))) !=
             nullptr;
    case CMD_SLEEPTEAM:
    case CMD_WAKETEAM:
      return dynamic_cast<CTechnologyTeam*>(Dynamic(kTeamType, static_cast<float>(which))) !=
             nullptr;
    case CMD_INFO_MAY_CAUSE: return CTechnology::FindApp(static_cast<uint32_t>(which)) != nullptr;
    case CMD_STEAL_TECH: return target != nullptr && value >= 1.0f;
    case CMD_GAIN_TECH: return which != 0;
    case CMD_CONSTRUCT: return command->where > 0 && which >= 1 && which <= 10;
    case CMD_DELETE_UNIT:
    case CMD_SWITCH_ALLEGIANCE: {
      if (command->type == CMD_SWITCH_ALLEGIANCE && second == nullptr) return false;
      // For units and divisions which is the identity type and value the number. Switching
      // allegiance also needs an existing country in where.
      return which != 0 && dynamic_cast<CVXUnit*>(Dynamic(which, value)) != nullptr &&
             c != nullptr && !c->m_Units.IsEmpty();
    }
    case CMD_DAMAGE_DIVISION:
    case CMD_REMOVE_DIVISION:
    case CMD_DISORG_DIVISION: {
      CDivision* division = Division(which, value);
      // A ship in the sunk list can still be found by its identity, so finding the division is not
      // enough.
      return division != nullptr && !Sunk(division);
    }
    case CMD_ACTIVATE_DIVISION: {
      const CDivision* division = Division(which, value);
      return division != nullptr && division->GetCountry() != nullptr;
    }
    case CMD_LOCK_DIVISION:
    case CMD_UNLOCK_DIVISION: {
      const CDivision* division = Division(which, value);
      if (division == nullptr) return false;
      return command->type == CMD_LOCK_DIVISION ? !division->locked : division->locked;
    }
    // Types without a case of their own pass once which is not negative.
    default: return true;
  }
}
