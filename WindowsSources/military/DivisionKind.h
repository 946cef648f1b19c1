#pragma once
// A division's kind asked once, and its current supply and fuel use with the kind given: the
// hourly regain asks each of them several times of every division.
#include <cstdint>
#include <typeinfo>

#include "military/Division.h"

struct SDivisionUnitFacts;
struct SRegainCountryAnswers;

// The division's class, which never changes: a ship, an army division, an air wing, or none of
// the three.
enum class EDivisionKind : uint8_t { Naval, Land, Air, Other };

// The kind by the division's own questions, for a class derived from one of the three.
EDivisionKind KindAsked(const CDivision& division);

// The three classes are told by their type records, without the virtual questions. The answer
// is kept in the division: the hour then reads no type word.
inline EDivisionKind KindOf(const CDivision& division) {
  if (division.m_KnownKind != CDivision::kKindNotAsked)
    return static_cast<EDivisionKind>(division.m_KnownKind);
  const std::type_info* type = &typeid(division);
  EDivisionKind kind;
  if (type == &typeid(CLandDivision))
    kind = EDivisionKind::Land;
  else if (type == &typeid(CNavalDivision))
    kind = EDivisionKind::Naval;
  else if (type == &typeid(CAirDivision))
    kind = EDivisionKind::Air;
  else
    return KindAsked(division);
  division.m_KnownKind = static_cast<uint8_t>(kind);
  return kind;
}

// The division's own answer to IsNaval, IsLand or IsAir. The three classes each answer one of
// them alone, so their kept kind gives it without the virtual question (which reads the
// division's first line); any other class is asked.
inline bool AnswersKind(const CDivision& division, EDivisionKind asked) {
  if (division.m_KnownKind == CDivision::kKindNotAsked) KindOf(division);
  if (division.m_KnownKind != CDivision::kKindNotAsked)
    return division.m_KnownKind == static_cast<uint8_t>(asked);
  switch (asked) {
    case EDivisionKind::Naval: return division.IsNaval();
    case EDivisionKind::Land: return division.IsLand();
    case EDivisionKind::Air: return division.IsAir();
    default: return false;
  }
}

// CDivision::GetCurrentSupplyConsumption(facts, answers) and GetCurrentFuelConsumption(facts)
// of a division of the kind.
float CurrentSupplyConsumption(const CDivision& division, EDivisionKind kind,
                               const SDivisionUnitFacts* facts, SRegainCountryAnswers& answers);
float CurrentFuelConsumption(const CDivision& division, EDivisionKind kind,
                             const SDivisionUnitFacts* facts);
