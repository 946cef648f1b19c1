// A province's block keeps its base revolt risk: the risk after suppression is worked out again
// from it after loading, so a game loaded and saved again keeps its provinces' risks.
#include <gtest/gtest.h>

#include <string>

#include "../map/MapFixture.h"
#include "../script/ScriptTestSupport.h"
#include "script/Script.h"

namespace {

class ProvinceRevoltRisk : public MapWorld {};

TEST_F(ProvinceRevoltRisk, TheBaseRiskIsWrittenAndReadBack) {
  CLexer::InitTokens();
  CProvince& p = P(fx::A1);
  p.SetBaseRevoltRisk(12);
  EXPECT_TRUE(p.ShouldSave());
  const std::string text = Written(p.GetScript());
  EXPECT_NE(text.find("province_revoltrisk = 12.0000"), std::string::npos) << text;
  p.SetBaseRevoltRisk(0);
  MemoryParser parser("province_revoltrisk = 7.9 }");
  p.ParseFields(*parser);
  EXPECT_EQ(p.GetBaseRevoltRisk(), 7) << "truncated, into the base risk";
}

}  // namespace
