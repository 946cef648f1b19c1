// The country's standing modifiers and permissions, each changed by one small event handler.
// Kinds, missions, buildings and division types outside their tables change nothing.
#include <algorithm>
#include <cmath>

#include "country/Country.h"
#include "map/Province.h"
#include "session/Game.h"

namespace {

// A value from an event that is not a number changes nothing.
float Finite(float value) { return std::isfinite(value) ? value : 0.0f; }

// Adds delta and then keeps the result at floor or above; the floor itself does not move. As the
// cut is made on each change, order matters: from 1.0, -1.0 then +0.5 gives 0.51 with a floor of
// 0.01, while +0.5 then -1.0 gives 0.5.
void RaiseFloor(float& value, float delta, float floor) { value = std::max(floor, value + delta); }

// The wide index type lets signed and unsigned 32-bit keys through unchanged, so a huge unsigned
// key fails the upper test instead of wrapping.
bool InRange(long long index, int count) { return index >= 0 && index < count; }

}  // namespace

int CVXCountry::handleCombatEventChance(CVXFloatEvent* event) {
  // The table index is the distance from the first event type of the group, so those types must
  // stay consecutive and in the order of m_CombatEventChance.
  const int kind = static_cast<int>(event->GetType()) - _CVXEVT_COUNTERATTACK_CHANCE_;
  if (InRange(kind, COMBAT_EVENT_COUNT))
    m_CombatEventChance[kind] += Finite(event->GetBlock()->value) / 100.0f;
  return 3;
}

// Percentages are added, not compounded: two events of 10 take a modifier of 1.0 to 1.2, not 1.21.
// The first two cases have no floor, and the combat event frequency is added as given, without the
// division by 100.
int CVXCountry::handleModifier(CVXFloatEvent* event) {
  const float value = Finite(event->GetBlock()->value);
  switch (event->GetType()) {
    case _CVXEVT_HQ_SUPPLY_EFF_: m_HQSupplyEff += value / 100.0f; break;
    case _CVXEVT_HQ_COMBAT_EVENT_CHANCE_: m_CombatEventFrequency += value; break;
    case _CVXEVT_TC_MOD_: RaiseFloor(m_TCMod, value / 100.0f, 0.01f); break;
    case _CVXEVT_TC_OCCUPIED_MOD_: RaiseFloor(m_TCOccupiedMod, value / 100.0f, 0.01f); break;
    case _CVXEVT_ATTRITION_MOD_: RaiseFloor(m_AttritionMod, value / 100.0f, 0.01f); break;
    case _CVXEVT_SUPPLY_DIST_MOD_: RaiseFloor(m_SupplyDistMod, value / 100.0f, 0.01f); break;
    case _CVXEVT_REPAIR_MOD_: RaiseFloor(m_RepairMod, value / 100.0f, 0.01f); break;
    case _CVXEVT_RESEARCH_MOD_: RaiseFloor(m_ResearchMod, value / 100.0f, 0.01f); break;
    case _CVXEVT_RADAR_EFF_: RaiseFloor(m_RadarEff, value / 100.0f, 0.01f); break;
    case 408: RaiseFloor(m_PeacetimeICMod, value / 100.0f, 0.01f); break;
    default: break;
  }
  return 3;
}

int CVXCountry::handleChangeModifier(CVXChangeModifierEvent* event) {
  const auto* block = event->GetBlock();
  m_RevoltRisk += block->amount;
  const CDate expiry = CVXGame::GetCurrentDate() + block->duration;
  // One date serves the summed risk, and it only moves later. With an expiry on day 130, a change
  // on day 110 lasting 10 days still adds its amount but leaves day 130 in place.
  if (!(m_RevoltRiskDate >= expiry)) m_RevoltRiskDate = expiry;
  return 3;
}

int CVXCountry::handleDissent(CVXDissentEvent* event) {
  // Finite has to come before the clamp: a NaN would pass through std::clamp and stay in m_Dissent
  // for good.
  m_Dissent = std::clamp(m_Dissent + Finite(event->GetBlock()->change), 0.0f, 100.0f);
  return 3;
}

int CVXCountry::handleGainManpower(CVXIntEvent* event) {
  AddManPower(static_cast<float>(event->GetBlock()->value));
  return 3;
}

int CVXCountry::handleManpowerMod(CVXIntFloatEvent* event) {
  // Only the value is read; the event's key plays no part.
  RaiseFloor(m_RelativeManpower, Finite(event->GetBlock()->value) / 100.0f, 0.01f);
  return 3;
}

int CVXCountry::handleConvoyPool(CVXFloatEvent* event) {
  // Feeds the same pool as handleTransportPool, but can add fractions.
  m_Transports += Finite(event->GetBlock()->value);
  return 3;
}

int CVXCountry::handleTransportPool(CVXIntEvent* event) {
  m_Transports += static_cast<float>(event->GetBlock()->value);
  return 3;
}

