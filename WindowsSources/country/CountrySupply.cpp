// Where a division's hourly supplies and fuel come from: the national stocks for provinces that
// reach the capital by land, an ally's stocks when its capital supplies the province, or the
// stockpile of the supplier province of a cut-off area.
#include <algorithm>

#include "country/Country.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "session/Game.h"

namespace {

constexpr int TERRAIN_SEA = 8;
constexpr int TERRAIN_RIVER_ZONE = 9;

const CVXLandArea* LandAreaOf(const CProvince* province) {
  if (province == nullptr || province->GetOwnerArea() == nullptr) return nullptr;
  return province->GetOwnerArea()->GetLandArea();
}

// The full daily amount is entered in a province's record at the first hour of the day only.
bool Recording() { return CVXGame::GetCurrentDate().hour == 0; }

void RecordSupplies(CProvince* province, float daily) {
  if (province)
    province->SetDrawnToday(province->GetOilDrawnToday(),
                            province->GetSuppliesDrawnToday() + daily);
}

void RecordOil(CProvince* province, float amount) {
  if (province)
    province->SetDrawnToday(province->GetOilDrawnToday() + amount,
                            province->GetSuppliesDrawnToday());
}

// Where the draw for a province comes from.
enum class Source { Free, Fails, National, AllyCapital, Stockpile };

struct SupplySource {
  Source kind = Source::National;
  CProvince* supplier = nullptr;
  CProvince* controllersOwn = nullptr;  // recorded too when the drawer holds the province
};

SupplySource FindSource(const CVXCountry& country, CProvince& province) {
  SupplySource source;
  if (province.GetNumber() == 0) {
    source.kind = Source::Free;
    return source;
  }
  const int terrain = province.GetTerrain();
  const CVXLandArea* area = LandAreaOf(&province);
  if (terrain == TERRAIN_SEA || terrain == TERRAIN_RIVER_ZONE || area == nullptr) return source;
  const int supplier = province.GetSupplierProvinceFor(const_cast<CVXCountry*>(&country));
  CProvince* s = supplier >= 1 ? CProvince::GetProvince(supplier) : nullptr;
  if (s == nullptr || s->GetController() == nullptr) {
    source.kind = Source::Fails;
    return source;
  }
  const CVXLandArea* capitalArea = LandAreaOf(CProvince::GetProvince(country.GetActingCapital()));
  if (LandAreaOf(s) != nullptr && LandAreaOf(s) == capitalArea) return source;
  source.supplier = s;
  if (province.GetController() == &country && province.GetControllersOwnSupplierProvince() > 0)
    source.controllersOwn = CProvince::GetProvince(province.GetControllersOwnSupplierProvince());
  const CVXCountry* c = s->GetController();
  source.kind =
      c != &country && c->GetActingCapital() == supplier ? Source::AllyCapital : Source::Stockpile;
  return source;
}

}  // namespace

bool CVXCountry::DrawSupplies(float daily, CProvince& province, bool take) {
  const float share = daily > 0.0f ? daily / 24.0f : 0.0f;
  const bool record = take && Recording();
  const SupplySource source = FindSource(*this, province);
  switch (source.kind) {
    case Source::Free: return true;
    case Source::Fails: return false;
    case Source::AllyCapital:
      if (!take) return true;
      if (record) {
        RecordSupplies(source.supplier, daily);
        RecordSupplies(source.controllersOwn, daily);
      }
      source.supplier->GetController()->AddSupplies(-share);
      return true;
    case Source::Stockpile: {
      if (record) {
        RecordSupplies(source.controllersOwn, daily);
        RecordSupplies(source.supplier, daily);
      }
      // A stockpile that holds no more than the share is spent out, even by a check.
      const float pool = source.supplier->GetPool(CProvince::POOL_SUPPLIES);
      if (!(pool > share)) {
        source.supplier->SetPool(CProvince::POOL_SUPPLIES, 0.0f);
        return false;
      }
      if (take) source.supplier->AddToSuppliesPool(-share);
      return true;
    }
    case Source::National: break;
  }
  if (record) RecordSupplies(CProvince::GetProvince(m_Capital), daily);
  const bool enough = m_Supplies >= share;
  if (take) {
    // A shortage is reported, but what there is still goes.
    m_SuppliesDrawn += share;
    AddSupplies(-share);
  }
  return enough;
}

bool CVXCountry::DrawOil(float daily, float recorded, CProvince& province, bool take) {
  const float share = daily > 0.0f ? daily / 24.0f : 0.0f;
  const float amount = std::max(daily > 0.0f ? daily : 0.0f, recorded);
  const bool record = take && Recording();
  const SupplySource source = FindSource(*this, province);
  switch (source.kind) {
    case Source::Free: return true;
    case Source::Fails: return false;
    case Source::AllyCapital:
      if (!take) return true;
      if (record) {
        RecordOil(source.supplier, amount);
        RecordOil(source.controllersOwn, amount);
      }
      source.supplier->GetController()->AddOil(-share);
      return true;
    case Source::Stockpile: {
      if (record) RecordOil(source.supplier, amount);
      const float pool = source.supplier->GetPool(CProvince::POOL_OIL);
      if (!(pool > share)) {
        source.supplier->SetPool(CProvince::POOL_OIL, 0.0f);
        return false;
      }
      if (take) source.supplier->SetPool(CProvince::POOL_OIL, pool - share);
      return true;
    }
    case Source::National: break;
  }
  if (record) RecordOil(CProvince::GetProvince(m_Capital), amount);
  if (m_Oil < share) return false;
  if (take) AddOil(-share);
  return true;
}
