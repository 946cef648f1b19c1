#pragma once
// A division, ship or air wing of a unit, or a free brigade in a country's pool: its model values
// with its country's upgrades and its brigade, its state, its costs and its hourly organisation.
#include <cstdint>

#include "core/Date.h"
#include "core/Identity.h"
#include "core/List.h"
#include "core/VXID.h"
#include "core/VXObj.h"
#include "country/CountrySupplyDraws.h"
#include "country/CountryTypes.h"
#include "military/DivisionValues.h"
#include "savefiles/Script.h"

class CVXEvent;
class CVXParser;
class CVXCountry;
class CVXUnit;
class CDivision;
struct SDivisionUnitFacts;
class CVXCombat;
class CProvince;
class CDivisionTemplate;
class CLandDivisionTemplate;
class CNavalDivisionTemplate;
class CAirDivisionTemplate;
class CDesiredAirTaskForce;
struct CToken;

constexpr int BRIGADE_KIND_UNKNOWN = 15;
// The greatest model number: production requests carry a model in 8 bits (255 for none).
constexpr int MODEL_NUMBER_MOST = 255;
// Room for every value a brigade changes: the common values, organisation and a kind's own.
constexpr int DIVISION_VALUE_SLOTS = 24;

// What the hourly regain asks of a division's country and of its unit's original owner, kept
// for the next division: every division of a unit asks the same, and the supplies and fuel the
// divisions draw change none of it. Each answer is kept for the country it was asked of.
struct SRegainCountryAnswers {
  const CVXCountry* orgOf = nullptr;  // GetDefaultOrganisation's policy and minister terms
  float orgPolicy = 1.0f;
  float orgMinister = 1.0f;
  const CVXCountry* suppliesOf = nullptr;  // the chief of army's doctrine on supplies
  bool gunsAndButter = false;
  const CVXCountry* moraleOf = nullptr;  // GetMinisterMoraleModifier
  float morale = 1.0f;
  int difficultyOf = -1;  // CDifficulty::GetDiffMod(.., DIFF_ORGANISATION), by country id
  float difficulty = 0.0f;
  SSupplyDrawMemos draws;  // where the divisions' supplies and fuel came from
};

// A battle modifier applied to a division; the combat code names the modifiers.
using BattleModifier = int32_t;
struct sBattleModInfo {
  BattleModifier modifier = 0;
  float value = 0.0f;
};

// The computer players' sample of what an air mission against a division would gain.
class CAirAiSample {
 public:
  static constexpr int TOTALS = 15;
  // Totals 1-15 of the record are [0]-[14]: air, soft, hard, strategic and naval kill, anti-air,
  // air and surface vulnerability, hard- and soft-target vulnerability, naval vulnerability,
  // transport capacity, then the counts of air wings, land divisions and ships.
  enum : int {
    AIR_KILL = 0,
    SOFT_KILL,
    HARD_KILL,
    STRATEGIC_KILL,
    NAVAL_KILL,
    ANTI_AIR,
    AIR_VULNERABILITY,
    SURFACE_VULNERABILITY,
    HARD_VULNERABILITY,
    SOFT_VULNERABILITY,
    NAVAL_VULNERABILITY,
    TRANSPORT,
    AIR_COUNT,
    LAND_COUNT,
    NAVAL_COUNT,
  };
  // The kills, anti-air and transport add; each vulnerability becomes the average of both sides
  // weighted by its counts; the counts add. A sample of no country takes the other's.
  CAirAiSample& operator+=(const CAirAiSample& other);
  // The same as += the division's GetSample(), without making that sample.
  void AddDivision(CDivision& division);
  int GetLocation() const { return location; }
  int GetCountryId() const { return country; }
  const CDate& GetSampleDate() const { return date; }

  int32_t location = 0;
  int32_t country = 164;
  float totals[TOTALS] = {};
  CDate date{};
};

class alignas(64) CDivision : public CVXObj, public CVXDynamicObject, public CLScripter {
 public:
  CDivision();
  ~CDivision() override;
  CDivision(const CDivision&) = delete;
  CDivision& operator=(const CDivision&) = delete;

