#pragma once
// The technologies, read once per game from the nine files of "db\tech": groups, technologies and
// their research components, and the labels and event markers of the technology screen.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Identity.h"
#include "core/List.h"
#include "core/Point.h"
#include "core/VXObj.h"
#include "script/Script.h"

class CVXCountry;
class CVXParser;
class CVXCommandList;

enum TechnologyGroupNumber : int32_t { TECH_GROUP_COUNT = 9 };
constexpr int TECH_COMPONENT_COUNT = 5;
constexpr int DEFAULT_RESEARCH_TYPE = 5;  // general_equipment

// The status of a technology for a country.
enum ETechStatus : int {
  TECHSTATUS_AVAILABLE = 0,
  TECHSTATUS_RESEARCHED = 1,
  TECHSTATUS_DEACTIVATED = 2,
  TECHSTATUS_MISSING_PREREQUISITES = 5,
  TECHSTATUS_UNDER_RESEARCH = 6,
};

class CTechLabel {
 public:
  virtual ~CTechLabel() = default;
  virtual int ParseFields(CVXParser& parser);
  std::string m_Tag;
  CPoint m_Position{};
};

class CTechEvent {
 public:
  virtual ~CTechEvent() = default;
  virtual int ParseFields(CVXParser& parser);
  int32_t m_ID = 0;
  int32_t m_Technology = 0;
  CPoint m_Position{};
};

// A country's researched and switched-off technologies by id, read once where many
// technologies' status is asked in a row: the lists themselves are walked per question.
class CTechStatusIndex {
 public:
  explicit CTechStatusIndex(const CVXCountry& country);
  bool Known(const CVXID& id) const { return m_Known.Has(id); }
  bool Deactivated(const CVXID& id) const { return m_Deactivated.Has(id); }

 private:
  // The ids of one list: a technology's by its number as a bit, any other sorted.
  struct SIdSet {
    explicit SIdSet(const CList<CVXID>& ids);
    bool Has(const CVXID& id) const;
    std::vector<uint64_t> bits;
    std::vector<uint64_t> others;
  };
  SIdSet m_Known;
  SIdSet m_Deactivated;
};

class CTechnologyComponent : public CVXObj, public CIdentity, public CLScripter {
 public:
  CTechnologyComponent() = default;
  int Update(CVXEvent* event) override { return CVXObj::Update(event); }
  int ParseFields(CVXParser& parser) override;
  CLScript* GetScript() const override { return GetID().GetScript(); }
  void SetScript(CLScript*) override {}

  // Progress points the component needs: 200 with double time, else 100.
  int GetTarget() const { return m_bDoubleTime ? 200 : 100; }

  int32_t m_ResearchType = DEFAULT_RESEARCH_TYPE;
  int32_t m_Difficulty = 1;
  bool m_bDoubleTime = false;
  CVXID m_Technology = NOID;
};

class CTechnologyApp : public CVXObj, public CIdentity, public CLScripter {
 public:
  explicit CTechnologyApp(int group);
  ~CTechnologyApp() override;
  int Update(CVXEvent* event) override { return CVXObj::Update(event); }
  int ParseFields(CVXParser& parser) override;
  CLScript* GetScript() const override { return GetID().GetScript(); }
  void SetScript(CLScript*) override {}

  int GetStatus(const CVXCountry& country) const;
  // The same, with the country's lists read through an index made since they last changed.
  int GetStatus(const CVXCountry& country, const CTechStatusIndex& index) const;
  // Component n, n kept within 0-4; null where the technology has fewer.
  CTechnologyComponent* GetComponent(int n) const;
  int GetComponentCount() const { return m_ComponentCount; }
  const CList<CVXID>& GetRequiredBy();
  const char* GetEffect() const;
  bool IsDeactivator() const;
  // Runs the effects for the country on the host, for every machine.
  void ExecuteEffects(CVXCountry& country) const;
  // Applies the effects to the country on this machine alone (a scenario's technologies).
  void ExecuteEffectsLocally(CVXCountry& country) const;
  // The numbers of the required (false) or alternative (true) technologies.
  const CList<uint32_t>& GetNumbers(bool alternatives);

  CList<CPoint> m_Positions;
  int32_t m_Year = 0;
  CList<CVXID> m_Required;
  CList<CVXID> m_Alternatives;
  CVXCommandList* m_pEffects = nullptr;
  int32_t m_Group;
  std::string m_Description;
  std::string m_ShortName;

 private:
  void SetModelYears();
  template <class Known, class Deactivated>
  int StatusWith(const CVXCountry& country, Known known, Deactivated deactivated) const;

  CList<CVXID> m_RequiredBy;
  CList<uint32_t> m_Numbers[2];
  bool m_bNumbersBuilt = false;
  bool m_bRequiredByBuilt = false;
  CTechnologyComponent* m_Components[TECH_COMPONENT_COUNT] = {};
  int32_t m_ComponentCount = 0;
  mutable std::string m_EffectText;
};

class CTechnology : public CVXObj, public CIdentity, public CLScripter {
 public:
  explicit CTechnology(int category) : m_Category(category) {}
  ~CTechnology() override;
  int Update(CVXEvent* event) override { return CVXObj::Update(event); }
  int ParseFields(CVXParser& parser) override;
  CLScript* GetScript() const override { return GetID().GetScript(); }
  void SetScript(CLScript*) override {}

  // Reads the nine files; every group is made afresh.
  static void Init();
  // Removes every technology from the nine groups and deletes it.
  static void Shutdown();
  // Reads one file into group i (used by Init, and by tests on files of their own).
  static void ReadFile(int group, const char* file);
  static CTechnology* GetGroup(int group);
  static CTechnologyApp* FindApp(const CVXID& id);
  // Counts every technology made, given its id or deleted, and every group's list emptied.
  static uint64_t GetChanges();
  static CTechnologyApp* FindApp(uint32_t number) { return FindApp(CVXID(17, number)); }

  // A new list (the caller's) of the group's technologies that the country may start now.
  CList<CTechnologyApp*>* GetAvailableApps(const CVXCountry& country) const;
  CList<CTechnologyApp*>* GetAvailableApps(const CVXCountry& country,
                                           const CTechStatusIndex& index) const;

  static const char* const _FileNames[TECH_GROUP_COUNT];
  static CTechnology* _TechGroups[TECH_GROUP_COUNT];

  CList<CTechLabel*> m_Labels;
  CList<CTechEvent*> m_Events;
  int32_t m_Category;
  std::string m_Description;
  CList<CTechnologyApp*> m_Technologies;

 private:
  void DeleteTechnologies();
};

// The display text of a key, or the key itself when the text database has none.
const char* TechText(const char* key);
