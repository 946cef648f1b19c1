// The front end's entries in the session's and the event system's tables.
#include "frontend/FrontEndInstall.h"

#include "frontend/FrontendScenario.h"
#include "frontend/NewFrontEnd.h"
#include "session/WorldLinks.h"

// Fills the callback table gWorldLinks with small functions that forward to the page manager, the
// pages and the country table, so that other modules can reach the front end through the table
// alone.
void InstallFrontEndLinks() {
  CWorldLinks& session = gWorldLinks;
  session.FrontEndActive = [] { return gFrontEnd.IsActive(); };
  session.ActivateFrontEnd = [](int page) { gFrontEnd.Activate(page); };
  session.DeactivateFrontEnd = [] { gFrontEnd.Deactivate(); };
  session.DrawFrontEnd = [] { gFrontEnd.Draw(DRAW_NORMAL); };
  session.FrontEndPageKind = [] {
    CFrontEndPageBase* page = gFrontEnd.GetPage();
    // -1 means that no page is open.
    return page ? page->GetThis() : -1;
  };
  session.ChosenScenario = [] { return gFrontEnd.GetScenarioName(); };
  session.GameIdentifier = [] { return static_cast<uint32_t>(gFrontEnd.GetSeed()); };
  session.CurrentCountry = [](int position) {
    // A position outside the table gives 0 and is never used as an index.
    return position >= 0 && position < kCurrentCountrySlots ? CurrentCountries[position] : 0;
  };
  session.DestroyFrontEndPages = [] { CFrontEndPageBase::Destroy(); };
  gWorldLinks.FrontEndUpdate = [](CVXEvent* event) { return gFrontEnd.Update(event); };
}
