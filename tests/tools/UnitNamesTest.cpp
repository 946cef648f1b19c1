// The generated name files, random leader names and leader tables read back through the game's
// own readers.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "country/CountryInstall.h"
#include "military/Leader.h"
#include "military/LeaderServer.h"
#include "military/MilitaryInstall.h"
#include "military/UnitServer.h"
#include "script/ScriptLinks.h"
#include "session/Global.h"
#include "session/WorldLinks.h"
#include "tests/tools/GeneratedDataFolder.h"
#include "tools/datagen/GameTables.h"
#include "tools/datagen/UnitNames.h"

namespace {

// Reads the generated unit names, division names, random leader names and leaders through the
// game's parsers and compares them with the generator's lists. The parsers fill static name bases
// and gGlobal.m_Leaders, indexed or marked by country id, so the fixture installs the country and
// military links first and empties those stores afterwards.
class GeneratedUnitNames : public InGeneratedDataFolder {
 protected:
  void SetUp() override {
    InGeneratedDataFolder::SetUp();
    // Both link tables are copied before the install calls below, because TearDown restores them
    // from these copies.
    savedSession_ = gWorldLinks;
    savedCountry_ = gWorldLinks;
    savedMap_ = gWorldLinks;
    savedScript_ = gScriptLinks;
    // The leader files name their countries by tag, through the countries' table.
    InstallCountryLinks();
    InstallMilitaryLinks();
    CIdentity::TotalInit(NOID, 0);
  }
  void TearDown() override {
    CVXUnitServer::ClearUnitNames();
    CVXLeaderServer::ClearRandomLeaderNames();
    // The list holds plain pointers, so the leaders are deleted one by one and RemoveAll then
    // drops the dangling entries. This happens before TotalCleanup ends what TotalInit began.
    for (auto it = gGlobal.m_Leaders.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
    gGlobal.m_Leaders.RemoveAll();
    CIdentity::TotalCleanup();
    gWorldLinks = savedSession_;
    gWorldLinks = savedCountry_;
    gWorldLinks = savedMap_;
    gScriptLinks = savedScript_;
    InGeneratedDataFolder::TearDown();
  }
  CWorldLinks savedSession_;
  CWorldLinks savedCountry_;
  CWorldLinks savedMap_;
  CScriptLinks savedScript_;
};

TEST_F(GeneratedUnitNames, EveryCountryHasItsUnitAndDivisionNames) {
  CVXUnitServer::ParseUnitNames();
  // The order must match the kind number given to UnitNamesOf: 0 army, 1 navy, 2 air.
  const CVXNameBase* lists[3] = {CVXUnitServer::_ArmyNameBase, CVXUnitServer::_NavyNameBase,
                                 CVXUnitServer::_AirNameBase};
  for (int i = 0; i < 10; ++i) {
    const datagen::CountryTag& c = datagen::kPlayableCountries[i];
    for (int kind = 0; kind < 3; ++kind) {
      // The generator is asked by the country's position i in kPlayableCountries, the game's list
      // by the country's id; the two numbers are not interchangeable.
      const std::vector<std::string> expected = datagen::UnitNamesOf(kind, i);
      const CVXNameBase& list = lists[kind][c.id];
      // A fatal check, because the loop below calls GetAt for each expected name and a shorter
      // list would be read past its end.
      ASSERT_EQ(list.GetSize(), static_cast<int>(expected.size())) << c.tag << " " << kind;
      for (size_t n = 0; n < expected.size(); ++n)
        EXPECT_STREQ(list.GetAt(static_cast<int>(n)), expected[n].c_str());
    }
    for (int type = 0; type < DIVISION_TYPE_COUNT; ++type)
      EXPECT_EQ(CVXUnitServer::_DivisionNameBase[c.id][type].GetSize(), 2) << c.tag << " " << type;
  }
  EXPECT_STREQ(CVXUnitServer::_DivisionNameBase[3][28].GetAt(1), "GER SS 2");
  EXPECT_TRUE(CVXUnitServer::_ArmyNameBase[0].IsEmpty());  // no row with an unknown tag
}

TEST_F(GeneratedUnitNames, RandomLeaderNamesAreFiledByCountry) {
  CVXLeaderServer::ParseRandomLeaderNames();
  for (const datagen::CountryTag& c : datagen::kPlayableCountries) {
    ASSERT_EQ(CVXLeaderServer::_NameBase[c.id].GetSize(), 4) << c.tag;
    // The name is built from the tag, so GER gives "Anton GERson"; a row filed under another
    // country fails here.
    EXPECT_EQ(std::string(CVXLeaderServer::_NameBase[c.id].GetAt(0)),
              std::string("Anton ") + c.tag + "son");
  }
}

TEST_F(GeneratedUnitNames, EveryCountryHasGeneralsAdmiralsAndAirLeaders) {
  gGlobal.LoadLeaders();
  for (const datagen::CountryTag& c : datagen::kPlayableCountries) {
    std::set<int> types;
    int count = 0;
    for (auto it = gGlobal.m_Leaders.Head(); !it.IsNone(); it = it.Next()) {
      // Leaders of the countries share one list, so each pass walks it whole and keeps those of
      // one country.
      if (it.Get()->country != c.id) continue;
      ++count;
      types.insert(it.Get()->GetType());
      EXPECT_GE(it.Get()->max_skill, it.Get()->skill);
    }
    EXPECT_EQ(count, 6) << c.tag;
    // Comparing sets demands that types 0, 1 and 2 each occur and that no other does. How the six
    // leaders divide among them is left open: 4, 1 and 1 would pass.
    EXPECT_EQ(types, (std::set<int>{0, 1, 2})) << c.tag;
  }
}

}  // namespace
