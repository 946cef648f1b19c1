// The convoys' entry points: the daily run of a country's convoys, the hourly rebuild of the
// convoy lists of provinces and areas, and what the host's basic server asks of a convoy.
#include "country/Country.h"
#include "map/OwnerArea.h"
#include "map/Province.h"
#include "politics/Convoy.h"
#include "politics/PoliticsInstall.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/SessionLinks.h"

namespace {

CConvoy* FindConvoy(const CVXID& id) {
  return dynamic_cast<CConvoy*>(CVXDynamicObject::GetObjectFromID(id));
}

void UpdateConvoys() {
  for (int id = 0; id < PROVINCE_SLOTS; ++id) {
    CProvince* p = CProvince::GetProvince(id);
    if (p == nullptr) continue;
    p->GetConvoyCountries().RemoveAll();
    p->ClearConvoys();
    if (CVXOwnerArea* area = p->GetOwnerArea()) {
      area->GetConvoys().RemoveAll();
      area->GetEndingConvoys().RemoveAll();
    }
  }
  for (int c = 0; c < COUNTRY_COUNT; ++c) {
    CVXCountry* country = CVXCountry::Get(c);
    if (country == nullptr) continue;
    for (auto it = country->m_Convoys.Head(); !it.IsNone(); it = it.Next()) {
      CConvoy* convoy = it.Get();
      if (CProvince* s = convoy->GetStartProvince(); s && s->GetOwnerArea())
        s->GetOwnerArea()->GetConvoys().AddTail(convoy);
      if (CProvince* e = convoy->GetEndProvince(); e && e->GetOwnerArea())
        e->GetOwnerArea()->GetEndingConvoys().AddTail(convoy);
      for (auto step = convoy->m_Path.Head(); !step.IsNone(); step = step.Next())
        if (CProvince* p = CProvince::GetProvince(step.Get())) p->AddConvoy(convoy);
    }
  }
}

bool ConvoyFacts(const CVXID& id, SConvoyFacts* facts) {
  const CConvoy* convoy = FindConvoy(id);
  if (convoy == nullptr || convoy->m_pOwner == nullptr || facts == nullptr) return false;
  facts->owner = convoy->m_pOwner->GetCountryID();
  facts->transports = convoy->m_Transports;
  facts->escorts = convoy->m_Escorts;
  facts->freeTransports = convoy->m_pOwner->m_Transports;
  facts->freeEscorts = convoy->m_pOwner->m_Escorts;
  return true;
}

}  // namespace

void InstallConvoyLinks() {
  gSessionLinks.UpdateConvoys = &UpdateConvoys;
  gSessionLinks.ConvoyFacts = &ConvoyFacts;
}
