// Province resources, industry and buildings: levels, stockpiles, outputs, production and the
// daily regrowth.
#include "country/NationalProvinces.h"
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

// Empty slots may share one placeholder building, so they must never be written to. Each size is
// held to the kind's cap but not to the other size; HandleDaily makes that comparison itself.
void CProvince::SetLevel(int kind, float value, bool current) {
  CBuilding* building = _Buildings[kind];
  if (building->IsEmpty()) return;
  if (current)
    building->SetCurrentSize(ClampLevel(value, kind));
  else
    building->SetSize(ClampLevel(value, kind));
}

// A negative amount draws from the pool. Drawing 8 from 5 leaves 0, and anything above POOL_MAX is
// lost, with no sign to the caller of the part that did not fit.
void CProvince::AddToPool(int pool, float amount) {
  float value = _Pools[pool] + amount;
  if (value > POOL_MAX) value = POOL_MAX;
  if (value < 0.0f) value = 0.0f;
  _Pools[pool] = value;
}

void CProvince::AddToOilPool(float amount, bool record) {
  // The delivery records the amount asked for, before the pool's limits apply, and replaces the
  // previous figure instead of adding to it. The other three pools do the same.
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
// Output and ceiling move by the same delta but stop at zero separately: output 2 and maximum 5
// with a delta of -3 become 0 and 2.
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

// A province's output of one kind under its controller's terms, in the steps' order, with the
// difficulty share GetDiffMod gives. The oil minister counts only for oil.
float Apply(const CProvince::SControllerTerms& terms, float difficulty, float base, bool oil) {
  float v = base * terms.resource * terms.industrial;
  if (oil) v = v * terms.oilMinister;
  if (terms.peace) v = v * terms.peacetime;
  return v * difficulty;
}

// GetDiffMod's share for a province with a controller, from the controller's difficulty
// modifier (plus 1), whether the province is national to it and whether a computer plays it.
float DiffModOf(const CProvince& p, float difficulty, bool computer, bool national) {
  // The order of the tests decides. With a difficulty of 1.2, a national province gives 1.2,
  // otherwise a computer controller gets 0.9, a human one 0.6 in a province it owns and 0.48 in
  // one it merely occupies.
  if (national) return difficulty;
  if (computer) return difficulty * 0.75f;
  if (p.GetController() == p.GetOwner()) return difficulty * 0.5f;
  return difficulty * 0.4f;
}

bool NationalToController(const CProvince& p, const CNationalProvinces* national) {
  // The controller is dereferenced at once, so callers must have ruled out a null one.
  CVXCountry& controller = *p.GetController();
  return national != nullptr ? national->IsNational(p, controller) : p.IsNational(controller);
}

}  // namespace

float CProvince::Produced(float base, bool oil) const {
  if (_pController == nullptr) return 0.0f;
  return Apply(ControllerTerms(*_pController), GetDiffMod(), base, oil);
}

CProvince::SProducedResources CProvince::GetProducedResources() const {
  if (_pController == nullptr) return {0.0f, 0.0f, 0.0f, 0.0f};
  return GetProducedResources(ControllerTerms(*_pController));
}

// Gathers the factors that depend only on the country, so one set of terms can serve many of its
// provinces. The national list is not filled in here; without one, NationalToController asks the
// province.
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

CProvince::SProducedResources CProvince::GetProducedResources(const SControllerTerms& terms) const {
  if (_pController == nullptr) return {0.0f, 0.0f, 0.0f, 0.0f};
  // Terms made for another country would give wrong figures, so fresh ones are built from the real
  // controller. Those match it, so the fallback cannot loop.
  if (_pController != terms.controller) return GetProducedResources();
  return GetProducedResources(terms, NationalToController(*this, terms.national));
}

// For callers that already know whether the province is national to its controller, which spares
// the lookup.
CProvince::SProducedResources CProvince::GetProducedResources(const SControllerTerms& terms,
                                                              bool national) const {
  if (_pController == nullptr) return {0.0f, 0.0f, 0.0f, 0.0f};
  if (_pController != terms.controller) return GetProducedResources();
  const float d = DiffModOf(*this, terms.difficulty, terms.computer, national);
  // The values fill the struct by position, in the order oil, metal, energy, rare materials, so
  // this order must match its fields.
  return {Apply(terms, d, _Output[OUT_OIL], true), Apply(terms, d, _Output[OUT_METAL], false),
          Apply(terms, d, _Output[OUT_ENERGY], false), Apply(terms, d, _Output[OUT_RARE], false)};
}

float CProvince::GetProducedEnergy(float base) const { return Produced(base, false); }
float CProvince::GetProducedMetal(float base) const { return Produced(base, false); }
float CProvince::GetProducedRareMaterials(float base) const { return Produced(base, false); }
float CProvince::GetProducedOil(float base) const { return Produced(base, true); }

float CProvince::GetDiffMod() const {
  if (_pController == nullptr) return 1.0f;
  return DiffModOf(*this, 1.0f + MapCountry::DifficultyMod(*_pController),
                   MapCountry::IsComputerPlayed(*_pController),
                   NationalToController(*this, nullptr));
}

void CProvince::AddConvoy(CConvoy* convoy) {
  if (convoy == nullptr) return;
  // One id is added per convoy, so a country with two convoys here is listed twice.
  _ConvoyCountries.AddTail(MapCountry::Id(convoy->m_pOwner));
  _Convoys.AddTail(convoy);
}

void CProvince::RemoveConvoy(CConvoy* convoy) { _Convoys.Remove(convoy); }

void CProvince::ClearConvoys() { _Convoys.RemoveAll(); }

void CProvince::HandleDaily(const CDate& today) {
  if (IsWater()) return;
  // Infrastructure sets the pace of all recovery, and the added 0.1 keeps it going at zero. At
  // infrastructure 1, f is 1.1 and each output regains 0.363 a day, up to its maximum. It is read
  // once, so infrastructure repaired below speeds things up only from the next day.
  const float f = GetInfrastructure() + 0.1f;
  const float g = f * 0.33f;
  for (int r = 0; r < 4; ++r) {
    _Output[r] += g;
    if (_Output[r] > _OutputMax[r]) _Output[r] = _OutputMax[r];
  }
  for (int kind = 1; kind < PROJECT_COUNT; ++kind) {
    CBuilding* building = _Buildings[kind];
    if (building->IsEmpty() || building->GetCurrentSize() >= building->GetSize()) continue;
    // A thirtieth of the full size times f is repaired each day. A building of size 6 at
    // infrastructure 1 regains 0.22 a day, so from nothing it is whole on the 28th day. The second
    // limit stops repair from passing the full size.
    float value = ClampLevel(building->GetCurrentSize() + building->GetSize() / 30.0f * f, kind);
    if (value > building->GetSize()) value = building->GetSize();
    building->SetCurrentSize(value);
  }
  // The supplier is chosen again only on days of the month divisible by 7.
  if (today.day % 7 == 0) UpdateSupplierProvince();
  CalcRevoltRisk();
}
