#pragma once
// A production line: a series of identical items a country builds one after another, each item
// after the first faster than the one before down to a floor (the gearing bonus). The country
// keeps its lines in one list whose order is the funding order.
#include <cstdint>

#include "core/Date.h"
#include "core/Identity.h"
#include "core/VXObj.h"
#include "script/Script.h"

class CVXCountry;

// The most items a series holds: a start request carries at most 255, and a merged building line
// stays below its building's greatest size.
constexpr int SERIES_MOST_ITEMS = 1000;

class CDevelopment : public CVXObj, public CVXDynamicObject, public CLScripter {
 public:
  explicit CDevelopment(const char* name = nullptr);
  ~CDevelopment() override = default;
  int Update(CVXEvent*) override { return 0; }
  int ParseFields(CVXParser&) override { return 0; }
  const char* GetName() const override { return CVXObj::GetName(); }
  // The common keys; each kind appends its own after them.
  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}
  virtual bool IsProvinceDev() const { return false; }
  virtual bool IsDivisionDev() const { return false; }
  virtual bool IsBrigadeDev() const { return false; }
  virtual bool IsConvoyDev() const { return false; }

  // Adds a day's work; true when a whole day of work was completed.
  bool AddProgress(float amount);
  bool IsFullyFinished() const { return m_Done == m_Size; }
  // The next item (number done + 1) is finished.
  bool IsPartFinished() const;
  bool CanDeployNext() const { return m_Done < m_Size && IsPartFinished(); }
  // Re-plans the end date of a series of more than one item from the work still to do.
  void CalculateCurrentEndDate();
  // The date on which the next item will be finished.
  CDate GetNextFinished() const;
  // The roll-over text of the line, in one buffer each call overwrites; the end date of a series
  // whose last item is next moves to that item's date.
  const char* GetFinishedInformation();
  // The share of a day's work item i (1 for the second item) takes.
  float GearingFactor(int item) const;
  // Days a series of count items of this line takes by the owner's time rule.
  virtual int SeriesDays(int) const { return m_DaysForFirst; }
  int FirstItemDays() const { return SeriesDays(1); }

  int32_t m_Location = 0;
  CDate m_EndDate{};
  int32_t m_Days = 1;
  int32_t m_DaysForFirst = 1;
  float m_Cost = 0.0f;
  CVXCountry* m_pOwner = nullptr;
  int32_t m_Size = 1;
  int32_t m_Done = 0;
  int32_t m_State = 0;
  bool m_bUnderfunded = false;
  bool m_bHalted = false;
  float m_Progress = 0.0f;
  float m_LastProgress = 1.0f;
  float m_TotalProgress = 0.0f;
  float m_Manpower = 0.0f;

 protected:
  // Reads the line's block to its closing brace; keys the kind does not know stop with the
  // message. Then fills what a scenario leaves to the rules and the id.
  int ReadBlock(CVXParser& parser, const char* unknown);
  // A key of the kind; false when the kind does not know it.
  virtual bool ReadKindKey(CVXParser&) { return false; }
  virtual void ResetKind() {}

 private:
  // The gearing rule without the industry exception, as the roll-over text shows it.
  float SeriesFactor(int item) const;
  // Days of full work before item number done + 1 is finished.
  float NextThreshold() const;
};

class CDivisionDevelopment : public CDevelopment {
 public:
  using CDevelopment::CDevelopment;
  int ParseFields(CVXParser& parser) override;
  CLScript* GetScript() const override;
  bool IsAir() const;
  bool IsArmy() const;
  bool IsNavy() const;
  bool IsDivisionDev() const override { return true; }

 protected:
  bool ReadKindKey(CVXParser& parser) override;
  void ResetKind() override { m_Type = m_Extra = 0; }
  int SeriesDays(int count) const override;

 public:
  int32_t m_Type = 0;
  int32_t m_Extra = 0;
  int32_t m_Model = 0;
  int32_t m_BrigadeModel = 0;
};

class CBrigadeDevelopment : public CDevelopment {
 public:
  using CDevelopment::CDevelopment;
  int ParseFields(CVXParser& parser) override;
  CLScript* GetScript() const override;
  bool IsAir() const { return false; }
  bool IsArmy() const;
  bool IsNavy() const;
  bool IsBrigadeDev() const override { return true; }

 protected:
  bool ReadKindKey(CVXParser& parser) override;
  void ResetKind() override { m_Type = 0; }
  int SeriesDays(int count) const override;

 public:
  int32_t m_Type = 0;
  int32_t m_Model = 0;
};

class CProvinceDevelopment : public CDevelopment {
 public:
  using CDevelopment::CDevelopment;
  // Leaves the list of projects under way of its province.
  ~CProvinceDevelopment() override;
  int ParseFields(CVXParser& parser) override;
  CLScript* GetScript() const override;
  bool IsProvinceDev() const override { return true; }
  // The production keyword of a building kind: 0 for any other word.
  static int FindType(const char* token);
  // Kind 1 and any kind outside 2-10 are written "ic".
  static const char* GetToken(int kind);
  // The display text; empty outside 1-10.
  static const char* GetName(int kind);

 protected:
  bool ReadKindKey(CVXParser& parser) override;
  void ResetKind() override { m_Type = 1; }
  int SeriesDays(int count) const override;

 public:
  int32_t m_Type = 1;
};

enum EConvoyDevType : int32_t { CONVOY_DEV_TRANSPORTS = 0, CONVOY_DEV_ESCORTS = 1 };

class CConvoyDevelopment : public CDevelopment {
 public:
  using CDevelopment::CDevelopment;
  int ParseFields(CVXParser& parser) override;
  CLScript* GetScript() const override;
  bool IsConvoyDev() const override { return true; }
  // "transports" 0, "escorts" 1, anything else 2.
  static int FindType(const char* token);
  static const char* GetToken(int kind);
  static const char* GetName(int kind);
  // Reads "db\convoy_costs.txt"; once at game creation.
  static void ReadCostsAndTimes();

 protected:
  bool ReadKindKey(CVXParser& parser) override;
  void ResetKind() override { m_Type = 0; }
  int SeriesDays(int count) const override;

 public:
  int32_t m_Type = CONVOY_DEV_TRANSPORTS;

  static float _BuildCosts[2];
  static int16_t _BuildTimes[2];
  static float _ManpowerCosts[2];
  static int16_t _BuildSizes[2];
};
