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

// The three classes are told by their type records, without the virtual questions.
inline EDivisionKind KindOf(const CDivision& division) {
  const std::type_info* type = &typeid(division);
  if (type == &typeid(CLandDivision)) return EDivisionKind::Land;
  if (type == &typeid(CNavalDivision)) return EDivisionKind::Naval;
  if (type == &typeid(CAirDivision)) return EDivisionKind::Air;
  return KindAsked(division);
}

// CDivision::GetCurrentSupplyConsumption(facts, answers) and GetCurrentFuelConsumption(facts)
// of a division of the kind.
float CurrentSupplyConsumption(const CDivision& division, EDivisionKind kind,
                               const SDivisionUnitFacts* facts, SRegainCountryAnswers& answers);
float CurrentFuelConsumption(const CDivision& division, EDivisionKind kind,
                             const SDivisionUnitFacts* facts);
