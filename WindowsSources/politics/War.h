#pragma once
// A war between an attacking and a defending alliance: its dates, its sides, each side's table of
// battle scores per pair of countries, and the war score (-100..100) that peace talks rest on.
#include <cstdint>
#include <string>

#include "core/Date.h"
#include "core/Identity.h"
#include "core/List.h"
#include "core/VXObj.h"
#include "script/Script.h"
#include "session/Global.h"

class CVXAlliance;
class CVXParser;

// Battle score entries stay within 0..95.
constexpr int WAR_SCORE_ENTRY_MAX = 95;

// What one country of a side has earned against each country of the other side.
class CVXWarScore : public CLScripter {
 public:
  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}
  // The row's block, its "{" read: "tag = n" statements.
  int ParseFields(CVXParser& parser);
  int GetOurTotal() const;

  uint8_t m_Values[COUNTRY_COUNT] = {};
};

// A side's table: one row per country id, and the side's alliance (not owned).
class CVXWarScoreDB : public CLScripter {
 public:
  // One statement per participant of the side: its tag and its row.
  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}
  int ParseFields(CVXParser& parser);
  // Row `from` copied into row `to`, and in every row entry `to` set to entry `from` (at most
  // 95): a country taking over another's tag keeps its scores.
  void SetFrom(int to, int from);
  // Entry [row][column]; 0 outside the table.
  int Get(int row, int column) const;
  int RowSum(int row) const;
  int ColumnSum(int column) const;
  int TableSum() const;

  CVXWarScore m_Rows[COUNTRY_COUNT];
  CVXAlliance* m_pAlliance = nullptr;
};

// The parts of a war score, kept by the last computation asked to store them.
struct SWarScoreParts {
  float ourOccupied = 0;    // O_us: peace cost of their provinces we control
  float theirTotal = 1;     // max(1, T_them)
  float theirOccupied = 0;  // O_them
  float ourTotal = 1;       // max(1, T_us)
  int32_t ourCount = 0;     // n_us
  int32_t theirCount = 1;   // max(1, N_them)
  int32_t theirHeld = 0;    // n_them
  int32_t ourCountAll = 1;  // max(1, N_us)
  int32_t theirCapitals = 0;
  int32_t ourCapitals = 0;
};

class CVXWar : public CVXObj, public CVXDynamicObject, public CLScripter {
 public:
  CVXWar() = default;
  ~CVXWar() override;
  CVXWar(const CVXWar&) = delete;
  CVXWar& operator=(const CVXWar&) = delete;

  using CVXObj::Update;
  int ParseFields(CVXParser& parser) override;
  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}

  // A new war as the set-up event makes it: the ids given, the declaring country attacking, the
  // target defending, both dates the date given, every score 0.
  void Setup(const DynamicID& war, const DynamicID& attackers, const DynamicID& defenders,
             int declarer, int target, const CDate& today);
  // A country joins a side and the involved countries.
  void Join(int country, bool attacking);
  // A country leaves its side (a new leader when it led) and the involved countries.
  void Leave(int country);
  bool IsAttacker(int country) const;
  bool IsDefender(int country) const;

  // The row of the country in its side's table.
  CVXWarScore& GetMyScore(int country);
  int GetBattleScoreAttacker(int attacker, int defender) const;
  int GetBattleScoreDefender(int attacker, int defender) const;
  std::string GetBattleScoreAttackerDescription(int attacker, int defender, int sign) const;
  std::string GetBattleScoreDefenderDescription(int attacker, int defender, int sign) const;
  // The war score seen by us's side: our country 0 means our whole side, their country 0 theirs.
  int GetWarScore(int us, int ourCountry, int theirCountry, bool store);
  std::string GetWarScoreDescription(int us, int ourCountry, int theirCountry);

  CDate m_StartDate{};
  CDate m_LastActionDate{};
  CVXAlliance* m_pAttackers = nullptr;
  CVXAlliance* m_pDefenders = nullptr;
  CList<int> m_Involved;
  CVXWarScoreDB m_AttackerScores;
  CVXWarScoreDB m_DefenderScores;
  SWarScoreParts m_LastParts;

 private:
  int SideCount(const CVXAlliance* side) const;
  std::string Describe(const CVXWarScoreDB& table, const CVXAlliance* otherSide, int own, int other,
                       int sign, bool signed_) const;
  void TakeSide(CVXAlliance*& side, CVXWarScoreDB& table, CVXAlliance* alliance);
};

// A "war" block of the "globaldata" block: a new war read from it.
CVXObj* ReadWar(CVXParser& parser);
