#pragma once
// A world of five countries for the tests of diplomacy and war: the map tests' small world with
// countries 4 and 5 added. Every slider of their policies is in the middle (5), so that the
// policy's own modifiers are neutral, but the democratic one at 4 (a democracy asks no
// belligerence before a war); the ideology is chosen through the left slider, whose columns of the
// ideology matrix name the ideologies in turn, the middle one ideology 0.
#include <cstring>

#include "../map/MapFixture.h"
#include "core/Identity.h"
#include "country/CountryInstall.h"
#include "politics/Alliance.h"
#include "politics/Diplomacy.h"
#include "politics/DomesticPolicy.h"
#include "politics/PeaceOffer.h"
#include "politics/Treaty.h"
#include "politics/War.h"
#include "script/NewText.h"
#include "session/Game.h"
#include "session/Scheduler.h"
#include "session/WorldLinks.h"

namespace dw {
// The left slider's column of an ideology: the middle column (5) is ideology 0.
inline int IdeologyColumn(int ideology) { return (ideology + 5) % 10; }

inline void SetIdeology(int id, int ideology) {
  CVXCountry::Get(id)->m_pDomesticPolicy->SetSlider(POLICY_POLITICAL_LEFT,
                                                    IdeologyColumn(ideology));
}

inline void SetSlider(int id, int slider, int value) {
  CVXCountry::Get(id)->m_pDomesticPolicy->SetSlider(slider, value);
}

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
    savedLinks_ = gWorldLinks;
    std::memcpy(savedMatrix_, CVXDomesticPolicy::_IdeologyMatrix, sizeof savedMatrix_);
    for (auto& row : CVXDomesticPolicy::_IdeologyMatrix)
      for (int ideology = 0; ideology < 10; ++ideology) row[IdeologyColumn(ideology)] = ideology;
    // Events addressed to countries reach them.
    InstallCountryLinks();
    MapWorld::SetUp();
    if (CVXDynamicObject::_pHashTable == nullptr) CIdentity::TotalInit(NOID, 0);
    CVXDiplomacy::ClearDiploCosts();
    gEventScheduler.Erase();
    for (int id : {4, 5}) MakeCountry(id);
    for (int id = 1; id <= 5; ++id) {
      C(id)->m_Money = 1000.0f;
      for (int slider = 0; slider < POLICY_SLIDER_COUNT; ++slider) SetSlider(id, slider, 5);
      SetSlider(id, POLICY_DEMOCRATIC, 4);
      SetIdeology(id, 0);
    }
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
    gWorldLinks = savedLinks_;
    std::memcpy(CVXDomesticPolicy::_IdeologyMatrix, savedMatrix_, sizeof savedMatrix_);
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
  CWorldLinks savedLinks_;
  int32_t savedMatrix_[10][10] = {};
};
