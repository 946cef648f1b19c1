// A country's relations: the records and their simple questions.
#include "politics/Diplomacy.h"

void CVXDipRelation::SetValue(float value) {
  if (value > 200.0f) value = 200.0f;
  if (value < -200.0f) value = -200.0f;
  m_Value = value;
}

void CVXDiplomacy::Init() {
  m_Master = 0;
  for (int i = 0; i < COUNTRY_COUNT; ++i) m_Relations[i].Init(i);
}

CVXDipRelation* CVXDiplomacy::GetRelation(int country) {
  return country >= 0 && country < COUNTRY_COUNT ? &m_Relations[country] : nullptr;
}

const CVXDipRelation* CVXDiplomacy::GetRelation(int country) const {
  return country >= 0 && country < COUNTRY_COUNT ? &m_Relations[country] : nullptr;
}

bool CVXDiplomacy::AreWeAllied(int country) const {
  const CVXDipRelation* relation = GetRelation(country);
  return relation != nullptr && relation->m_bAllied;
}

bool CVXDiplomacy::HaveNonAggressionPact(int country) const {
  const CVXDipRelation* relation = GetRelation(country);
  return relation != nullptr && relation->m_bNonAggression;
}

bool CVXDiplomacy::HasAccessWith(int country) const {
  const CVXDipRelation* relation = GetRelation(country);
  return relation != nullptr && relation->m_bAccess;
}

int CVXDiplomacy::Update(CVXEvent*) { return 0; }
