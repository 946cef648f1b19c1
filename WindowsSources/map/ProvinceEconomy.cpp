// Province resources, industry and buildings: levels, stockpiles, outputs, production and the
// daily regrowth.
#include "map/CountryView.h"
#include "map/Province.h"
#include "politics/Convoy.h"

namespace {
float ClampLevel(float value, int kind) {
  const float cap = CBuilding::GetMaxSize(static_cast<VLTProvinceProject>(kind));
  if (value > cap) value = cap;
  if (value < 0.0f) value = 0.0f;
  return value;
}
}  // namespace

void CProvince::SetLevel(int kind, float value, bool current) {
  CBuilding* building = _Buildings[kind];
  if (building->IsEmpty()) return;
  if (current)
    building->SetCurrentSize(ClampLevel(value, kind));
  else
    building->SetSize(ClampLevel(value, kind));
}

void CProvince::AddToPool(int pool, float amount) {
  float value = _Pools[pool] + amount;
  if (value > POOL_MAX) value = POOL_MAX;
  if (value < 0.0f) value = 0.0f;
  _Pools[pool] = value;
}

void CProvince::AddToOilPool(float amount, bool record) {
  if (record) _Delivery.oil = amount;
  AddToPool(POOL_OIL, amount);
}

void CProvince::AddToEnergyPool(float amount, bool record) {
  if (record) _Delivery.energy = amount;
  AddToPool(POOL_ENERGY, amount);
}

void CProvince::AddToMetalPool(float amount, bool record) {
  if (record) _Delivery.metal = amount;
  AddToPool(POOL_METAL, amount);
}

void CProvince::AddToRareMaterialsPool(float amount, bool record) {
  if (record) _Delivery.rareMaterials = amount;
  AddToPool(POOL_RARE, amount);
}

namespace {
void Change(float& output, float& maximum, float delta) {
  output += delta;
  maximum += delta;
  if (output < 0.0f) output = 0.0f;
  if (maximum < 0.0f) maximum = 0.0f;
}
}  // namespace

void CProvince::ChangeOil(float delta) { Change(_Output[OUT_OIL], _OutputMax[OUT_OIL], delta); }
void CProvince::ChangeEnergy(float delta) {
  Change(_Output[OUT_ENERGY], _OutputMax[OUT_ENERGY], delta);
}
void CProvince::ChangeMetal(float delta) {
  Change(_Output[OUT_METAL], _OutputMax[OUT_METAL], delta);
}
void CProvince::ChangeRareMaterials(float delta) {
  Change(_Output[OUT_RARE], _OutputMax[OUT_RARE], delta);
}

namespace {

// The controller's terms of a province's output, and their steps in order: one asking of the
// terms serves any number of outputs. The oil minister is asked only of oil.
struct SOutputTerms {
  float resource, industrial, peacetime, difficulty;
  bool peace;
  const CVXCountry& controller;

  float Apply(float base, bool oil) const {
    float v = base * resource * industrial;
    if (oil) v = v * MapCountry::OilMinisterMod(controller);
    if (peace) v = v * peacetime;
    return v * difficulty;
  }
};

SOutputTerms OutputTerms(const CVXCountry& c, float difficulty) {
  const bool peace = !MapCountry::AmIAtWar(c);
  const float peacetime = peace ? MapCountry::PeacetimeICMod(c) : 1.0f;
  return {MapCountry::ResourceProdMod(c),
          MapCountry::IndustrialMod(c),
          peacetime,
          difficulty,
          peace,
          c};
}

}  // namespace

float CProvince::Produced(float base, bool oil) const {
  if (_pController == nullptr) return 0.0f;
  return OutputTerms(*_pController, GetDiffMod()).Apply(base, oil);
}

CProvince::SProducedResources CProvince::GetProducedResources() const {
  if (_pController == nullptr) return {0.0f, 0.0f, 0.0f, 0.0f};
  return GetProducedResources(ControllerTerms(*_pController));
}

CProvince::SControllerTerms CProvince::ControllerTerms(CVXCountry& c) {
  SControllerTerms terms;
  terms.controller = &c;
  terms.peace = !MapCountry::AmIAtWar(c);
  terms.peacetime = terms.peace ? MapCountry::PeacetimeICMod(c) : 1.0f;
  terms.resource = MapCountry::ResourceProdMod(c);
  terms.industrial = MapCountry::IndustrialMod(c);
  terms.oilMinister = MapCountry::OilMinisterMod(c);
  terms.difficulty = 1.0f + MapCountry::DifficultyMod(c);
  terms.computer = MapCountry::IsComputerPlayed(c);
  return terms;
}

// The steps of SOutputTerms::Apply and GetDiffMod, with the controller's answers given.
CProvince::SProducedResources CProvince::GetProducedResources(const SControllerTerms& terms) const {
  if (_pController == nullptr) return {0.0f, 0.0f, 0.0f, 0.0f};
  if (_pController != terms.controller) return GetProducedResources();
  float d = terms.difficulty;
  if (!IsNational(*_pController)) {
    if (terms.computer)
      d = d * 0.75f;
    else if (_pController == _pOwner)
      d = d * 0.5f;
    else
      d = d * 0.4f;
  }
  const auto apply = [&](float base, bool oil) {
    float v = base * terms.resource * terms.industrial;
    if (oil) v = v * terms.oilMinister;
    if (terms.peace) v = v * terms.peacetime;
    return v * d;
  };
  return {apply(_Output[OUT_OIL], true), apply(_Output[OUT_METAL], false),
          apply(_Output[OUT_ENERGY], false), apply(_Output[OUT_RARE], false)};
}

float CProvince::GetProducedEnergy(float base) const { return Produced(base, false); }
float CProvince::GetProducedMetal(float base) const { return Produced(base, false); }
float CProvince::GetProducedRareMaterials(float base) const { return Produced(base, false); }
float CProvince::GetProducedOil(float base) const { return Produced(base, true); }

float CProvince::GetDiffMod() const {
  if (_pController == nullptr) return 1.0f;
  float d = 1.0f + MapCountry::DifficultyMod(*_pController);
  if (!IsNational(*_pController)) {
    if (MapCountry::IsComputerPlayed(*_pController))
      d = d * 0.75f;
    else if (_pController == _pOwner)
      d = d * 0.5f;
    else
      d = d * 0.4f;
  }
  return d;
}

void CProvince::AddConvoy(CConvoy* convoy) {
  if (convoy == nullptr) return;
  _ConvoyCountries.AddTail(MapCountry::Id(convoy->m_pOwner));
  _Convoys.AddTail(convoy);
}

void CProvince::RemoveConvoy(CConvoy* convoy) { _Convoys.Remove(convoy); }

void CProvince::ClearConvoys() { _Convoys.RemoveAll(); }

void CProvince::HandleDaily(const CDate& today) {
  if (IsWater()) return;
  const float f = GetInfrastructure() + 0.1f;
  const float g = f * 0.33f;
  for (int r = 0; r < 4; ++r) {
    _Output[r] += g;
    if (_Output[r] > _OutputMax[r]) _Output[r] = _OutputMax[r];
  }
  for (int kind = 1; kind < PROJECT_COUNT; ++kind) {
    CBuilding* building = _Buildings[kind];
    if (building->IsEmpty() || building->GetCurrentSize() >= building->GetSize()) continue;
    float value = ClampLevel(building->GetCurrentSize() + building->GetSize() / 30.0f * f, kind);
    if (value > building->GetSize()) value = building->GetSize();
    building->SetCurrentSize(value);
  }
  if (today.day % 7 == 0) UpdateSupplierProvince();
  CalcRevoltRisk();
}
