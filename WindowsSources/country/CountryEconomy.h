#pragma once
// The country's economy: the layout of its daily counters and the entry points through which the
// clock and the economy reach the steps of subsystems not built yet. Each owner fills its entries
// when it starts; an empty entry is reported as missing once (one line naming it) and the step it
// serves is left out, or the value it gives is taken from the table.
#include <cstdint>
#include <string>
#include <vector>

#include "core/NotBuilt.h"
#include "core/TextFormat.h"
#include "script/NewText.h"

class CVXCountry;
class CDivision;
class CVXUnit;
struct SDivisionUnitFacts;
struct SRegainCountryAnswers;
class CVXPreferences;

// The daily counter arrays of m_DailyAccounts, each indexed by resource 0-5.
enum EDailyAccount : int {
  ACC_PRODUCED = 0,  // produced at home
  ACC_CONVOY_IN,     // brought by convoys
  ACC_CONVOY_OUT,    // sent by convoys
  ACC_TRADE_OUT,     // given through trade, positive
  ACC_TRADE_IN,      // received through trade
  ACC_GIVEN_AWAY,    // given away through trade, read by the resource limit of IC
  ACC_CONVERTED,     // energy turned into oil: oil +, energy -
  ACC_FROM_PUPPETS,  // received from puppets
  ACC_TO_MASTER,     // handed to the master, negative
  ACC_IC_NEED,       // what the total IC needs of energy, metal and rare materials
};

// The supply and fuel accounts of m_UnitConsumption.
enum EUnitAccount : int {
  UACC_TERRITORY_SUPPLIES = 0,
  UACC_TERRITORY_FUEL,
  UACC_OWN_SUPPLIES,
  UACC_OWN_FUEL,
  UACC_ALLIED_SUPPLIES,
  UACC_ALLIED_FUEL,
};

// The IC breakdown entries of m_ICBreakdown.
enum EICEntry : int {
  IC_MINISTERS = 0,
  IC_DISSENT,
  IC_POLICY,
  IC_RESOURCES,
  IC_TECHNOLOGY,
  IC_DIFFICULTY,
  IC_PEACETIME,
};

// The TC load components of m_TCUse.
enum ETCLoad : int {
  TC_SUPPLY = 0,
  TC_OCCUPIED,
  TC_UNDEPLOYED,
  TC_PARTISANS,
  TC_BASES,
  TC_DEVELOPMENTS,
};

// The domestic policy's factors the economy reads.
enum EPolicyFactor : int {
  POLICY_PROD_TIME_AND_COST = 0,  // production time and cost factor
  POLICY_GEARING_BONUS,           // serial production gearing (0: none)
  POLICY_CG_TO_MONEY,             // consumer goods to money
  POLICY_TOTAL_IC,                // total IC factor
  POLICY_MANPOWER_GROWTH,         // manpower growth
  POLICY_DISSENT_SPEED,           // speed of dissent change
  POLICY_MANPOWER_EXPERIENCE,     // manpower expense: the experience of new divisions
  POLICY_FACTOR_COUNT,
};

// What one division draws and how it loads transport capacity.
struct SDivisionDraw {
  float supply = 0.0f;
  float fuel = 0.0f;
  int kind = 0;  // 0 land, 1 air, 2 naval
  bool offensive = false;
  bool deployed = false;
};

// The draws of a country's own divisions as the day's income walk read them, in the order of its
// units and their divisions. The day's transport load reads them again right after, with no unit
// moved and no division changed in between. complete: every own unit was read (the walk leaves
// out one off the map).
struct SOwnDivisionDraws {
  std::vector<SDivisionDraw> draws;
  bool complete = false;
};

// The cost of one item of a production kind.
struct SItemCost {
  float cost = 0.0f;  // IC per day
  float manpower = 0.0f;
  int time = 0;         // days
  float supply = 0.0f;  // what a division of the model draws while waiting
};

// What a division of the country draws each day: its current supplies and fuel, its kind, its
// offensive and whether it stands in a unit.
SDivisionDraw DivisionDraw(const CDivision& division);
// The same for one division of many in a walk: the facts of the division's unit the draws read
// are kept in facts (factsOf names their unit) and the countries' answers in answers, for the
// next division of the walk; a draw changes neither.
SDivisionDraw DivisionDraw(const CDivision& division, const CVXUnit*& factsOf,
                           SDivisionUnitFacts& facts, SRegainCountryAnswers& answers);

// One line of a player's text: the key's text as the format of the values, checked; a text that
// does not take the values is shown as it stands.
template <class... Args>
void AppendLine(std::string& out, const char* key, Args... args) {
  const char* format = TextStrings.GetString(key);
  if (format == nullptr) format = key;
  char line[512];
  FormatText(line, sizeof line, format, args...);
  if (!out.empty() && out.back() != '\n') out += '\n';
  out += line;
}
// The one text buffer of the balance and capacity texts; each text overwrites the last.
std::string& CountryTextBuffer();

// Rounds halves away from zero.
int RoundHalfAwayFromZero(float value);

// Days for a series of count items of single time t: every further item is cheaper by step per
// item already made, down to floor; without discount the series takes count × t.
int SerialProductionDays(float t, int count, float floor, float step, bool discount);
