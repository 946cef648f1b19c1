// The diplomatic objects' entry points for the world state, the game object and the countries.
#include <algorithm>

#include "country/Country.h"
#include "politics/Alliance.h"
#include "politics/Diplomacy.h"
#include "politics/DiplomacyLinks.h"
#include "politics/Treaty.h"
#include "politics/War.h"
#include "session/SessionLinks.h"

CDiplomacyLinks gDiplomacyLinks;

namespace {

int FactionOfList(CVXObj* alliance) { return AllianceFaction(alliance); }

bool TreatyTerms(CVXObj* object, STreatyTerms* terms) {
  const CVXTreaty* treaty = dynamic_cast<const CVXTreaty*>(object);
  if (treaty == nullptr || terms == nullptr) return false;
  treaty->GetTerms(*terms);
  return true;
}

void SetTreatyDelivered(CVXObj* object, bool delivered, float efficiency) {
  if (CVXTreaty* treaty = dynamic_cast<CVXTreaty*>(object)) {
    treaty->m_bActive = delivered;
    treaty->m_Efficiency = efficiency;
  }
}

// 1 axis, 2 allies, 3 comintern: the faction the country takes part in; 0 for none.
int CountryFaction(int id) {
  if (gGlobal.m_pAxis && gGlobal.m_pAxis->IsParticipant(id)) return 1;
  if (gGlobal.m_pAllies && gGlobal.m_pAllies->IsParticipant(id)) return 2;
  if (gGlobal.m_pComintern && gGlobal.m_pComintern->IsParticipant(id)) return 3;
  return 0;
}

void ReadDiploCosts() { CVXDiplomacy::ReadDiploCosts(); }
void SetFlags() { CVXDipRelation::SetFlags(); }

}  // namespace

void InstallDiplomacyLinks() {
  CSessionLinks& links = gSessionLinks;
  links.CreateFactions = &CreateFactions;
  links.ReadFaction = &ReadFaction;
  links.ReadAlliance = &ReadAlliance;
  links.ReadWar = &ReadWar;
  links.ReadTreaty = &ReadTreaty;
  links.AllianceFaction = &FactionOfList;
  links.TreatyTerms = &TreatyTerms;
  links.SetTreatyDelivered = &SetTreatyDelivered;
  links.SetDiplomaticFlags = &SetFlags;
  links.ReadDiploCosts = &ReadDiploCosts;
  links.CountryFaction = &CountryFaction;
}
