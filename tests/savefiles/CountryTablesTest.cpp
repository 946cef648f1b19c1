// The country block's unit tables written and read through the country's own operations: upgrade
// templates through their owner's blocks, models that grow, flags of the creation kept.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/Debug.h"
#include "core/Identity.h"
#include "country/Country.h"
#include "military/Leader.h"
#include "military/MilitaryInstall.h"
#include "savefiles/KeptStatements.h"
#include "savefiles/SaveBlocks.h"
#include "session/Global.h"
#include "tests/country/CountryFixture.h"
#include "tests/script/TreeReader.h"

namespace {

class CountryTablesTest : public CountryFixture {
 protected:
  void SetUp() override {
    CountryFixture::SetUp();
    CLexer::InitTokens();
  }
  // Reads the text as the body of a block (its "{" already taken) with the reader given.
  template <class Read>
  static void ReadBlock(const std::string& text, Read read) {
    std::FILE* stream = std::tmpfile();
    std::fputs(text.c_str(), stream);
    std::rewind(stream);
    CVXParser parser(new CLexer(stream, "block"));
    read(parser);
  }
};

}  // namespace

// The unit tables name division types and brigade kinds by keywords, which are looked up once;
// every later call answers the same.
TEST_F(CountryTablesTest, DivisionTypesAndBrigadeKindsGoByTheirKeywords) {
  const struct {
    int type;
    uint32_t keyword;
  } divisions[] = {{0, KW_INFANTRY}, {10, KW_HQ}, {27, KW_CARRIER}, {29, KW_TRANSPORT}};
  const struct {
    int kind;
    uint32_t keyword;
  } brigades[] = {{0, KW_NONE}, {1, KW_ARTILLERY}, {11, KW_ANTI_AIR}, {12, KW_POLICE}};
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& c : divisions) {
      EXPECT_EQ(DivisionTypeKeyword(c.type), c.keyword) << c.type;
      EXPECT_EQ(DivisionTypeOf(c.keyword), c.type) << c.type;
    }
    for (const auto& c : brigades) {
      EXPECT_EQ(BrigadeKindKeyword(c.kind), c.keyword) << c.kind;
      EXPECT_EQ(BrigadeKindOf(c.keyword), c.kind) << c.kind;
    }
    EXPECT_EQ(DivisionTypeOf(KW_TRANSPORTS), 29);
    EXPECT_EQ(DivisionTypeOf(KW_ARTILLERY), 30);  // no division type
    EXPECT_EQ(BrigadeKindOf(KW_INFANTRY), 15);    // no brigade kind
    EXPECT_EQ(DivisionTypeKeyword(-1), static_cast<uint32_t>(KW_NONE));
    EXPECT_EQ(DivisionTypeKeyword(30), static_cast<uint32_t>(KW_NONE));
    EXPECT_EQ(BrigadeKindKeyword(15), static_cast<uint32_t>(KW_NONE));
  }
}

TEST_F(CountryTablesTest, UpgradeTemplatesGoThroughTheirOwnBlocks) {
  InstallMilitaryLinks();
  CVXCountry& first = Make(3);
  ASSERT_NE(first.m_UpgradeTemplates[0], nullptr);
  TreeHolder written(first.GetUpgradeTemplateScript());
  const std::string text = WrittenBytes(written.root, 3);
  // Every division type, then every brigade kind, "none" included.
  EXPECT_EQ(text.rfind("{ infantry = { ", 0), 0u) << text;
  EXPECT_NE(text.find(" transport = { "), std::string::npos);
  EXPECT_NE(text.find(" none = { "), std::string::npos);
  EXPECT_NE(text.find(" cag = { "), std::string::npos);
  CVXCountry& second = Make(4);
  ReadBlock(text.substr(2), [&](CVXParser& parser) { second.ParseUpgradeTemplates(parser); });
  TreeHolder again(second.GetUpgradeTemplateScript());
  EXPECT_EQ(WrittenBytes(again.root, 3), text);
  // The templates go with the countries at the fixture's end, which then restores the links.
}

