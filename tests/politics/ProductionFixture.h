#pragma once
// A country whose production lines follow known gearing: the fixture of the production tests.
#include <string>

#include "PoliticsTestSupport.h"
#include "country/Country.h"
#include "country/CountryEconomy.h"
#include "politics/DomesticPolicy.h"
#include "session/Global.h"

// Economy values 4 and 5 are 0.8 and 0.2 and the owner's gearing modifier 1.1 (its professional
// army slider at 0): the factor of item i is max(1 - 1.1 + 0.8, 1 - 0.2 i), so 0.8 for the second
// item and 0.7 from the third.
class DevelopmentTest : public PoliticsTest {
 protected:
  void SetUp() override {
    PoliticsTest::SetUp();
    savedE4_ = gGlobal.m_EconomyVars[4];
    savedE5_ = gGlobal.m_EconomyVars[5];
    gGlobal.m_EconomyVars[4] = 0.8f;
    gGlobal.m_EconomyVars[5] = 0.2f;
    owner_ = &Make(5);
    owner_->m_pDomesticPolicy->SetSlider(POLICY_PROFESSIONAL_ARMY, 0);
    SetDate(1936, 0, 0);
  }
  void TearDown() override {
    gGlobal.m_EconomyVars[4] = savedE4_;
    gGlobal.m_EconomyVars[5] = savedE5_;
    PoliticsTest::TearDown();
  }
  template <class Line>
  void Prepare(Line& line, int size, int done, int daysForFirst, float total) {
    line.m_pOwner = owner_;
    line.m_Size = size;
    line.m_Done = done;
    line.m_DaysForFirst = daysForFirst;
    line.m_TotalProgress = total;
  }
  static CDate Day(int year, int month, int day) {
    CDate date{};
    date.year = static_cast<int16_t>(year);
    date.month = static_cast<int8_t>(month);
    date.day = static_cast<int8_t>(day);
    return date;
  }
  static std::string Text(const CDate& d) {
    return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
  }
  CVXCountry* owner_ = nullptr;

 private:
  float savedE4_ = 0.0f, savedE5_ = 0.0f;
};
