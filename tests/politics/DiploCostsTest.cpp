// The diplomatic price table: the generated file read back, every read from empty, the mod
// folder first, and the prices of actions.
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "../tools/GeneratedDataFolder.h"
#include "DiplomacyFixture.h"
#include "core/File.h"
#include "tools/datagen/DiploCosts.h"

namespace {

class DiploCostsTest : public DiplomacyFixture {
 protected:
  // The first data file a program opens moves it into the data folder once: that is done
  // first, and the files of a test are written to and read from a folder of its own.
  void SetUp() override {
    DiplomacyFixture::SetUp();
    szModDir[0] = '\0';
    SetDataPath();
    previous_ = std::filesystem::current_path();
    char pattern[] = "/tmp/veltara-diplo-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    szModDir[0] = '\0';
    CVXDiplomacy::ClearDiploCosts();
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
    DiplomacyFixture::TearDown();
  }
  std::filesystem::path previous_, folder_;
  static void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
};

TEST_F(DiploCostsTest, TheGeneratedTableReadsBackEntryByEntry) {
  std::filesystem::current_path(GeneratedDataFolder());
  CVXDiplomacy::ReadDiploCosts();
  std::filesystem::current_path(folder_);
  for (int action = 0; action < 26; ++action)
    EXPECT_FLOAT_EQ(CVXDiplomacy::GetDiploCost(action), datagen::kDiploCosts[action]) << action;
  EXPECT_FLOAT_EQ(CVXDiplomacy::GetDiploCost(26), 0);
}

TEST_F(DiploCostsTest, EveryReadStartsFromEmptySoAModsCostsHoldOnlyForItsGame) {
  Write("db/diplo_costs.txt", "diplomacy = { -1 -2 -3 }\n");
  Write("mod/db/diplo_costs.txt", "; the mod's prices\ndiplomacy = { -7, -8 }\n}\n");
  CVXDiplomacy::ReadDiploCosts();
  EXPECT_FLOAT_EQ(CVXDiplomacy::GetDiploCost(2), -3);
  std::snprintf(szModDir, sizeof szModDir, "mod");
  CVXDiplomacy::ReadDiploCosts();
  EXPECT_FLOAT_EQ(CVXDiplomacy::GetDiploCost(0), -7);
  EXPECT_FLOAT_EQ(CVXDiplomacy::GetDiploCost(1), -8);
  EXPECT_FLOAT_EQ(CVXDiplomacy::GetDiploCost(2), 0);
  szModDir[0] = '\0';
  CVXDiplomacy::ReadDiploCosts();
  EXPECT_FLOAT_EQ(CVXDiplomacy::GetDiploCost(0), -1);
}

TEST_F(DiploCostsTest, BadFilesStopWithTheirMessages) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"price = { 1 }\n", "Unknown Type in 'diplo_costs.txt'"},
      {"diplomacy = 5\n", "diplo_costs.txt"},
      {"diplomacy = { 1 2\n", "diplo_costs.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Write("db/diplo_costs.txt", c.text);
    const std::string message = AssertionOf([] { CVXDiplomacy::ReadDiploCosts(); });
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
}

// The entries are asked by action from a kept table: clearing empties it, and a file stopped by
// an error leaves what its good statements read before it.
TEST_F(DiploCostsTest, TheEntriesByActionFollowEveryClearAndEveryRead) {
  Write("db/diplo_costs.txt", "diplomacy = { -1 -2 }\n");
  CVXDiplomacy::ReadDiploCosts();
  EXPECT_FLOAT_EQ(CVXDiplomacy::GetDiploCost(1), -2);
  CVXDiplomacy::ClearDiploCosts();
  EXPECT_FLOAT_EQ(CVXDiplomacy::GetDiploCost(0), 0);
  EXPECT_FLOAT_EQ(CVXDiplomacy::GetDiploCost(1), 0);
  Write("db/diplo_costs.txt", "diplomacy = { -4 -5 }\nprice = { 1 }\n");
  const std::string message = AssertionOf([] { CVXDiplomacy::ReadDiploCosts(); });
  EXPECT_NE(message.find("Unknown Type"), std::string::npos) << message;
  EXPECT_FLOAT_EQ(CVXDiplomacy::GetDiploCost(0), -4);
  EXPECT_FLOAT_EQ(CVXDiplomacy::GetDiploCost(1), -5);
  EXPECT_FLOAT_EQ(CVXDiplomacy::GetDiploCost(2), 0);
  EXPECT_FLOAT_EQ(CVXDiplomacy::GetDiploCost(-1), 0);
}

TEST_F(DiploCostsTest, APriceIsTheNegatedEntryByPolicyAndControl) {
  Write("db/diplo_costs.txt", "diplomacy = { -50 10 }\n");
  CVXDiplomacy::ReadDiploCosts();
  CVXCountry& a = MakeCountry(1);
  MakeCountry(2);
  struct Case {
    int control;
    int interventionism;  // 5: the policy's factor 1; 6: 0.9
    int action, type;
    int price;
  } cases[] = {
      {CONTROL_LOCAL, 5, 0, 0, 50},     // costs 50
      {CONTROL_LOCAL, 6, 0, 16, 45},    // the type does not matter to a player
      {CONTROL_LOCAL, 5, 1, 0, -10},    // a positive entry pays
      {CONTROL_COMPUTER, 5, 0, 0, 25},  // half for a computer
      {CONTROL_COMPUTER, 6, 0, 0, 22},  // 22.5 cut toward zero
      {CONTROL_COMPUTER, 5, 0, 16, 0}, {CONTROL_COMPUTER, 5, 0, 20, 0},
      {CONTROL_COMPUTER, 5, 1, 0, -5}, {CONTROL_LOCAL, 5, 25, 0, 0},  // beyond the table
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.control << " " << c.interventionism << " " << c.action << " " << c.type);
    gCountryControl[1] = c.control;
    Interventionism(1, c.interventionism);
    EXPECT_EQ(a.m_pDiplomacy->GetCost(static_cast<VLTDiplomacyAction>(c.action), c.type, 2),
              c.price);
  }
  EXPECT_EQ(a.m_pDiplomacy->GetCost(DIPLO_DECLARE_WAR, 0, 40), 0);  // no such target
}

}  // namespace
