// The diplomatic objects' entry points for the countries.
#include <algorithm>

#include "country/Country.h"
#include "country/CountryEconomy.h"
#include "country/CountryLinks.h"
#include "politics/Alliance.h"
#include "politics/Diplomacy.h"
#include "politics/DiplomacyLinks.h"
#include "politics/DiplomacySprites.h"
#include "politics/Treaty.h"
#include "politics/War.h"

CDiplomacyLinks gDiplomacyLinks;

namespace {

int AllianceMembers(const CVXAlliance* alliance, int* out, int max) {
  if (alliance == nullptr || out == nullptr) return 0;
  int n = 0;
  for (auto it = alliance->Participants().Head(); !it.IsNone() && n < max; it = it.Next())
    out[n++] = *it;
  return n;
}

int AllianceLeader(const CVXAlliance* alliance) { return alliance ? alliance->GetLeader() : 0; }

bool IsGuaranteeing(const CVXCountry* guarantor, int country) {
  return guarantor && guarantor->m_pDiplomacy && guarantor->m_pDiplomacy->AmIGuaranteeing(country);
}

CVXDiplomacySprites* NewDiplomacySprites() { return new CVXDiplomacySprites; }
void InitDiplomacySprites(CVXDiplomacySprites* sprites, int country) {
  if (sprites) sprites->Init(country);
}
void DeleteDiplomacySprites(CVXDiplomacySprites* sprites) { delete sprites; }

}  // namespace

void InstallDiplomacyLinks() {
  gEconomyLinks.AllianceMembers = &AllianceMembers;
  gEconomyLinks.AllianceLeader = &AllianceLeader;
  gEconomyLinks.IsGuaranteeing = &IsGuaranteeing;
  gCountryLinks.NewDiplomacySprites = &NewDiplomacySprites;
  gCountryLinks.InitDiplomacySprites = &InitDiplomacySprites;
  gCountryLinks.DeleteDiplomacySprites = &DeleteDiplomacySprites;
}
