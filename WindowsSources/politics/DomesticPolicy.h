#pragma once
// A country's domestic policy: seven sliders 0-9, the ideology matrix that turns the democratic
// and political-left sliders into the government type, and the modifiers the sliders yield.
#include <cstdint>
#include <string>

#include "core/Date.h"
#include "script/Script.h"

class CVXCountry;
class CVXParser;

enum VXPolicy : int32_t {
  POLICY_DEMOCRATIC = 0,
  POLICY_POLITICAL_LEFT,
  POLICY_FREEDOM,
  POLICY_FREE_MARKET,
  POLICY_PROFESSIONAL_ARMY,
  POLICY_DEFENSE_LOBBY,
  POLICY_INTERVENTIONISM,
  POLICY_NONE,
};
constexpr int POLICY_SLIDER_COUNT = 7;

// A script object that may be changed once per period.
class CBoostable : public CLScripter {
 public:
  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}
  virtual bool CanBoost() const;
  // The next change is allowed one game year from now.
  void SetBoostedNow();
  const CDate& GetBoostDate() const { return m_BoostDate; }
  void SetBoostDate(const CDate& date) { m_BoostDate = date; }

 protected:
  CDate m_BoostDate{};
};

class CVXDomesticPolicy : public CBoostable {
 public:
  explicit CVXDomesticPolicy(CVXCountry* country);

  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}
  bool CanBoost() const override;
  virtual int ParseFields(CVXParser& parser);

  int GetSlider(int slider) const;
  // Stores the value clamped to 0-9; a slider outside 0-6 changes nothing.
  void SetSlider(int slider, int value);

  static int GetIdeology(int row, int column) { return _IdeologyMatrix[row][column]; }
  int GetCurrentIdeology() const;
  static const char* GetLeftName(int slider);
  static const char* GetRightName(int slider);
  const char* GetFullName(int slider) const;
  static const char* GetPolicyDescription(int slider);
  static int GetPolicyFromTag(const char* token);
  // Reads "db\ideology_matrix.csv"; false when the file is missing (the matrix stays as it was).
  static bool Read();
  // Reads an ideology matrix table already opened.
  static void Read(class CExcelParse& table);

  // ---- The modifiers of the sliders ----
  float GetOrgMod() const;
  float GetGearingBonusMod() const;
  float GetCGDemandMod() const;
  float GetDissentSpeedMod() const;
  float GetUpgradeCostMod() const;
  float GetTechTeamSalariesMod() const;
  float GetPartisanRiskMod() const;
  float GetDoWDissentCost() const;
  float GetTotalICMod() const;
  float GetCGToMoneyMod() const;
  float GetProdTimeAndCostMod() const;
  float GetNationalDissentMod() const;
  float GetOccupiedDissentMod() const;
  float GetCounterIntMod() const;
  float GetManpowerExpMod() const;
  float GetManpowerGrowthMod() const;
  float GetDiplomacyCostMod() const;
  float GetRelNormalizationMod() const;
  float GetResourceProdMod() const { return 1.0f; }
  float GetBelligerenceNeeded(int offset) const;

  // The politics window's text of the slider set to its value plus the offset.
  const char* GetPolicyEffectsDesc(int slider, int offset) const;

  CVXCountry* GetCountry() const { return m_pCountry; }

  static int32_t _IdeologyMatrix[10][10];

 private:
  CVXCountry* m_pCountry;
  int32_t m_Sliders[POLICY_SLIDER_COUNT];
  mutable std::string m_FullName;
  mutable std::string m_Effects;

 public:
  // Moves whenever a policy's government type may have changed: a slider set to another value
  // or read, a policy made, the ideology matrix read. What is kept of every country's type
  // holds while it stays.
  static inline uint64_t _IdeologyChanges = 0;
};

// The offset s - 5 and the step, which skips zero: -5..-1 for 0..4, +1..+5 for 5..9.
inline int PolicyOffset(int s) { return s - 5; }
inline int PolicyStep(int s) { return s <= 4 ? s - 5 : s - 4; }