  // Sets the type and keeps the count of headquarters divisions: with none counted no unit is a
  // headquarters, and the hourly search for one nearby is spared. Every type is set here (an
  // upgrade writes the field, then remakes the division from its model, which sets it here).
  void SetType(VLTDivisionType value);
  // Divisions counted as headquarters now (never fewer than hold the type).
  static int GetHQCount() { return hqCount; }

  // ---- Types and brigade kinds (static tables) ----
  static bool IsLand(VLTDivisionType type) { return type < DIV_ESCORT; }
  static bool IsAir(VLTDivisionType type) {
    return type >= DIV_ESCORT && type <= DIV_FLYING_ROCKET;
  }
  static bool IsNaval(VLTDivisionType type) { return type > DIV_FLYING_ROCKET; }
  static bool IsLand(VLTDivisionExtra kind) { return kind < EXTRA_CAG; }
  static bool IsNaval(VLTDivisionExtra kind) { return kind == EXTRA_CAG; }
  static bool IsAir(VLTDivisionExtra) { return false; }
  static uint32_t GetToken(VLTDivisionType type);
  static uint32_t GetToken(VLTDivisionExtra kind);
  static VLTDivisionType FindType(const CToken& token);
  static VLTDivisionExtra FindExtra(const CToken& token);
  static const char* GetName(VLTDivisionType type);
  static const char* GetShortName(VLTDivisionType type);
  static const char* GetLongDescription(VLTDivisionType type);
  static const char* GetShortDescription(VLTDivisionType type);
  static const char* GetName(VLTDivisionExtra kind);
  static const char* GetShortName(VLTDivisionExtra kind);
  static const char* GetLongDescription(VLTDivisionExtra kind);
  static const char* GetShortDescription(VLTDivisionExtra kind);
  static const char* GetExtraLongDescription(VLTDivisionExtra kind);
  static const char* GetExtraShortDescription(VLTDivisionExtra kind);
  static const char* GetAllowedAttachmentDesc(VLTDivisionType type);
  static const char* GetAllowedAttachmentDesc(VLTDivisionExtra kind);
  static int MapSpriteType(VLTDivisionType type);

  int GetCategory() const;
  int GetTargetType() const;
  int GetNavalImportance() const;
  bool IsSoft() const;
  bool MayFireInCombat() const;

