#pragma once
// Leaders of armies, fleets and air units: rank, skill and experience, traits, the command limit,
// the information text, and the leader table that scenarios and saved games carry.
#include <cstdint>

#include "core/Identity.h"
#include "core/List.h"
#include "core/VXObj.h"
#include "script/Script.h"

class CVXUnit;
class CVXCountry;
class CVXParser;
struct CToken;

enum CVXLeaderType : int32_t { LEADER_GENERAL = 0, LEADER_ADMIRAL = 1, LEADER_AIR = 2 };

enum VLTLeaderTrait : int32_t {
  TRAIT_LOGISTICS_WIZARD,
  TRAIT_DEFENSIVE_DOCTRINE,
  TRAIT_OFFENSIVE_DOCTRINE,
  TRAIT_WINTER_SPECIALIST,
  TRAIT_TRICKSTER,
  TRAIT_ENGINEER,
  TRAIT_FORTRESS_BUSTER,
  TRAIT_PANZER_LEADER,
  TRAIT_COMMANDO,
  TRAIT_OLD_GUARD,
  TRAIT_SEAWOLF,
  TRAIT_BLOCKADE_RUNNER,
  TRAIT_SUPERIOR_TACTICIAN,
  TRAIT_SPOTTER,
  TRAIT_TANK_BUSTER,
  TRAIT_CARPET_BOMBER,
  TRAIT_NIGHT_FLYER,
  TRAIT_FLEET_DESTROYER,
  TRAIT_COUNT
};

class CVXLeader : public CVXObj, public CLScripter, public CIdentity {
 public:
  static const int32_t ExpTable[12];
  // The rank of random leaders and placeholders: below every real rank.
  static constexpr int32_t RANDOM_RANK = 25;
  // A leader made without a file row reaches no higher skill than he starts with.
  static constexpr int32_t DEFAULT_MAX_SKILL = 0;

  CVXLeader();
  ~CVXLeader() override;
  CVXLeader(const CVXLeader&) = delete;
  CVXLeader& operator=(const CVXLeader&) = delete;

  int Update(CVXEvent* event) override { return CIdentity::Update(event); }
  int ParseFields(CVXParser& parser) override;
  const char* GetName() const override { return CVXObj::GetName(); }
  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}

  static VLTLeaderTrait FindTrait(const CToken& token);
  static uint32_t FindToken(VLTLeaderTrait trait);
  static const char* GetTraitName(VLTLeaderTrait trait);
  static const char* GetRankName(CVXLeaderType type, int rank);
  static CVXLeader* GetLeader(const CVXID& id);
  static int GetLiveCount() { return _LiveCount; }

  void SetSkill(int value);
  void AddExperience(float amount);
  void Promote(bool keepSkill);
  bool CanPromote() const { return skill > 0; }
  float GetExperienceProgress();
  int GetCommandMax() const;
  bool CanCommand(const CVXUnit* unit) const;
  const char* GetTypeName() const;
  const char* GetRankName() const { return GetRankName(type, rank); }
  void SetToYearRank();
  bool IsActive() const;
  void SetType(int value);
  CVXLeaderType GetType() const { return type; }
  void SetUnit(CVXUnit* value) { m_pUnit = value; }
  CVXUnit* GetUnit() const { return m_pUnit; }
  void SetCountry(CVXCountry* value);
  CVXCountry* GetCountry() const { return m_pCountry; }
  void SetPictureName(const char* name);
  const char* GetPictureName() const { return picture; }
  void Randomize(int country);
  const char* GetInfo();
  void Kill();
  bool HasTrait(VLTLeaderTrait trait) const { return (traits >> trait) & 1u; }

  int32_t country = 0;
  uint32_t traits = 0;
  int32_t rank = 3;
  CVXLeaderType type = LEADER_GENERAL;
  uint16_t location = 0;
  bool dormant = false;
  char* picture = nullptr;
  int32_t skill = 0;
  float experience = 0.0f;
  int32_t loyalty = 100;
  int32_t max_skill = DEFAULT_MAX_SKILL;
  int32_t rank_year[4] = {1990, 1990, 1990, 1930};
  int32_t startyear = 1930;
  int32_t endyear = 1973;

 private:
  // The experience raised to the table value of the skill.
  void RaiseExperienceToSkill();

  CVXUnit* m_pUnit = nullptr;
  CVXCountry* m_pCountry = nullptr;
  static int _LiveCount;
};

// The leaders of a scenario or saved game; owns them.
class CVXLeaderTable : public CList<CVXLeader*>, public CLScripter {
 public:
  CVXLeaderTable() = default;
  ~CVXLeaderTable() override;
  virtual int ParseFields(CVXParser& parser);
  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}
};

// One row of a leader file, as the world's databases read it.
struct SLeaderRow {
  int32_t id = 0;
  int32_t country = 0;
  int32_t rankYears[4] = {};  // ranks 3, 2, 1, 0 in file order
  int32_t maxSkill = 0;
  int32_t traits = 0;
  int32_t skill = 0;
  int32_t experience = 0;
  int32_t loyalty = 0;
  int32_t type = 0;
  int32_t startYear = 0;
  int32_t endYear = 0;
  bool dormant = false;
  const char* name = "";
  const char* picture = "";  // "gfx\interface\pics\%s.bmp" already formed
};

// A historical leader from a row of a leader file; null when a leader with its id exists.
CVXLeader* MakeLeaderFromRow(const SLeaderRow& row);
// Hands a leader of the world's pool to his country's list, unless he has a country object or a
// unit already (a leader a saved game gave to a country or a unit stays where it put him); true
// when he was handed out now.
bool GiveOutLeader(CVXLeader* leader);
