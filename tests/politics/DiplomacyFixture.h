#pragma once
// A few countries with chosen governments and interventionism, the registries of dynamic ids,
// the keyword table, and the world's diplomatic lists emptied around every test.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../country/CountryFixture.h"
#include "../script/ScriptTestSupport.h"
#include "../script/TreeReader.h"
#include "core/Identity.h"
#include "politics/Alliance.h"
#include "politics/Diplomacy.h"
#include "politics/DiplomacyLinks.h"
#include "politics/DomesticPolicy.h"
#include "script/NewText.h"
#include "session/Global.h"
#include "session/Scheduler.h"
#include "session/WorldLinks.h"
#include "session/timer.h"

class DiplomacyFixture : public CountryFixture {
 protected:
  void SetUp() override {
    CountryFixture::SetUp();
    CLexer::InitTokens();
    if (CVXDynamicObject::_pHashTable == nullptr) CIdentity::TotalInit(NOID, 0);
    savedDiplomacy_ = gWorldLinks;
    savedSession_ = gWorldLinks;
    // A real policy with every slider in the middle, so its modifiers are neutral; a country's
    // government is the column of the ideology matrix its left slider points at: column g is
    // government g.
    std::memcpy(savedMatrix_, CVXDomesticPolicy::_IdeologyMatrix, sizeof savedMatrix_);
    for (auto& row : CVXDomesticPolicy::_IdeologyMatrix)
      for (int g = 0; g < 10; ++g) row[g] = g;
    InstallDiplomacyLinks();
    Clear();
  }

  void TearDown() override {
    Clear();
    gEventScheduler.Erase();
    TextStrings.DeleteAll();
    gWorldLinks = savedDiplomacy_;
    gWorldLinks = savedSession_;
    std::memcpy(CVXDomesticPolicy::_IdeologyMatrix, savedMatrix_, sizeof savedMatrix_);
    CountryFixture::TearDown();
  }

  static void Clear() {
    while (!gGlobal.m_Wars.IsEmpty()) gGlobal.m_Wars.Delete(gGlobal.m_Wars.Head().Get());
    while (!gGlobal.m_PeaceOffers.IsEmpty())
      gGlobal.m_PeaceOffers.Delete(gGlobal.m_PeaceOffers.Head().Get());
    while (!gGlobal.m_Treaties.IsEmpty())
      gGlobal.m_Treaties.Delete(gGlobal.m_Treaties.Head().Get());
    while (!gGlobal.m_Alliances.IsEmpty())
      gGlobal.m_Alliances.Delete(gGlobal.m_Alliances.Head().Get());
  }

  // The country's interventionism slider: 5 keeps its policy's modifiers neutral; each step
  // above takes 0.2 off its relations' drift and 0.1 off its diplomatic prices.
  static void Interventionism(int id, int slider) {
    CVXCountry::Get(id)->m_pDomesticPolicy->SetSlider(POLICY_INTERVENTIONISM, slider);
  }

  // A country with its diplomacy initialised.
  CVXCountry& MakeCountry(int id, int government = 0) {
    CVXCountry& c = Make(id);
    for (int slider = 0; slider < POLICY_SLIDER_COUNT; ++slider)
      c.m_pDomesticPolicy->SetSlider(slider, 5);
    c.m_pDomesticPolicy->SetSlider(POLICY_POLITICAL_LEFT, government);
    c.m_pDiplomacy->Init();
    return c;
  }

  // A military alliance of the countries given, owned by the world's list.
  CVXAlliance* Alliance(std::initializer_list<int> members) {
    CVXAlliance* alliance = new CVXAlliance;
    alliance->Init();
    alliance->Create();
    for (int id : members) {
      alliance->AddParticipant(id);
      if (CVXCountry* c = CVXCountry::Get(id)) c->m_pAlliance = alliance;
    }
    gGlobal.m_Alliances.AddTail(alliance);
    return alliance;
  }

 private:
  CWorldLinks savedDiplomacy_;
  int32_t savedMatrix_[10][10] = {};
  CWorldLinks savedSession_;
};

// Writes a block as the saved game would and gives its bytes.
inline std::string BlockBytes(CLScript* block) {
  TreeHolder holder(block);
  return WrittenBytes(block, 1);
}

// A parser positioned after the "{" of a block text.
struct BlockParser {
  explicit BlockParser(const std::string& block) : parser("x = " + block) {
    EXPECT_EQ(parser->ParseSimpleStatement(), PARSE_STATEMENT);
  }
  CVXParser& operator*() { return *parser; }
  MemoryParser parser;
};

// Adds texts to the text database for the test.
inline void AddText(const char* key, const char* text) {
  char* copy = new char[std::strlen(text) + 1];
  std::strcpy(copy, text);
  TextStrings.Add(key, copy);
}

// Blocks that must each stop the load with a message that holds the text given.
struct SBadBlock {
  std::string block;
  const char* message;
};
template <class Read>
void ExpectEachStops(const std::vector<SBadBlock>& cases, Read read) {
  for (const SBadBlock& c : cases) {
    SCOPED_TRACE(c.block);
    BlockParser parser(c.block);
    const std::string message = AssertionOf([&] { read(*parser); });
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
}

// Countries 1 to 4 on a running clock at the start of 1938.
class DatedDiplomacyFixture : public DiplomacyFixture {
 protected:
  void SetUp() override {
    DiplomacyFixture::SetUp();
    InitTimer(15);
    gpTimer->SetDate(CDate{0, 0, 0, 1938});
    for (int id : {1, 2, 3, 4}) MakeCountry(id);
  }
  void TearDown() override {
    KillTimer();
    DiplomacyFixture::TearDown();
  }
};
