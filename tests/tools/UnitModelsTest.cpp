// The generated unit model files and modifier table read back through the game's own readers.
#include <gtest/gtest.h>

#include <string>

#include "country/CountryEconomy.h"
#include "military/DivisionTemplate.h"
#include "military/MilitaryInstall.h"
#include "script/lexer.h"
#include "session/Global.h"
#include "session/WorldLinks.h"
#include "tests/tools/GeneratedDataFolder.h"
#include "tools/datagen/UnitModels.h"

namespace {

// Loads the generated division, brigade and modifier data through gGlobal's readers and compares
// the result with the text and numbers the generator gives for the same types. The fixture
// prepares the lexer's tokens and installs the military links before a test calls a reader, then
// clears gGlobal and puts the earlier links back. Both globals outlive a test, so this order keeps
// one test's models and links out of the next.
class GeneratedUnitModels : public InGeneratedDataFolder {
 protected:
  void SetUp() override {
    InGeneratedDataFolder::SetUp();
    CLexer::InitTokens();
    // The links are copied before InstallMilitaryLinks changes them, so TearDown can put back what
    // it found.
    saved_ = gWorldLinks;
    savedCountry_ = gWorldLinks;
    savedEconomy_ = gWorldLinks;
    savedMap_ = gWorldLinks;
    // The models are read through the entries the divisions fill when the program starts.
    InstallMilitaryLinks();
  }
  void TearDown() override {
    // DeInit comes before the links are put back, so anything it reaches through gWorldLinks still
    // meets the installed entries.
    gGlobal.DeInit();
    gWorldLinks = saved_;
    gWorldLinks = savedCountry_;
    gWorldLinks = savedEconomy_;
    gWorldLinks = savedMap_;
    InGeneratedDataFolder::TearDown();
  }

  // Counts the exact text "model = {", spaces included; a file written with "model={" would count
  // as 0. Each search resumes one character past the last hit, so no block is counted twice.
  static int Blocks(const std::string& text) {
    int count = 0;
    for (size_t at = text.find("model = {"); at != std::string::npos;
         at = text.find("model = {", at + 1))
      ++count;
    return count;
  }

  CWorldLinks saved_;
  CWorldLinks savedCountry_;
  CWorldLinks savedEconomy_;
  CWorldLinks savedMap_;
};

// Sums the attack values that matter to the branch. The casts are unchecked, so IsLand and IsAir
// must agree with the real type; whatever is neither is read as naval.
float Strike(const CDivisionTemplate& m) {
  if (m.IsLand()) {
    const auto& land = static_cast<const CLandDivisionTemplate&>(m);
    return land.softattack + land.hardattack;
  }
  if (m.IsAir()) {
    const auto& air = static_cast<const CAirDivisionTemplate&>(m);
    return air.airattack + air.softattack + air.hardattack + air.strategicattack + air.navalattack;
  }
  const auto& naval = static_cast<const CNavalDivisionTemplate&>(m);
  return naval.seaattack + naval.subattack + naval.airattack;
}

}  // namespace

TEST_F(GeneratedUnitModels, EveryModelOfEveryFileLoads) {
  ASSERT_NO_THROW(gGlobal.ReadUnitModels());
  for (int t = 0; t < DIVISION_TYPE_COUNT; ++t) {
    const auto& list = gGlobal.m_DivisionTemplates[t];
    // The expected number comes from the generator's text, so a block that the reader drops or
    // reads twice shows up here.
    EXPECT_EQ(list.GetSize(), Blocks(datagen::UnitDivisionFile(t))) << DivisionTypeNames[t];
    ASSERT_FALSE(list.IsEmpty()) << DivisionTypeNames[t];
    int number = 0;
    for (auto it = list.Head(); !it.IsNone(); it = it.Next(), ++number) {
      const CDivisionTemplate& m = *it.Get();
      EXPECT_EQ(m.type, t);
      EXPECT_EQ(m.model, number);
      // Types 0 to 11 are land, 12 to 21 air and the rest naval: type 12 must answer false to
      // IsLand and true to IsAir.
      EXPECT_EQ(m.IsLand(), t < 12);
      EXPECT_EQ(m.IsAir(), t >= 12 && t < 22);
      EXPECT_GT(m.cost, 0.0f) << DivisionTypeNames[t];
      EXPECT_GT(m.buildtime, 0) << DivisionTypeNames[t];
      EXPECT_GT(m.maxspeed, 0.0f) << DivisionTypeNames[t];
      EXPECT_GT(m.defaultorganisation, 0.0f) << DivisionTypeNames[t];
      EXPECT_GT(m.supplyconsumption, 0.0f) << DivisionTypeNames[t];
      // Every type but the unarmed transports can hurt an enemy, so a battle can end.
      if (t != 19 && t != 29) {
        EXPECT_GT(Strike(m), 0.0f) << DivisionTypeNames[t];
      }
    }
    for (int k = 1; k < BRIGADE_TYPE_COUNT; ++k) {
      if (gGlobal.m_AllowedBrigades[t][k]) {
        EXPECT_FALSE(gGlobal.m_BrigadeTemplates[k].IsEmpty()) << BrigadeTypeNames[k];
      }
    }
  }
  for (int k = 0; k < BRIGADE_TYPE_COUNT; ++k) {
    EXPECT_EQ(gGlobal.m_BrigadeTemplates[k].GetSize(), Blocks(datagen::UnitBrigadeFile(k)))
        << BrigadeTypeNames[k];
    // The result is dereferenced, so each brigade type, 0 included, needs a model 0. Type 14 is
    // the one naval brigade.
    EXPECT_EQ(gGlobal.FindBrigadeTemplate(k, 0)->IsNaval(), k == 14) << BrigadeTypeNames[k];
  }
  EXPECT_TRUE(gGlobal.m_AllowedBrigades[5][8]) << "armour with heavy armour";
  EXPECT_GT(gGlobal.FindDivisionTemplate(0, 2)->cost, gGlobal.FindDivisionTemplate(0, 0)->cost)
      << "later models cost more";
}

TEST_F(GeneratedUnitModels, TheModifierTableReadsWhole) {
  gGlobal.ReadUnitModifiers();
  // The cast takes the low 16 bits as a signed number, so a cell holding 65496 compares as -40.
  for (int t = 0; t < DIVISION_TYPE_COUNT; ++t)
    for (int r = 0; r < UNIT_MODIFIER_COUNT; ++r)
      ASSERT_EQ(static_cast<int16_t>(gGlobal.m_UnitModifiers[t][r]),
                datagen::UnitModifierPercent(t, r))
          << t << " " << r;
  EXPECT_EQ(static_cast<int16_t>(gGlobal.m_UnitModifiers[0][0]), -40) << "infantry in blizzards";
}
