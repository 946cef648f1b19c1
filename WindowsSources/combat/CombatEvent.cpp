// The special combat events: their loss factors, texts, keywords and saved block, and a side's
// roll for one.
#include "combat/CombatEvent.h"

#include "combat/Combat.h"
#include "combat/Combatant.h"
#include "core/Random.h"
#include "country/Country.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "script/NewText.h"
#include "script/Parser.h"
#include "script/Script.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/event.h"

namespace {

// Strength on the attacker, strength on the defender, organisation on the attacker, organisation
// on the defender; the last row is "none".
constexpr float kFactors[CE_NONE + 1][4] = {
    {1.0f, 1.25f, 1.5f, 1.0f}, {1.25f, 1.0f, 1.0f, 1.5f}, {1.0f, 1.75f, 0.9f, 1.0f},
    {0.8f, 1.2f, 0.8f, 1.2f},  {1.0f, 0.5f, 1.0f, 1.0f},  {0.5f, 0.5f, 0.75f, 0.25f},
    {0.8f, 1.0f, 1.0f, 1.5f},  {1.0f, 1.0f, 1.0f, 1.0f},
};

int Row(VLTCombatEvent kind) { return kind >= 0 && kind < CE_NONE ? kind : CE_NONE; }

}  // namespace

float CCombatEvent::GetSTRModifier(bool attackerHit) const {
  return kFactors[Row(m_Kind)][attackerHit ? 0 : 1];
}

float CCombatEvent::GetORGModifier(bool attackerHit) const {
  return kFactors[Row(m_Kind)][attackerHit ? 2 : 3];
}

// ---- Texts, keywords and the saved block ----

namespace {

struct SKindText {
  const char* name;
  const char* desc;
  uint32_t token;
};
constexpr SKindText kTexts[CE_NONE] = {
    {"CE_COUNTERATTACK", "CED_COUNTERATTACK", KW_COUNTERATTACK},
    {"CE_ASSAULT", "CED_ASSAULT", KW_ASSAULT},
    {"CE_ENCIRCLEMENT", "CED_ENCIRCLEMENT", KW_ENCIRCLEMENT},
    {"CE_AMBUSH", "CED_AMBUSH", KW_AMBUSH},
    {"CE_DELAY", "CED_DELAY", KW_DELAY},
    {"CE_TACTICAL_WITHDRAWAL", "CED_TACTICAL_WITHDRAWAL", KW_TACTICAL_WITHDRAWAL},
    {"CE_BREAKTHROUGH", "CED_BREAKTHROUGH", KW_BREAKTHROUGH},
};

bool IsKind(VLTCombatEvent kind) { return kind >= 0 && kind < CE_NONE; }

}  // namespace

const char* CCombatEvent::GetName(VLTCombatEvent kind) {
  return IsKind(kind) ? TextStrings.GetString(kTexts[kind].name) : "";
}

const char* CCombatEvent::GetDesc(VLTCombatEvent kind) {
  return IsKind(kind) ? TextStrings.GetString(kTexts[kind].desc) : "";
}

uint32_t CCombatEvent::GetToken(VLTCombatEvent kind) {
  return kind >= 0 && kind <= CE_TACTICAL_WITHDRAWAL ? kTexts[kind].token : KW_BREAKTHROUGH;
}

VLTCombatEvent CCombatEvent::FindType(const CToken& token) {
  for (int k = 0; k < CE_NONE; ++k)
    if (kTexts[k].token == token.type) return static_cast<VLTCombatEvent>(k);
  return CE_NONE;
}

int CCombatEvent::ParseFields(CVXParser& parser) {
  for (;;) {
    // The end of the file ends the block as its "}" would.
    if (parser.ParseBlockStatement() != PARSE_STATEMENT) return 0;
    switch (parser.GetKey().type) {
      case KW_DATE:
        if (parser.GetValue().type != TOK_LBRACE)
          parser.ParseError("CombatEvent : Unexpected field");
        m_EndDate.ParseFields(parser);
        break;
      case KW_TYPE: m_Kind = FindType(parser.GetValue()); break;
      default: parser.ParseError("CombatEvent : Unexpected field");
    }
  }
}

CLScript* CCombatEvent::GetScript() const {
  auto* list = new CLSList;
  list->Append(
      new CLSymbol(KW_TYPE, new CLIdentifier(static_cast<CVXTokenType>(GetToken(m_Kind)))));
  list->Append(new CLSymbol(KW_DATE, m_EndDate.GetScript()));
  return list;
}

// ---- The roll, on the host at the start of a land phase ----

void CVXCombatant::GenerateCombatEvent() {
  if (m_pCombat == nullptr || m_pCombat->GetCombatEvent() != nullptr || m_pLeader == nullptr)
    return;
  const CVXCountry* country = GetLeaderCountry();
  if (country == nullptr) return;
  int p = m_pLeader->skill * m_pLeader->skill;
  bool hqSupply = false;
  if (CVXUnitList* units = GetUnits()) {
    const CVXCountry* supplier = nullptr;
    for (auto it = units->Head(); !it.IsNone(); it = it.Next())
      if (it.Get()->HasHQSupply()) {
        hqSupply = true;
        supplier = it.Get()->GetCountry();
      }
    // The frequency of the owner of the last unit with headquarters supply.
    if (hqSupply)
      p = static_cast<int>(static_cast<float>(p) *
                           (supplier ? supplier->m_CombatEventFrequency : 1.0f));
  }
  if (p <= vxrand() % 1000) return;
  VLTCombatEvent chosen = CE_NONE;
  for (int k = 0; k < CE_NONE && chosen == CE_NONE; ++k) {
    const auto kind = static_cast<VLTCombatEvent>(k);
    if (CCombatEvent::IsDefenderOnly(kind) == m_bAttacker) continue;
    float chance = 100.0f * country->m_CombatEventChance[k];
    if (hqSupply) chance *= 3.0f;
    if (vxrand() % 100 < static_cast<int>(chance)) chosen = kind;
  }
  if (chosen == CE_NONE) return;
  CDate end = CVXGame::GetCurrentDate();
  end.AddHours(8);
  m_pCombat->AssignCombatEvent(new CCombatEvent(chosen, end));
  // The other machines make their own copy, ending eight hours after their own date.
  auto* event = new CVXIntEvent(_CVXEVT_SET_COMBAT_EVENT_, m_pCombat->GetID());
  event->GetBlock()->value = chosen;
  PostExternalEvent(event);
}
