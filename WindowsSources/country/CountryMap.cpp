// The country on the map: its capital, distances, home area, access and the survey of its
// provinces. What needs the provinces waits for the map's province object.
#include "country/Country.h"
#include "country/CountryLinks.h"

bool CVXCountry::IsControlling(int) const {
  CountryNotBuilt("CVXCountry::IsControlling (provinces)");
  return false;
}

bool CVXCountry::IsOwning(int) const {
  CountryNotBuilt("CVXCountry::IsOwning (provinces)");
  return false;
}

bool CVXCountry::HaveAccess(CProvince&, bool) const {
  CountryNotBuilt("CVXCountry::HaveAccess");
  return false;
}

bool CVXCountry::HaveAreaPath(int, int) const {
  CountryNotBuilt("CVXCountry::HaveAreaPath");
  return false;
}

int CVXCountry::CalcSupplierProvince(CProvince&, CList<CVXLandArea*>&, CVXCountry*) {
  CountryNotBuilt("CVXCountry::CalcSupplierProvince");
  return 0;
}

CList<CAirBase*>& CVXCountry::GetAirbases() {
  CountryNotBuilt("CVXCountry::GetAirbases");
  return m_AirbaseCache;
}

void CVXCountry::SetCapital() {
  if (m_Capital != 0) {
    m_ActingCapital = m_Capital;
    return;
  }
  m_Capital = m_OwnedProvinces.IsEmpty() ? 399 : m_OwnedProvinces.Head().Get();
  m_ActingCapital = m_Capital;
}

int CVXCountry::GetActingCapital() const {
  CountryNotBuilt("CVXCountry::GetActingCapital (provinces)");
  return m_ActingCapital;
}

bool CVXCountry::UpdateCapital() {
  CountryNotBuilt("CVXCountry::UpdateCapital");
  return false;
}

CProvince* CVXCountry::GetCapitalProvince() const {
  CountryNotBuilt("CVXCountry::GetCapitalProvince");
  return nullptr;
}

CVXOwnerArea* CVXCountry::GetHomeArea() const {
  CountryNotBuilt("CVXCountry::GetHomeArea");
  return nullptr;
}

bool CVXCountry::IsHomeProvince(CProvince&) const {
  CountryNotBuilt("CVXCountry::IsHomeProvince");
  return false;
}

float CVXCountry::GetDistance(int, int) {
  CountryNotBuilt("CVXCountry::GetDistance");
  return 0.0f;
}

void CVXCountry::CalculateDistances() { CountryNotBuilt("CVXCountry::CalculateDistances"); }

CDate CVXCountry::GetMovementTime(int, int, int) const {
  CountryNotBuilt("CVXCountry::GetMovementTime");
  return CDate{};
}

int CVXCountry::CalcRedepDays(CVXUnit*, int) const {
  CountryNotBuilt("CVXCountry::CalcRedepDays");
  return 0;
}

void CVXCountry::RefreshKnowledge() { CountryNotBuilt("CVXCountry::RefreshKnowledge"); }

int CVXCountry::GetGoodPort() const {
  CountryNotBuilt("CVXCountry::GetGoodPort");
  return 0;
}

int CVXCountry::GetNuclearCapacity() const {
  CountryNotBuilt("CVXCountry::GetNuclearCapacity");
  return 0;
}

int CVXCountry::GetRocketCapacity() const {
  CountryNotBuilt("CVXCountry::GetRocketCapacity");
  return 0;
}

CDate CVXCountry::GetNextNuke() const {
  CountryNotBuilt("CVXCountry::GetNextNuke");
  return CDate{};
}