  // ---- The virtual interface ----
  int Update(CVXEvent* event) override;
  int ParseFields(CVXParser& parser) override;
  const char* GetName() const override { return CVXObj::GetName(); }
  virtual void AddExtra(VLTDivisionExtra kind, int model);
  virtual void RemoveExtra();
  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}
  virtual bool IsRocket() const { return false; }
  virtual bool IsLand() const { return false; }
  virtual bool IsNaval() const { return false; }
  virtual bool IsAir() const { return false; }
  virtual float GetDamageDealingFactor() const;
  // This phase's shots at one target: the fire factor, the target's hit factor, the target,
  // whether the firing side attacks, and the battle.
  virtual void FireAt(float, float, CDivision*, bool, CVXCombat*) {}
  virtual float GetSpeed() const { return maxspeed; }
  // The estimated power: attacking, the low-organisation curve, the province, a river crossing.
  virtual float CalcStrengthFactor(bool, bool, int, bool) { return 0.0f; }
  virtual bool HasNuke() const { return false; }
  virtual CAirAiSample* GetSample() = 0;
  virtual void SetDefault(CDivisionTemplate* model) = 0;

  // ---- Building from models ----
  void Init(CDivisionTemplate* model);
  void Init(CDivisionTemplate* model, VLTDivisionExtra kind, int brigadeModel, bool freeBrigade);
  void SetExtra(VLTDivisionExtra kind, int model);

  // ---- State ----
  void SetOrganisation(float value) { organisation = value < 0.0f ? 0.0f : value; }
  void AddExperience(float amount);
  void SetRedepUnitName(const char* name);
  const char* GetRedepUnitName() const { return redep_unit_name.GetName(); }
  CDivision* GetLastTarget() const;
  CDivision* GetSunkBy() const;
  CVXCountry* GetSunkByCountry() const;
  bool HasOffensive() const;
  float GetSpeedBonus(CProvince&) const { return 0.0f; }
  float GetAirAttack() const { return airattack; }
  float GetAirDefence() const { return airdefence; }
  CVXCountry* GetCountry() const { return m_pCountry; }
  void SetCountry(CVXCountry* owner);
  CVXUnit* GetUnit() const { return m_pUnit; }
  void SetUnit(CVXUnit* unit) { m_pUnit = unit; }
  bool HasNoSupply() const { return m_bNoSupply; }
  bool HasNoFuel() const { return m_bNoFuel; }

  // ---- Costs and supply ----
  void RecalcCost();
  float GetProductionCost();
  float GetProductionTime();
  float GetProductionManpower();
  float GetReinforceCost();
  float GetReinforceTime();
  float GetReinforceManpower();
  float GetRequiredToReinforceFull() const;
  float GetRequiredToReinforce() const;
  float GetRequiredSuppliesToReinforceFull() const;
  float GetRequiredSuppliesToReinforce() const;
  float GetSupplyConsumption() const { return max_strength / 100.0f * supplyconsumption; }
  float GetFuelConsumption() const { return max_strength / 100.0f * fuelconsumption; }
  float GetCurrentSupplyConsumption() const;
  float GetCurrentFuelConsumption() const;
  // The same with the facts of the division's unit already asked; null: without a unit.
  float GetCurrentSupplyConsumption(const SDivisionUnitFacts* facts) const;
  float GetCurrentSupplyConsumption(const SDivisionUnitFacts* facts,
                                    SRegainCountryAnswers& answers) const;
  float GetCurrentFuelConsumption(const SDivisionUnitFacts* facts) const;
  float GetCurrentSupplyEff(bool withLocation) const;
  float GetDefaultOrganisation() const;
  float GetDefaultOrganisation(SRegainCountryAnswers& answers) const;

  // ---- Organisation regain ----
  float GetOrgRegain(bool draw);
  // The same with the facts of the division's unit already asked.
  float GetOrgRegain(bool draw, const SDivisionUnitFacts& facts);
  // The same with the country answers an earlier division of the unit left.
  float GetOrgRegain(bool draw, const SDivisionUnitFacts& facts, SRegainCountryAnswers& answers);

  // ---- Battle (DivisionCombat.cpp) ----
  // One shot against this division, with its defence value for the shot: true when it gets
  // through.
  bool AttemptHit(float defence);
  // On the host: the pending losses become one global losses event; with the floor a division
  // keeps at least 10 organisation.
  void TakeLosses(bool floor);
  // Every machine: the losses event applied.
  void ApplyLosses(float strengthLoss, float organisationLoss);
  int AddModifier(BattleModifier modifier, float value);
  // The ships of the world's sunk list that this division sank.
  int GetOurSunksCount() const;

  // ---- Fields ----
  // The first line, after the bases' type word: what the air sample and the daily passes read
  // besides the hour's fields (the model goes with the type).
  float airdefence = 0.0f;
  float airattack = 0.0f;
  float m_ReinforceCost = 0.0f;
  float m_ReinforceTime = 0.0f;
  float m_ReinforceManpower = 0.0f;
  int32_t model = 0;
  // The second line: all that the hourly regain reads and writes of every division, its kind
  // included, so that the hour reads this one line of each (with the class on line bounds). The
  // hour is bound by memory.
  CVXCountry* m_pCountry = nullptr;
  CVXUnit* m_pUnit = nullptr;
  float strength = 100.0f;
  float max_strength = 100.0f;
  float organisation = 0.0f;
  float morale = 30.0f;
  float supplyconsumption = 0.0f;
  float fuelconsumption = 0.0f;
  float defaultorganisation = 0.0f;
  int32_t reinforcing = 0;
  VLTDivisionType type = DIV_NONE;
  CDate offensive{};
  bool m_bNoSupply = false;
  bool m_bNoFuel = false;
  bool m_bCostStale = true;
  // KindOf's answer once asked (its class never changes), so that the hour need not read the
  // type word; kKindNotAsked before.
  static constexpr uint8_t kKindNotAsked = 0xFF;
  mutable uint8_t m_KnownKind = kKindNotAsked;
  // The third line: what the daily passes ask of a division to be upgraded, reinforced, returned
  // or sent, and the production costs (read for a nearly destroyed division alone).
  VLTDivisionExtra extra = EXTRA_NONE;
  int32_t brigade_model = 0;
  float experience = 0.0f;
  bool dormant = false;
  bool locked = false;
  CDate date{};
  int32_t redep_target = 0;
  int32_t location = 0;
  int32_t country = 0;
  float m_ProductionCost = 0.0f;
  float m_ProductionTime = 0.0f;
  float m_ProductionManpower = 0.0f;
  // The rest is read by events, battles, production and the computer players.
  float maxspeed = 0.0f;
  float m_AttackModifier = 1.0f;
  float m_DefenceModifier = 1.0f;
  float m_PendingStrengthLoss = 0.0f;
  float m_PendingOrgLoss = 0.0f;
  int32_t m_DefenceRollsUsed = 0;
  CList<DynamicID> m_HitList;
  CList<sBattleModInfo*> m_BattleModifiers;
  CVXID target;
  CVXID sunk;
  float div_upgr_progress = 0.0f;
  float brig_upgr_progress = 0.0f;
  CVXObj redep_unit_name;  // its name is the unit's
  CVXID redep_unit_leader;
  // What attaching the brigade changed, value by value, so that detaching takes away exactly
  // that, whatever upgrades came meanwhile.
  float m_BrigadeChange[DIVISION_VALUE_SLOTS] = {};
  // Set while the division is a free brigade built from a brigade model.
  bool m_bFreeBrigade = false;

 private:
  // Whether this division is one of hqCount.
  bool m_bCountedHQ = false;
  static inline int hqCount = 0;

 protected:
  // The division's values in a fixed order (common values, organisation, then the kind's own),
  // and how many there are; morale is the one without a floor.
  virtual int ValueSlots(float** slots) = 0;
  int CommonSlots(float** slots);
  static constexpr int MORALE_SLOT = 4;
  // Adds or, with sign -1, takes away a model record of the division's kind.
  virtual void ApplyDefinition(CDivisionTemplate* record, float sign) = 0;
  void ApplyCommon(CDivisionTemplate* record, float sign);
  // The upgrade record of the country for the division (its type, or a free brigade's kind).
  CDivisionTemplate* UpgradeFor(CDivisionTemplate* model) const;
  void SetCommon(CDivisionTemplate* model, CDivisionTemplate* upgrade);
  void SetAirValues(CDivisionTemplate* model, CDivisionTemplate* upgrade);
  void AttachBrigade(VLTDivisionExtra kind, int model);
  void DetachBrigade();
};

