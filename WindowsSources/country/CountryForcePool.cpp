// A country's forces as events change them: units deleted or marked for reinforcement,
// offensives, divisions handed to another country's pool, and models scrapped.
#include "core/Identity.h"
#include "country/Country.h"
#include "military/Division.h"
#include "military/Unit.h"
#include "session/EventClasses.h"
#include "session/Game.h"

namespace {

// The model number of a scripted float: its whole part, when a model number can hold it.
bool ModelOf(float value, short& model) {
  if (!(value > -32769.0f && value < 32768.0f)) return false;
  model = static_cast<short>(value);
  return true;
}

// One of the country's own units, by id; null for an id that names none of them.
CVXUnit* OwnUnit(CVXCountry& country, const DynamicID& id) {
  auto* unit = dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(id));
  return unit && country.GetUnits().Contains(unit) ? unit : nullptr;
}

}  // namespace

int CVXCountry::handleUnitDelete(CVXUnitEvent* event) {
  CVXUnit* unit = OwnUnit(*this, event->GetBlock()->unit);
  if (unit && !unit->isBeingKilled) DeleteUnit(event->GetBlock()->unit);
  return 0;
}

int CVXCountry::handlePrioritizeUnit(CVXUnitEvent* event) {
  if (CVXUnit* unit = OwnUnit(*this, event->GetBlock()->unit))
    unit->isPrioritized = !unit->isPrioritized;
  return 3;
}

int CVXCountry::handleStartOffensive(CVXUnitEvent* event) {
  CVXUnit* unit = OwnUnit(*this, event->GetBlock()->unit);
  if (unit == nullptr) return 3;
  CDate end = CVXGame::GetCurrentDate();
  end.AddDays(30);
  for (auto it = unit->Head(); !it.IsNone(); it = it.Next())
    if (CDivision* division = it.Get()) division->offensive = end;
  return 3;
}

int CVXCountry::handleTransferDivision(CVXTransferDivisionEvent* event) {
  const int to = static_cast<int>(event->GetBlock()->country);
  CVXCountry* receiver = to > 0 && to < COUNTRY_COUNT ? Get(to) : nullptr;
  auto* division =
      dynamic_cast<CDivision*>(CVXDynamicObject::GetObjectFromID(event->GetBlock()->division));
  if (receiver == nullptr || division == nullptr || !m_ForcePool.Contains(division)) return 3;
  m_ForcePool.Remove(division);
  division->SetCountry(receiver);
  receiver->m_ForcePool.AddTail(division);
  return 3;
}

// The scripted scrapping of a model: the number is the float's whole part. A type or kind out of
// range names no list and is dropped.
int CVXCountry::handleScrapDivisionModel(CVXIntFloatEvent* event) {
  const int type = event->GetBlock()->key;
  short model = 0;
  if (type < 0 || type >= DIVISION_TYPE_COUNT || !ModelOf(event->GetBlock()->value, model))
    return 3;
  m_ObsoleteDivisionModels[type].AddTail(model);
  return 3;
}

int CVXCountry::handleScrapBrigadeModel(CVXIntFloatEvent* event) {
  const int kind = event->GetBlock()->key;
  short model = 0;
  if (kind < 0 || kind >= BRIGADE_TYPE_COUNT || !ModelOf(event->GetBlock()->value, model)) return 3;
  m_ObsoleteBrigadeModels[kind].AddTail(model);
  return 3;
}