TEST_F(CountryTablesTest, ModelListsGrowAndCreationFlagsAreWrittenWhenLost) {
  // A model database of three infantry models and two carrier air groups, none of armour.
  for (int i = 0; i < 3; ++i) gGlobal.m_DivisionTemplates[DIV_INFANTRY].AddTail(nullptr);
  for (int i = 0; i < 2; ++i) gGlobal.m_BrigadeTemplates[EXTRA_CAG].AddTail(nullptr);
  CVXCountry& country = Make(3);
  ReadBlock("infantry = { 0 2 } cag = { 1 } }",
            [&](CVXParser& parser) { country.ParseModels(parser, false); });
  EXPECT_THROW(ReadBlock("infantry = { 3 } }",
                         [&](CVXParser& parser) { country.ParseModels(parser, true); }),
               CReleaseAssertion)
      << "model 3 of three";
  EXPECT_THROW(
      ReadBlock("armor = { } }", [&](CVXParser& parser) { country.ParseModels(parser, false); }),
      CReleaseAssertion)
      << "the list holds model 0 from the creation, and armour has no model";
  gGlobal.m_DivisionTemplates[DIV_INFANTRY].RemoveAll();
  gGlobal.m_BrigadeTemplates[EXTRA_CAG].RemoveAll();
  TreeHolder models(country.GetModelsScript(false));
  const std::string text = WrittenBytes(models.root, 3);
  // Brigade kinds first (none never), then division types; a list read into model 0 gains no
  // second 0.
  EXPECT_EQ(text.rfind("{ artillery = { 0 } ", 0), 0u) << text;
  EXPECT_NE(text.find("cag = { 0 1 } infantry = { 0 2 } cavalry = { 0 } "), std::string::npos)
      << text;
  EXPECT_EQ(text.find("none"), std::string::npos);

  ReadBlock("militia = no armor = yes }",
            [&](CVXParser& parser) { country.ParseAllowedDivisions(parser); });
  TreeHolder allowed(country.GetAllowedDivisionScript());
  EXPECT_EQ(WrittenBytes(allowed.root, 3), "{ armor = yes militia = no transport = yes } ");

  ReadBlock("destroyer = 0.2 transports = 0.25 }",
            [&](CVXParser& parser) { country.ParseMaxPositioning(parser); });
  TreeHolder positioning(country.GetMaxPositioningScript());
  EXPECT_EQ(WrittenBytes(positioning.root, 3), "{ transport = 0.2500 } ") << "0.2 is not written";
}

// A key whose objects exist goes through their reader, and nothing of it is kept: the computer
// player's file is loaded into the preferences, which are written back as a block second.
TEST_F(CountryTablesTest, ObjectKeysGoThroughTheirReadersOrAreKeptAsRead) {
  CIdentity::TotalInit(NOID, 0);
  CVXCountry& country = Make(3);
  ReadBlock(
      "ai = \"default.ai\" leader = { id = { type = 6 id = 7 } name = \"Abel\" } "
      "leader = { id = { type = 6 id = 8 } name = \"Baker\" } capital = 5 }",
      [&](CVXParser& parser) { country.ParseFields(parser); });
  EXPECT_EQ(country.m_Leaders.GetSize(), 2);
  EXPECT_FALSE(HasKeptStatement(KeptCountry(3), KW_LEADER));
  EXPECT_FALSE(HasKeptStatement(KeptCountry(3), KW_AI));
  EXPECT_STREQ(country.GetPreferenceFile(), "default.ai");
  TreeHolder block(country.GetScript());
  const std::string text = WrittenBytes(block.root);
  EXPECT_NE(text.find("\n    tag = GER \n    ai = { \n"), std::string::npos) << text;
  EXPECT_LT(text.find("ai = {"), text.find("capital = 5"));
  EXPECT_LT(text.find("name = \"Abel\""), text.find("name = \"Baker\""));
  EXPECT_NE(text.find("name = \"Baker\""), std::string::npos);
  country.m_Leaders.RemoveAll();
  for (auto it = gGlobal.m_Leaders.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  gGlobal.m_Leaders.RemoveAll();
  ClearKeptStatements();
  CIdentity::TotalCleanup();
}