class CLandDivision : public CDivision, public SLandValues {
 public:
  void AddExtra(VLTDivisionExtra kind, int model) override { AttachBrigade(kind, model); }
  void RemoveExtra() override { DetachBrigade(); }
  bool IsLand() const override { return true; }
  float GetSpeed() const override;
  void FireAt(float fire, float hit, CDivision* target, bool attacker, CVXCombat* battle) override;
  float CalcStrengthFactor(bool attacking, bool curve, int province, bool river) override;
  CAirAiSample* GetSample() override;
  void SetDefault(CDivisionTemplate* model) override;
  void AddLandDefinition(CLandDivisionTemplate* record);
  void SubtractLandDefinition(CLandDivisionTemplate* record);
  float GetSoftness() const { return softness; }
  float GetSoftAttack() const { return softattack; }
  float GetHardAttack() const { return hardattack; }
  float GetDefensiveness() const { return defensiveness; }
  float GetToughness() const { return toughness; }
  float GetSuppression() const { return suppression; }
  float GetTransportWeight() const { return transportweight; }

 protected:
  int ValueSlots(float** slots) override;
  void ApplyDefinition(CDivisionTemplate* record, float sign) override;
};

class CNavalDivision : public CDivision, public SNavalValues {
 public:
  // A ship of the world's list of sunk ships, read from its block; null when no block follows.
  static CNavalDivision* ReadSunk(CVXParser& parser);
  void AddExtra(VLTDivisionExtra kind, int model) override { AttachBrigade(kind, model); }
  void RemoveExtra() override { DetachBrigade(); }
  bool IsNaval() const override { return true; }
  float GetDamageDealingFactor() const override { return 1.0f; }
  void FireAt(float fire, float hit, CDivision* target, bool attacker, CVXCombat* battle) override;
  float CalcStrengthFactor(bool attacking, bool curve, int province, bool river) override;
  bool CanShootAtDistance(float range) const { return distance - range > -0.0001f; }
  CAirAiSample* GetSample() override;
  void SetDefault(CDivisionTemplate* model) override;
  void AddNavalDefinition(CNavalDivisionTemplate* record);
  void SubtractNavalDefinition(CNavalDivisionTemplate* record);
  float GetVisibility() const { return visibility; }
  float GetShoreBombardment() const { return shorebombardment; }
  float GetSubAttack() const { return subattack; }
  float GetSeaAttack() const { return seaattack; }
  float GetSeaDefence() const { return seadefence; }
  float GetSurfaceDetectionCapability() const { return surfacedetectioncapability; }
  float GetAirDetectionCapability() const { return airdetectioncapability; }
  float GetSubDetectionCapability() const { return subdetectioncapability; }
  float GetTransportCapability() const { return transportcapability; }
  float GetRange() const { return range; }
  float GetMinimumDistance() const { return distance; }

