// The country's unit models: upgrade templates, the models it may build, and their pictures.
#include "country/Country.h"
#include "country/CountryLinks.h"

namespace {
constexpr int kMilitia = 11;
constexpr int kTransport = 29;
}  // namespace

void CVXCountry::ReadUpgradeTemplates() {
  for (int type = 0; type < DIVISION_TYPE_COUNT; ++type) {
    m_AllowedDivisions[type] = type == kMilitia || type == kTransport;
    if (gCountryLinks.NewUpgradeTemplate) m_UpgradeTemplates[type] = gCountryLinks.NewUpgradeTemplate(type, false);
  }
  for (int kind = 0; kind < BRIGADE_TYPE_COUNT; ++kind) {
    m_AllowedBrigades[kind] = false;
    if (gCountryLinks.NewUpgradeTemplate) m_BrigadeUpgradeTemplates[kind] = gCountryLinks.NewUpgradeTemplate(kind, true);
  }
  if (!gCountryLinks.NewUpgradeTemplate) CountryNotBuilt("CDivisionTemplate (upgrade templates)");
}
