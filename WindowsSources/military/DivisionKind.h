#pragma once
// A division's kind asked once, and its current supply and fuel use with the kind given: the
// hourly regain asks each of them several times of every division.
#include <cstdint>

class CDivision;
struct SDivisionUnitFacts;
struct SRegainCountryAnswers;

// The division's class, which never changes: a ship, an army division, an air wing, or none of
// the three.
enum class EDivisionKind : uint8_t { Naval, Land, Air, Other };

EDivisionKind KindOf(const CDivision& division);

// CDivision::GetCurrentSupplyConsumption(facts, answers) and GetCurrentFuelConsumption(facts)
// of a division of the kind.
float CurrentSupplyConsumption(const CDivision& division, EDivisionKind kind,
                               const SDivisionUnitFacts* facts, SRegainCountryAnswers& answers);
float CurrentFuelConsumption(const CDivision& division, EDivisionKind kind,
                             const SDivisionUnitFacts* facts);