  float travelled = 0.0f;

 protected:
  int ValueSlots(float** slots) override;
  void ApplyDefinition(CDivisionTemplate* record, float sign) override;
};

class CAirDivision : public CDivision, public SAirValues {
 public:
  int Update(CVXEvent* event) override;
  void AddExtra(VLTDivisionExtra kind, int model) override { AttachBrigade(kind, model); }
  void RemoveExtra() override { DetachBrigade(); }
  bool IsRocket() const override { return type == DIV_FLYING_BOMB || type == DIV_FLYING_ROCKET; }
  bool IsAir() const override { return true; }
  bool HasNuke() const override { return nuke != 0; }
  void FireAt(float fire, float hit, CDivision* target, bool attacker, CVXCombat* battle) override;
  float CalcStrengthFactor(bool attacking, bool curve, int province, bool river) override;
  CAirAiSample* GetSample() override;
  void SetDefault(CDivisionTemplate* model) override;
  void AddAirDefinition(CAirDivisionTemplate* record);
  void SubtractAirDefinition(CAirDivisionTemplate* record);
  float GetSurfaceDefence() const { return surfacedefence; }
  float GetSurfaceDetectionCapability() const { return surfacedetectioncapability; }
  float GetAirDetectionCapability() const { return airdetectioncapability; }
  float GetStrategicAttack() const { return strategicattack; }
  float GetSoftAttack() const { return softattack; }
  float GetHardAttack() const { return hardattack; }
  float GetNavalAttack() const { return navalattack; }
  float GetRange() const { return range; }
  float GetTransportCapability() const { return transportcapability; }
  CDesiredAirTaskForce* GetDesiredTaskforce() const { return m_pDesiredTaskForce; }
  void SetDesiredTaskforce(CDesiredAirTaskForce* force) { m_pDesiredTaskForce = force; }

  int32_t nuke = 0;
  CDesiredAirTaskForce* m_pDesiredTaskForce = nullptr;

 protected:
  int ValueSlots(float** slots) override;
  void ApplyDefinition(CDivisionTemplate* record, float sign) override;
};

// The air marshal's weights of a division's loss, from its preferences: icxdayscostfactor,
// manpowercostfactor and destructionriskthreashold.
struct SLossWeights {
  float icxDays = 0.0f;
  float manpower = 0.0f;
  float risk = 0.0f;
};
// What losing the division costs by the weights (x 0.001): below the risk strength it is worked
// as built anew, otherwise as reinforced.
float DivisionLossValue(CDivision& division, const SLossWeights& weights);

// A new division of the kind of a division type (30, a free brigade, takes the kind of the
// brigade: land, or naval for the carrier air group).
CDivision* NewDivision(VLTDivisionType type, VLTDivisionExtra kind = EXTRA_NONE);
