#pragma once
// A world of five countries for the tests of diplomacy and war: the map tests' small world with
// countries 4 and 5 added, each country with a policy of neutral sliders whose ideology,
// interventionism, land forces and the price of a declaration are taken from tables of the test.
#include <cstring>

#include "../map/MapFixture.h"
#include "core/Identity.h"
#include "country/CountryInstall.h"
#include "country/CountryLinks.h"
#include "politics/Alliance.h"
#include "politics/Diplomacy.h"
#include "politics/DomesticPolicy.h"
#include "politics/PeaceOffer.h"
#include "politics/Treaty.h"
#include "politics/War.h"
#include "script/NewText.h"
#include "session/Game.h"
#include "session/Scheduler.h"

namespace dw {
inline int gIdeology[COUNTRY_COUNT];
inline int gInterventionism[COUNTRY_COUNT];
inline int gLandSize[COUNTRY_COUNT];
inline float gBelligerenceNeeded = 0.0f;

inline int IdOf(const CVXDomesticPolicy* policy) { return policy->GetCountry()->GetCountryID(); }

inline void AddText(const char* key, const char* text) {
  if (TextStrings.Get(key)) return;
  char* copy = new char[std::strlen(text) + 1];
  std::strcpy(copy, text);
  TextStrings.Add(key, copy);
}
}  // namespace dw

class DiplomacyWorld : public MapWorld {
 protected:
  void SetUp() override {
    using namespace dw;
    savedLinks_ = gCountryLinks;
    // Events addressed to countries reach them.
    InstallCountryLinks();
    for (int i = 0; i < COUNTRY_COUNT; ++i) {
      gIdeology[i] = 0;
      gInterventionism[i] = 4;
      gLandSize[i] = 0;
    }
    gBelligerenceNeeded = 0.0f;
    // Every slider in the middle: the policy's own modifiers are neutral.
    gCountryLinks.NewDomesticPolicy = [](CVXCountry* c) {
      auto* policy = new CVXDomesticPolicy(c);
      for (int s = 0; s < POLICY_SLIDER_COUNT; ++s) policy->SetSlider(s, 5);
      return policy;
    };
    gCountryLinks.DeleteDomesticPolicy = [](CVXDomesticPolicy* p) { delete p; };
    gCountryLinks.CurrentIdeology = [](const CVXDomesticPolicy* p) { return gIdeology[IdOf(p)]; };
    gCountryLinks.PolicySlider = [](const CVXDomesticPolicy* p, int slider) {
      return slider == 6 ? gInterventionism[IdOf(p)] : 5;
    };
    gCountryLinks.BelligerenceNeeded = [](const CVXDomesticPolicy*, int) {
      return gBelligerenceNeeded;
    };
    gCountryLinks.DoWDissentCost = [](const CVXDomesticPolicy* p) {
      return 1.5f * static_cast<float>(IdOf(p));
    };
    gCountryLinks.TotalLandSize = [](const CVXCountry* c) { return gLandSize[c->GetCountryID()]; };
    gCountryLinks.AlignmentType = [](int) { return 0; };
    MapWorld::SetUp();
    if (CVXDynamicObject::_pHashTable == nullptr) CIdentity::TotalInit(NOID, 0);
    CVXDiplomacy::ClearDiploCosts();
    gEventScheduler.Erase();
    for (int id : {4, 5}) MakeCountry(id);
    for (int id = 1; id <= 5; ++id) C(id)->m_Money = 1000.0f;
  }

  void TearDown() override {
    gEventScheduler.Erase();
    while (!gGlobal.m_PeaceOffers.IsEmpty())
      gGlobal.m_PeaceOffers.Delete(gGlobal.m_PeaceOffers.Head().Get());
    while (!gGlobal.m_Treaties.IsEmpty())
      gGlobal.m_Treaties.Delete(gGlobal.m_Treaties.Head().Get());
    while (!gGlobal.m_Wars.IsEmpty()) gGlobal.m_Wars.Delete(gGlobal.m_Wars.Head().Get());
    for (int id = 0; id < COUNTRY_COUNT; ++id)
      if (C(id)) C(id)->m_pAlliance = nullptr;
    while (!gGlobal.m_Alliances.IsEmpty())
      gGlobal.m_Alliances.Delete(gGlobal.m_Alliances.Head().Get());
    MapWorld::TearDown();
    gCountryLinks = savedLinks_;
  }

  static CVXDipRelation& Rel(int from, int to) { return *C(from)->m_pDiplomacy->GetRelation(to); }

  // A treaty of the kind between two countries, at the end of the world's list.
  static CVXTreaty* Treaty(VLTTreatyType kind, int first, int second) {
    auto* treaty = new CVXTreaty;
    treaty->Create();
    treaty->Init(kind);
    treaty->m_First = first;
    treaty->m_Second = second;
    gGlobal.m_Treaties.AddTail(treaty);
    return treaty;
  }

  template <class A = CVXAlliance>
  CVXAlliance* Alliance(std::initializer_list<int> members, bool warSide) {
    CVXAlliance* alliance = new A;
    alliance->Init();
    alliance->m_bWarSide = warSide;
    alliance->Create();
    for (int id : members) alliance->AddParticipant(id);
    // The sides of a war belong to the war; the other alliances to the world's list.
    if (!warSide) gGlobal.m_Alliances.AddTail(alliance);
    return alliance;
  }

  void Today(int year, int month, int day) {
    CDate date{};
    date.year = static_cast<int16_t>(year);
    date.month = static_cast<int8_t>(month);
    date.day = static_cast<int8_t>(day);
    timer_->SetDate(date);
  }

 private:
  CCountryLinks savedLinks_;
};