int CVXCountry::handleEscortPool(CVXIntEvent* event) {
  m_Escorts += static_cast<float>(event->GetBlock()->value);
  return 3;
}

int CVXCountry::handleAllowConvoyEscorts(CVXGenericEvent*) {
  m_bAllowConvoyEscorts = true;
  return 3;
}

int CVXCountry::handleExtraTC(CVXIntEvent* event) {
  m_ExtraTC += event->GetBlock()->value;
  // The total is recalculated after the addition, so that it is worked out with the new m_ExtraTC
  // in place.
  CalculateTC();
  return 3;
}

int CVXCountry::handleSurpriseModifier(CVXChanceModifierEvent* event) {
  // Surprise is kept as a fraction, so an event value of 5 adds 0.05.
  const float value = Finite(event->GetBlock()->value) / 100.0f;
  switch (event->GetBlock()->which) {
    case 0: m_LandSurprise += value; break;
    case 1: m_NavalSurprise += value; break;
    case 2: m_AirSurprise += value; break;
    default: break;
  }
  return 3;
}

int CVXCountry::handleArmyDetectionModifier(CVXChanceModifierEvent* event) {
  const float value = Finite(event->GetBlock()->value);
  // Selector 3 is our own value and 4 the enemy's, as in handleIntelligenceModifier. Both handlers
  // add the value as given, not as a percentage.
  if (event->GetBlock()->which == 3) m_ArmyDetection += value;
  if (event->GetBlock()->which == 4) m_EnemyArmyDetection += value;
  return 3;
}

int CVXCountry::handleIntelligenceModifier(CVXChanceModifierEvent* event) {
  const float value = Finite(event->GetBlock()->value);
  if (event->GetBlock()->which == 3) m_Intelligence += value;
  if (event->GetBlock()->which == 4) m_EnemyIntelligence += value;
  return 3;
}

int CVXCountry::handleAAModifier(CVXAAModifierEvent* event) {
  m_AAEfficiency += Finite(event->GetBlock()->percent) / 100.0f;
  return 3;
}

int CVXCountry::handleMinisubBonus(CVXMinisubBonusEvent* event) {
  // The value replaces the old bonus and loses its fraction. The clamp comes before the cast
  // because converting a float outside the integer's range is undefined.
  m_MinisubBonus = static_cast<int32_t>(std::clamp(Finite(event->GetBlock()->value), -1e6f, 1e6f));
  return 3;
}

int CVXCountry::handleCarrierLevel(CVXCarrierLevelEvent* event) {
  // The level is replaced, not added to.
  m_CarrierLevel = static_cast<int32_t>(event->GetBlock()->level);
  return 3;
}

int CVXCountry::handleIndustrialMultiplier(CVXIndustrialModifierEvent* event) {
  const float value = Finite(event->GetBlock()->value);
  // These two rates are assigned, so the last event wins, whereas handleIndustrialModifier adds
  // up. Both take the same event class and tell their cases apart by selector: 5 and 6 here, 7 and
  // 8 there.
  if (event->GetBlock()->which == 5) m_EnergyToOil = value;
  if (event->GetBlock()->which == 6) m_OilToRareMaterials = value;
  return 3;
}

int CVXCountry::handleIndustrialModifier(CVXIndustrialModifierEvent* event) {
  const float value = Finite(event->GetBlock()->value);
  // Selector 7 brings a percentage and selector 8 a plain amount, hence the factor on the first
  // only.
  if (event->GetBlock()->which == 7) m_IndustrialModifier += 0.01f * value;
  if (event->GetBlock()->which == 8) m_SupplyModifier += value;
  return 3;
}

int CVXCountry::handleEfficiencyModifier(CVXEfficiencyModifierEvent* event) {
  // The four efficiencies take the value as given, with no division by 100 and no limits.
  const float value = Finite(event->GetBlock()->value);
  switch (event->GetBlock()->which) {
    case 0: m_LandFortEff += value; break;
    case 1: m_CoastFortEff += value; break;
    case 2: m_ConvoyDefEff += value; break;
    case 3: m_GroundDefEff += value; break;
    default: break;
  }
  return 3;
}

int CVXCountry::handleUnitModifier(CVXUnitModifierEvent* event) {
  const auto* block = event->GetBlock();
  // Both indexes are checked separately: a bad index2 alone could still land inside the flat
  // table, in another division type's row.
  if (!InRange(block->index1, DIVISION_TYPE_COUNT) || !InRange(block->index2, UNIT_MODIFIER_COUNT))
    return 3;
  // One row of UNIT_MODIFIER_COUNT entries per division type.
  int16_t& stored = m_UnitModifiers[block->index1 * UNIT_MODIFIER_COUNT + block->index2];
  // The sum is limited to the 16-bit range before the cast, so a large change stops at the limit
  // instead of overflowing.
  const float sum =
      std::clamp(static_cast<float>(stored) + Finite(block->change), -32768.0f, 32767.0f);
  // The fraction is lost on every event and is not carried over: 3 plus 0.5 stays 3 however often
  // it comes, while 3 minus 0.5 becomes 2.
  stored = static_cast<int16_t>(std::trunc(sum));
  return 3;
}

