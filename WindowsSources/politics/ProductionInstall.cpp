// The production lines' servers and what the game object and the units ask of production lines.
#include "country/Country.h"
#include "map/Province.h"
#include "politics/Building.h"
#include "politics/Development.h"
#include "politics/DiplomacyServer.h"
#include "politics/InvestmentServer.h"
#include "politics/PoliticsInstall.h"
#include "politics/ProductionTick.h"
#include "session/Global.h"
#include "session/SessionLinks.h"

void InstallProductionLinks() {
  // Both servers live as long as the program: a game only makes sure they exist.
  gSessionLinks.InvestmentServer.Create = [] { InvestmentServer(); };
  gSessionLinks.InvestmentServer.Delete = [] {};
  gSessionLinks.InvestmentServer.Update = [](CVXEvent* e) { return InvestmentServer().Update(e); };
  gSessionLinks.DiplomacyServer.Create = [] { DiplomacyServer(); };
  gSessionLinks.DiplomacyServer.Delete = [] {};
  gSessionLinks.DiplomacyServer.Update = [](CVXEvent* e) { return DiplomacyServer().Update(e); };
  gSessionLinks.ClearDevelopments = [](int id) {
    if (CProvince* province = CProvince::GetProvince(id))
      province->GetProductionLines().RemoveAll();
  };
  InstallConvoyLinks();
}
