// The convoys' entry points: the daily run of a country's convoys, and what the countries' commands
// ask of a convoy.
#include "country/CommandLinks.h"
#include "country/Country.h"
#include "country/CountryEconomy.h"
#include "country/CountryLinks.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "politics/Convoy.h"
#include "politics/PoliticsInstall.h"
#include "session/Game.h"
#include "session/Global.h"

namespace {

void RunConvoys(CVXCountry* country) {
  const bool host = CVXGame::IsHost();
  for (auto it = country->m_Convoys.Head(); !it.IsNone(); it = it.Next()) {
    CConvoy* convoy = it.Get();
    bool ask = false;
    if (convoy->IsActive()) {
      convoy->BuildProducedInArea();
      convoy->TickResources();
    } else {
      ask = convoy->HasNoPath();
    }
    if (convoy->IsPathBlocked()) ask = true;
    if (ask && host) RequestConvoyPath(convoy->GetID());
  }
}

}  // namespace

void InstallConvoyLinks() {
  gEconomyLinks.RunConvoys = &RunConvoys;
  gCountryLinks.DeleteConvoy = [](CConvoy* convoy) { delete convoy; };
  gCommandLinks.ConvoyID = [](CConvoy* convoy) -> CVXID { return convoy->GetID(); };
}
