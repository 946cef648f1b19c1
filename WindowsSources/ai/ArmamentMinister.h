#pragma once
// The armament minister of a computer player: the five production sliders, the ships and air
// wings it takes out of the pool, and the buildings, convoy ships and divisions it orders within
// the production share of the country's industry.
#include <cstdint>

#include "ai/AIPlan.h"
#include "country/CountryTypes.h"
#include "map/MapTypes.h"

class CDivision;

// What the minister reads of the military block of the preferences.
struct SBuildMix {
  static constexpr int TYPE_COUNT = 30;
  static constexpr int KIND_COUNT = 15;
  bool relative = true;
  int32_t maxBatchPeace = 800;
  int32_t maxBatchWar = 500;
  int32_t maxBatchHomeFront = 190;
  float kinds[KIND_COUNT] = {};
  float types[TYPE_COUNT] = {};
};

// A building the minister wants in one pass.
struct CNeededBuilding {
  int32_t kind = 0;
  float amount = 0.0f;
  int32_t province = 0;
};

// The five shares of IC the sliders are set to.
struct SSliders {
  float consumer = 0.0f;
  float supplies = 0.0f;
  float production = 0.0f;
  float reinforcement = 0.0f;
  float upgrading = 0.0f;
};

class CAIArmamentMinister : public CAIPeon {
 public:
  explicit CAIArmamentMinister(CAIKing& king);

  const char* GetName() override { return "Armament minister"; }
  void Start() override;
  void NotifyTick(int value) override;

  // The daily supplies the country's divisions use: at full strength, and as they stand where
  // they are, each summed in the order of the units and their divisions.
  struct SSupplyUse {
    float full = 0.0f;
    float current = 0.0f;
  };
  static SSupplyUse SupplyUse(CVXCountry& country);
  // The five shares, and the command that sends them.
  SSliders CalcSliders();
  void SetSliders();
  // Deploys pool units, then orders buildings, convoy ships and divisions.
  void ActOnPlans();
  void DeployFinished();
  void EvaluateNeeds();
  VLTDivisionType MostNeeded();
  static VLTDivisionType GetTransmuteType(VLTDivisionType type);
  void ConstructBuildingsAndConvoyShips();
  int GetSizeBeingBuiltInProv(VLTProvinceProject kind, int province) const;

  // The mix of division types and brigades it builds toward.
  const SBuildMix& GetMix() const { return m_Mix; }
  void SetMix(const SBuildMix& mix) { m_Mix = mix; }
  // The military block of the country's preferences, as the minister reads it.
  static SBuildMix ReadMix(const CVXCountry& country);

  // The brigade a new division of the type takes: its kind and model (model -1 for none).
  void ChooseAttachment(VLTDivisionType type, VLTDivisionExtra& kind, int& model);
  // The days of a series of n divisions of the type with the brigade.
  int SeriesTime(VLTDivisionType type, VLTDivisionExtra kind, int model, int brigadeModel,
                 int n) const;
  // A weight's count, rounded half away from zero as std::lround rounds it.
  static int RoundCount(float x);

  int32_t m_DivisionTotal = 0;
  int32_t m_Have[SBuildMix::TYPE_COUNT] = {};
  int32_t m_Wanted[SBuildMix::TYPE_COUNT] = {};
  int32_t m_Ordered[SBuildMix::TYPE_COUNT] = {};

 private:
  // Ships and air wings: the unit it joins, or null.
  CVXUnit* UnitToJoin(CDivision& division);
  // The desperation the country's war evaluation gives.
  float Desperation() const;

  SBuildMix m_Mix;
};
