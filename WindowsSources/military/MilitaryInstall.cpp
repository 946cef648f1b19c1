// The divisions' entry points for the world state, the countries and the map.
#include "military/MilitaryInstall.h"

#include "country/Country.h"
#include "country/CountryEconomy.h"
#include "country/CountryLinks.h"
#include "map/MapLinks.h"
#include "military/Division.h"
#include "military/DivisionTemplate.h"
#include "military/MilitaryLinks.h"
#include "session/SessionLinks.h"

CMilitaryLinks gMilitaryLinks;

namespace {

constexpr int kLandRecord = 0;
constexpr int kAirRecord = 1;
constexpr int kDivisionModel = 0;

void DeleteModel(CDivisionTemplate* model) { delete model; }
void DeleteDivision(CDivision* division) { delete division; }

CDivisionTemplate* NewUpgradeTemplate(int kind, int divisionType) {
  CDivisionTemplate* record =
      kind == kLandRecord  ? static_cast<CDivisionTemplate*>(new CLandDivisionTemplate)
      : kind == kAirRecord ? static_cast<CDivisionTemplate*>(new CAirDivisionTemplate)
                           : new CNavalDivisionTemplate;
  if (divisionType >= 0 && divisionType < DIVISION_TYPE_COUNT)
    record->type = static_cast<VLTDivisionType>(divisionType);
  return record;
}

// A model's costs with the country's upgrade record added field by field.
bool ModelCost(const CVXCountry* country, int kind, int type, int model, SItemCost* out) {
  if (country == nullptr || out == nullptr) return false;
  const bool division = kind == kDivisionModel;
  const CDivisionTemplate* templ =
      division ? country->FindTemplate(type, model) : country->FindExtra(type, model);
  if (templ == nullptr) return false;
  const CDivisionTemplate* upgrade =
      division ? country->FindUpgradeTemplate(type) : country->FindUpgradeExtra(type);
  out->cost = templ->cost + (upgrade ? upgrade->cost : 0.0f);
  out->manpower = templ->manpower + (upgrade ? upgrade->manpower : 0.0f);
  out->time = templ->buildtime + (upgrade ? upgrade->buildtime : 0);
  out->supply = templ->supplyconsumption + (upgrade ? upgrade->supplyconsumption : 0.0f);
  return true;
}

int DivisionArm(const CDivision* d) {
  return d->IsAir() ? MAP_UNIT_AIR : d->IsNaval() ? MAP_UNIT_NAVAL : MAP_UNIT_LAND;
}

float GroundDefence(const CDivision* d) {
  if (d->IsAir()) return static_cast<const CAirDivision*>(d)->surfacedefence;
  if (d->IsNaval()) return d->airdefence;
  return 0.0f;
}

}  // namespace

void InstallMilitaryLinks() {
  gSessionLinks.ReadModel = &ReadDivisionTemplate;
  gSessionLinks.DeleteModel = &DeleteModel;
  gCountryLinks.NewUpgradeTemplate = &NewUpgradeTemplate;
  gCountryLinks.DeleteTemplate = &DeleteModel;
  gCountryLinks.DeleteDivision = &DeleteDivision;
  gEconomyLinks.ModelCost = &ModelCost;
  gMapLinks.DivisionUnit = [](const CDivision* d) { return d->GetUnit(); };
  gMapLinks.DivisionIsLand = [](const CDivision* d) { return d->IsLand(); };
  gMapLinks.DivisionStrength = [](const CDivision* d) { return d->strength; };
  gMapLinks.DivisionSuppression = [](const CDivision* d) {
    return d->IsLand() ? static_cast<const CLandDivision*>(d)->suppression : 0.0f;
  };
  gMapLinks.DivisionFuelUse = [](const CDivision* d) { return d->GetFuelConsumption(); };
  gMapLinks.DivisionArm = &DivisionArm;
  gMapLinks.DivisionOrganisation = [](const CDivision* d) { return d->organisation; };
  gMapLinks.DivisionGroundDefence = &GroundDefence;
  gMapLinks.PendingDamage = [](const CDivision* d, bool organisation) {
    return organisation ? d->m_PendingOrgLoss : d->m_PendingStrengthLoss;
  };
  gMapLinks.AddPendingDamage = [](CDivision* d, float strength, float organisation) {
    d->m_PendingStrengthLoss += strength;
    d->m_PendingOrgLoss += organisation;
  };
  gMapLinks.AbsorbedShots = [](const CDivision* d) {
    return static_cast<int>(d->m_DefenceRollsUsed);
  };
  gMapLinks.AbsorbShot = [](CDivision* d) { ++d->m_DefenceRollsUsed; };
}