int CVXCountry::handleTaskEfficiency(CVXIntFloatEvent* event) {
  const auto* block = event->GetBlock();
  if (InRange(block->key, MISSION_TYPE_COUNT))
    m_MissionEfficiency[block->key] =
        std::clamp(m_MissionEfficiency[block->key] + Finite(block->value), 0.05f, 10.0f);
  return 3;
}

int CVXCountry::handleMaxPositioning(CVXIntFloatEvent* event) {
  const auto* block = event->GetBlock();
  // Positioning is a plain running sum without limits, unlike the mission efficiency above.
  if (InRange(block->key, MISSION_TYPE_COUNT)) m_MaxPositioning[block->key] += Finite(block->value);
  return 3;
}

int CVXCountry::handleMinPositioning(CVXIntFloatEvent* event) {
  const auto* block = event->GetBlock();
  if (InRange(block->key, MISSION_TYPE_COUNT)) m_MinPositioning[block->key] += Finite(block->value);
  return 3;
}

int CVXCountry::handleBuildingProdMod(CVXIntFloatEvent* event) {
  const auto* block = event->GetBlock();
  if (InRange(block->key, PROVINCE_PROJECT_COUNT))
    RaiseFloor(m_BuildingProdMods[block->key], -Finite(block->value) / 100.0f, 0.1f);
  return 3;
}

int CVXCountry::handleConvoyProdMod(CVXIntFloatEvent* event) {
  const auto* block = event->GetBlock();
  if (InRange(block->key, CONVOY_DEV_TYPE_COUNT))
    RaiseFloor(m_ConvoyProdMods[block->key], -Finite(block->value) / 100.0f, 0.1f);
  return 3;
}

int CVXCountry::handleEnableTask(CVXIntEvent* event) {
  const int mission = event->GetBlock()->value;
  // The permission is only ever switched on here; repeating the event changes nothing.
  if (InRange(mission, MISSION_TYPE_COUNT)) m_EnabledTasks[mission] = true;
  return 3;
}

int CVXCountry::handleAllowBuilding(CVXIntEvent* event) {
  const int kind = event->GetBlock()->value;
  if (InRange(kind, PROVINCE_PROJECT_COUNT)) m_AllowedBuildings[kind] = true;
  return 3;
}

int CVXCountry::handleAllowDigIn(CVXGenericEvent*) {
  m_bAllowDigIn = true;
  return 3;
}

int CVXCountry::handleNuclearCarrier(CVXSetDivisionCarrierEvent*) {
  m_bNuclearCarrier = true;
  return 3;
}

int CVXCountry::handleMissileCarrier(CVXSetDivisionCarrierEvent*) {
  m_bMissileCarrier = true;
  return 3;
}

int CVXCountry::handleAbombAllowedSize(CVXGenericEvent*) {
  // GetNextNuke gives an empty date until this is set, whatever the reactor level.
  m_bABombProduction = true;
  return 3;
}

int CVXCountry::handleDoubleNukeProd(CVXDoubleNukeProdEvent*) {
  // A flag, not a factor: a second event does not halve the days in GetNextNuke again.
  m_bDoubleNukeProd = true;
  return 3;
}

int CVXCountry::handleMaxReactorSize(CVXIntEvent* event) {
  // The last event wins, even when its size is smaller than the present one.
  m_MaxReactorSize = event->GetBlock()->value;
  return 3;
}

int CVXCountry::handleAllowGasAttack(CVXGenericEvent*) {
  m_bGasAttack = true;
  return 3;
}

int CVXCountry::handleAllowGasProtection(CVXGenericEvent*) {
  m_bGasProtection = true;
  return 3;
}

int CVXCountry::handleAddProvResource(CVXAddProvResourceEvent* event) {
  const auto* block = event->GetBlock();
  CProvince* province = CProvince::GetProvince(block->province);
  // An unknown province is ignored, and so is a resource kind outside the four below.
  if (province == nullptr) return 3;
  const float amount = static_cast<float>(block->amount);
  switch (block->kind) {
    case RESOURCE_OIL: province->ChangeOil(amount); break;
    case RESOURCE_ENERGY: province->ChangeEnergy(amount); break;
    case RESOURCE_METAL: province->ChangeMetal(amount); break;
    case RESOURCE_RARE_MATERIALS: province->ChangeRareMaterials(amount); break;
    default: break;
  }
  return 3;
}

// Takes the new state directly instead of an event, and can switch the mode off as well as on.
int CVXCountry::handleGodMode(bool on) {
  m_bGodMode = on;
  return 0;
}

int CVXCountry::handleDetectUnits(CVXDetectUnitsEvent*) { return 3; }

int CVXCountry::handleCheckEcoData(CVXIntEvent*) { return 3; }

int CVXCountry::handleExecuteEvent(CVXGameEventEvent*) { return 0; }
