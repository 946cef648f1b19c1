// Production lines: the gearing rule, daily progress, when the next item is finished, the end
// date, the production keywords and the convoy cost table.
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "../tools/GeneratedDataFolder.h"
#include "DataFolderTest.h"
#include "PoliticsTestSupport.h"
#include "ProductionFixture.h"
#include "core/File.h"
#include "country/Country.h"
#include "country/CountryEconomy.h"
#include "politics/Building.h"
#include "politics/Development.h"
#include "session/ScenarioInformation.h"
#include "session/StartUp.h"

namespace {

// Builds production lines by hand and checks how a series of items turns progress into finished
// items, dates and text, counting days from a current date of 1936-0-0. Later groups load the cost
// tables from a db folder into static arrays that the country's cost methods then read, so a table
// keeps its values until the next load. Others write a line as a script block and parse it back,
// where the dynamic id must be free before the copy takes it. The last ones send events to the
// owning country, which finds the line by its id and reorders or removes it in its list.
TEST_F(DevelopmentTest, ANewLineIsOneItemOfOneDay) {
  CDivisionDevelopment line("1st Infantry");
  EXPECT_STREQ(line.GetName(), "1st Infantry");
  EXPECT_EQ(line.m_Size, 1);
  EXPECT_EQ(line.m_Days, 1);
  EXPECT_EQ(line.m_DaysForFirst, 1);
  EXPECT_FLOAT_EQ(line.m_LastProgress, 1.0f);
  EXPECT_FALSE(line.m_bHalted);
  EXPECT_TRUE(line.IsDivisionDev());
  EXPECT_FALSE(line.IsProvinceDev());
  EXPECT_EQ(CProvinceDevelopment().m_Type, 1);
  EXPECT_TRUE(CConvoyDevelopment().IsConvoyDev());
  EXPECT_TRUE(CBrigadeDevelopment().IsBrigadeDev());
}

// The item number counts from zero, so item 1 is the second of a series. For a division the factor
// falls by 0.2 an item down to a floor of 0.7: item 1 gives 0.8, item 2 would give 0.6 and is held
// at 0.7. A province project of the default type 1 stays at 1.0 however long the series, while
// type 3 gears like a division.
TEST_F(DevelopmentTest, GearingFactorByItem) {
  CDivisionDevelopment division;
  division.m_pOwner = owner_;
  CProvinceDevelopment industry;
  industry.m_pOwner = owner_;
  CProvinceDevelopment fort;
  fort.m_pOwner = owner_;
  fort.m_Type = 3;
  const struct {
    const CDevelopment* line;
    int item;
    float factor;
  } cases[] = {{&division, 1, 0.8f}, {&division, 2, 0.7f}, {&division, 5, 0.7f},
               {&industry, 1, 1.0f}, {&industry, 4, 1.0f}, {&fort, 1, 0.8f}};
  for (const auto& c : cases) EXPECT_NEAR(c.line->GearingFactor(c.item), c.factor, 1e-6) << c.item;
}

// A day counts as complete above 0.999 rather than at 1, so rounding in summed fractions can't
// delay an item. Completion sets the day's progress back to zero, but the total keeps what was
// really added: 0.9995 + 0.5 + 0.5 = 1.9995. The last progress is overwritten on each call, even
// by a day that adds nothing.
TEST_F(DevelopmentTest, AddProgressCompletesADayAboveNineNineNine) {
  CDevelopment line;
  EXPECT_TRUE(line.AddProgress(0.9995f));
  EXPECT_FLOAT_EQ(line.m_Progress, 0.0f);
  EXPECT_FLOAT_EQ(line.m_TotalProgress, 0.9995f);
  EXPECT_FLOAT_EQ(line.m_LastProgress, 0.9995f);
  EXPECT_FALSE(line.AddProgress(0.5f));
  EXPECT_TRUE(line.AddProgress(0.5f));
  EXPECT_FLOAT_EQ(line.m_Progress, 0.0f);
  EXPECT_FALSE(line.AddProgress(0.0f));
  EXPECT_FLOAT_EQ(line.m_LastProgress, 0.0f);
  EXPECT_FLOAT_EQ(line.m_TotalProgress, 1.9995f);
}

// The threshold of the next item is the sum of the days of the items up to and including it, each
// being the days for the first times its gearing factor. With one division done of a series
// starting at 10 days it is 10 + 8 = 18, so 17.9 isn't enough and 18.0 is. A series of zero or
// negative size has no next item, whatever its total.
TEST_F(DevelopmentTest, TheNextItemIsFinishedAtItsThreshold) {
  // Division series of 4 with 10 days for the first: thresholds 10, 18, 25, 32.
  // Industry series of 3 with 100 days for the first: 100, 200, 300.
  const struct {
    bool industry;
    // The number done picks the threshold that the total is held against; the total itself isn't
    // reduced when an item is deployed.
    int size, done, daysForFirst;
    float total;
    bool finished;
  } cases[] = {
      {false, 4, 0, 10, 9.9f, false},    {false, 4, 0, 10, 10.0f, true},
      {false, 4, 1, 10, 17.9f, false},   {false, 4, 1, 10, 18.0f, true},
      {false, 4, 2, 10, 24.9f, false},   {false, 4, 2, 10, 25.0f, true},
      {false, 4, 3, 10, 31.9f, false},   {false, 4, 3, 10, 32.0f, true},
      {true, 3, 0, 100, 99.9f, false},   {true, 3, 0, 100, 100.0f, true},
      {true, 3, 1, 100, 199.9f, false},  {true, 3, 1, 100, 200.0f, true},
      {true, 3, 2, 100, 299.9f, false},  {true, 3, 2, 100, 300.0f, true},
      {false, 0, 0, 10, 1000.0f, false}, {false, -1, 0, 10, 1000.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " " << c.done << " " << c.total);
    CDivisionDevelopment division;
    CProvinceDevelopment industry;
    // The cast gives both branches the common base type, so the reference binds to one of the two
    // objects and the virtual behaviour of its kind is kept.
    CDevelopment& line = c.industry ? static_cast<CDevelopment&>(industry) : division;
    Prepare(line, c.size, c.done, c.daysForFirst, c.total);
    EXPECT_EQ(line.IsPartFinished(), c.finished);
    EXPECT_EQ(line.CanDeployNext(), c.finished);
  }
}

// With a size of 1, the default, the end date decides instead of the progress: a total of 1000
// doesn't finish a line due tomorrow, and a total of 0 finishes one due today. Once the item is
// counted as done, nothing is left to deploy.
TEST_F(DevelopmentTest, AOneItemSeriesIsFinishedOnItsEndDateWhateverItsProgress) {
  CDivisionDevelopment line;
  line.m_TotalProgress = 1000.0f;
  line.m_EndDate = Day(1936, 0, 1);
  EXPECT_FALSE(line.IsPartFinished());
  line.m_TotalProgress = 0.0f;
  line.m_EndDate = Day(1936, 0, 0);
  EXPECT_TRUE(line.IsPartFinished());
  line.m_Done = 1;
  EXPECT_TRUE(line.IsFullyFinished());
  EXPECT_FALSE(line.CanDeployNext());
}

TEST_F(DevelopmentTest, EndDateAndNextItemDateFollowTheWorkStillToDo) {
  // Series of 3 with 10 days for the first takes 10 + 8 + 7 = 25 days.
  CDivisionDevelopment line;
  // One item is done and 5.5 days of work are in, so the series lacks 25 - 5.5 days and the second
  // item 18 - 5.5. Both are cut to whole days before they are added to the current date.
  Prepare(line, 3, 1, 10, 5.5f);
  // A date far from the expected one, so that a recalculation that did nothing would show.
  line.m_EndDate = Day(1940, 5, 5);
  line.CalculateCurrentEndDate();  // 19.5 days left: 19 added
  EXPECT_EQ(Text(line.m_EndDate), Text(Day(1936, 0, 19)));
  EXPECT_EQ(Text(line.GetNextFinished()), Text(Day(1936, 0, 12)));  // 18 - 5.5 = 12.5
  line.m_TotalProgress = 30.0f;
  line.m_EndDate = Day(1940, 5, 5);
  line.CalculateCurrentEndDate();  // nothing left: unchanged
  EXPECT_EQ(Text(line.m_EndDate), Text(Day(1940, 5, 5)));
  // An item whose threshold is already passed is due today, not on a day in the past.
  EXPECT_EQ(Text(line.GetNextFinished()), Text(Day(1936, 0, 0)));
  line.m_Size = 1;
  line.m_TotalProgress = 0.0f;
  line.CalculateCurrentEndDate();  // a one-item series keeps its date
  EXPECT_EQ(Text(line.m_EndDate), Text(Day(1940, 5, 5)));
}

TEST_F(DevelopmentTest, RollOverTextOfASeries) {
  // The line break before the gearing text is in none of these formats: the code adds it, while
  // the blank between the first two sentences comes from the first format.
  AddTexts({{"NEXTPART", "Next: %s. "},
            {"SERIESFINISHED", "All: %s"},
            {"CURR_GEARINGBONUS", "Gearing %.0f%% (%.0f%%)"}});
  // Three items of 10 days, two deployed, 20 done: the last item is due on 1936-0-5, which
  // becomes the series' end date; the gearing bonus is 1 - max(0.7, 0.6) = 30%.
  CDivisionDevelopment line;
  // The thresholds are 10, 18 and 25, so 20 days of work leave 5 for the last item.
  Prepare(line, 3, 2, 10, 20.0f);
  line.m_EndDate = Day(1936, 3, 3);
  char date[512];
  // The expected text goes through the same date conversion as the code, so the test doesn't
  // depend on the date format.
  ConvertToLocaleDate(date, Day(1936, 0, 5));
  const std::string expected =
      std::string("Next: ") + date + ". All: " + date + "\nGearing 30% (70%)";
  EXPECT_EQ(line.GetFinishedInformation(), expected);
  // Asking for the text also recalculates the stored end date, which replaces the one set above.
  EXPECT_EQ(Text(line.m_EndDate), Text(Day(1936, 0, 5)));
  // One item: the end date alone.
  CDivisionDevelopment single;
  single.m_EndDate = Day(1937, 1, 1);
  ConvertToLocaleDate(date, Day(1937, 1, 1));
  EXPECT_STREQ(single.GetFinishedInformation(), date);
}

// Unknown words and numbers are answered differently by the two families. A province keyword that
// isn't found gives kind 0, which is no project; for convoys 0 already means transports, so not
// found is 2. A number out of range gives the first keyword but an empty name, so kind 0 is
// written as "ic" and would be read back as kind 1.
TEST_F(DevelopmentTest, ProductionKeywordsAndNames) {
  AddTexts({{"HPROV_FORT", "Land Fort"}, {"CIW_ESCORTS", "Escorts"}});
  const struct {
    const char* token;
    int kind;
  } province[] = {{"ic", 1},           {"coastal_fort", 2},   {"land_fort", 3},
                  {"flak", 4},         {"infrastructure", 5}, {"air_base", 6},
                  {"naval_base", 7},   {"radar_station", 8},  {"nuclear_reactor", 9},
                  {"rocket_test", 10}, {"landfort", 0},       {"", 0}};
  for (const auto& c : province) {
    EXPECT_EQ(CProvinceDevelopment::FindType(c.token), c.kind) << c.token;
    if (c.kind > 0) {
      EXPECT_STREQ(CProvinceDevelopment::GetToken(c.kind), c.token);
    }
  }
  EXPECT_STREQ(CProvinceDevelopment::GetToken(0), "ic");
  EXPECT_STREQ(CProvinceDevelopment::GetToken(11), "ic");
  EXPECT_STREQ(CProvinceDevelopment::GetName(3), "Land Fort");
  EXPECT_STREQ(CProvinceDevelopment::GetName(0), "");
  EXPECT_STREQ(CProvinceDevelopment::GetName(11), "");
  EXPECT_EQ(CConvoyDevelopment::FindType("transports"), 0);
  EXPECT_EQ(CConvoyDevelopment::FindType("escorts"), 1);
  EXPECT_EQ(CConvoyDevelopment::FindType("ships"), 2);
  EXPECT_STREQ(CConvoyDevelopment::GetToken(1), "escorts");
  EXPECT_STREQ(CConvoyDevelopment::GetToken(0), "transports");
  EXPECT_STREQ(CConvoyDevelopment::GetToken(2), "transports");
  EXPECT_STREQ(CConvoyDevelopment::GetName(1), "Escorts");
  EXPECT_STREQ(CConvoyDevelopment::GetName(2), "");
}

// Works in an empty folder of its own, so each test decides which table the reader finds.
class ConvoyCostsTest : public PoliticsDataFolderTest {
 protected:
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // reader opens the file.
  static void Write(const char* text) { std::ofstream("db/convoy_costs.txt") << text; }
};

TEST_F(ConvoyCostsTest, TheGeneratedTableReadsBackAndFeedsTheCountrysCosts) {
  // The reader takes the table relative to the current folder, so stepping into the generated data
  // for the call is enough to select it.
  std::filesystem::current_path(GeneratedDataFolder());
  CConvoyDevelopment::ReadCostsAndTimes();
  std::filesystem::current_path(folder_);
  // transports: cost 12, 90 days, manpower 1, 1 ship; escorts: 18, 120, 1, 1.
  EXPECT_FLOAT_EQ(CConvoyDevelopment::_BuildCosts[0], 12.0f);
  EXPECT_EQ(CConvoyDevelopment::_BuildTimes[0], 90);
  EXPECT_FLOAT_EQ(CConvoyDevelopment::_ManpowerCosts[0], 1.0f);
  EXPECT_EQ(CConvoyDevelopment::_BuildSizes[0], 1);
  EXPECT_FLOAT_EQ(CConvoyDevelopment::_BuildCosts[1], 18.0f);
  EXPECT_EQ(CConvoyDevelopment::_BuildTimes[1], 120);
  // This country pays exactly the table's values, which shows that its methods read the static
  // arrays just filled.
  CVXCountry& country = Make(5);
  EXPECT_FLOAT_EQ(country.CalcConvoyDevCost(1), 18.0f);
  EXPECT_FLOAT_EQ(country.CalcConvoyDevManpower(0), 1.0f);
}

// The block's name picks the slot, not its position in the file, so escorts written first still
// fill index 1. The end of the file closes a block that has no brace.
TEST_F(ConvoyCostsTest, BlocksInEitherOrderAndAnUnclosedLastBlock) {
  Write("escorts = { size = 3 cost = 2.5 }\ntransports = { buildtime = 40 manpower = 0.5\n");
  CConvoyDevelopment::ReadCostsAndTimes();
  EXPECT_EQ(CConvoyDevelopment::_BuildSizes[1], 3);
  EXPECT_FLOAT_EQ(CConvoyDevelopment::_BuildCosts[1], 2.5f);
  EXPECT_EQ(CConvoyDevelopment::_BuildTimes[0], 40);
  EXPECT_FLOAT_EQ(CConvoyDevelopment::_ManpowerCosts[0], 0.5f);
}

// A bad key in a known block and an unknown block name end in the same assertion. The building
// table is more lenient with block names.
TEST_F(ConvoyCostsTest, UnknownKeysAndBlocksStop) {
  for (const char* text : {"transports = { speed = 3 }\n", "battleships = { cost = 3 }\n"}) {
    SCOPED_TRACE(text);
    Write(text);
    const std::string message = AssertionOf([] { CConvoyDevelopment::ReadCostsAndTimes(); });
    EXPECT_NE(message.find("Unknown Type in convoy_costs.txt"), std::string::npos) << message;
  }
}

}  // namespace

namespace {

// Writes a line, frees its id, parses the text into a second line and compares the two texts. The
// last comparison also covers the fields that have no check of their own.
TEST_F(DevelopmentTest, LineBlocksReadBackAsWritten) {
  CDivisionDevelopment line("2nd Armour");
  line.CVXDynamicObject::Create(DynamicID(4712, 3));
  line.m_Type = 5;
  line.m_Extra = 2;
  line.m_Model = 1;
  line.m_BrigadeModel = 2;
  line.m_Size = 4;
  line.m_Done = 1;
  line.m_Days = 30;
  line.m_DaysForFirst = 10;
  line.m_Cost = 7.5f;
  line.m_Manpower = 12.0f;
  line.m_bHalted = true;
  line.m_Progress = 0.25f;
  line.m_TotalProgress = 12.25f;
  line.m_EndDate = Day(1936, 4, 9);
  const std::string text = Written(line.GetScript());
  const std::string compact = Compact(text);
  EXPECT_NE(compact.find("halted = yes"), std::string::npos) << compact;
  EXPECT_EQ(compact.find("state ="), std::string::npos) << "state 0 is not written";
  // The division type, 5, and the extra, 2, are written as keywords, while the models stay plain
  // numbers.
  EXPECT_NE(compact.find("type = armor extra = sp_artillery model = 1 brigade_model = 2"),
            std::string::npos)
      << compact;
  // The block carries the id, and the line read from it registers under the same one, so the
  // writer has to give it up first.
  line.CVXDynamicObject::Destroy();

  // A saved game keeps the stated days for the first item.
  CVXScenarioInformation header;
  header.m_Saved = true;
  CVXScenarioInformation* savedHeader = gGlobal.m_pScenarioInformation;
  // The parser looks at the global header to learn whether a saved game is being read. The pointer
  // must be put back afterwards, because this header is a local of the test.
  gGlobal.m_pScenarioInformation = &header;
  TextParser parser(Inside(text));
  CDivisionDevelopment read;
  read.m_pOwner = owner_;
  read.ParseFields(*parser);
  gGlobal.m_pScenarioInformation = savedHeader;
  EXPECT_EQ(read.GetID(), DynamicID(4712, 3));
  EXPECT_STREQ(read.GetName(), "2nd Armour");
  EXPECT_EQ(read.m_Type, 5);
  EXPECT_EQ(read.m_Extra, 2);
  EXPECT_EQ(read.m_DaysForFirst, 10);
  EXPECT_TRUE(read.m_bHalted);
  EXPECT_FLOAT_EQ(read.m_TotalProgress, 12.25f);
  EXPECT_EQ(Written(read.GetScript()), text);
}

// A block may leave out its id; the line then gets a fresh one of type 4712. The parser starts
// after the opening brace and reads up to the closing one.
TEST_F(DevelopmentTest, BlocksWithoutIdOrWithUnknownKeys) {
  TextParser parser("type = escorts size = 2 }");
  CConvoyDevelopment convoy;
  convoy.ParseFields(*parser);
  EXPECT_EQ(convoy.m_Type, 1);
  EXPECT_EQ(convoy.m_Size, 2);
  EXPECT_EQ(convoy.GetID().type, 4712);
  TextParser province("type = flak location = 12 state = 2 }");
  CProvinceDevelopment project;
  project.ParseFields(*province);
  EXPECT_EQ(project.m_Type, 4);
  EXPECT_EQ(project.m_Location, 12);
  EXPECT_EQ(project.m_State, 2);
  // The counterpart of the omitted state 0: any other value has to be written, or it would be lost
  // on reading.
  EXPECT_NE(Compact(Written(project.GetScript())).find("state = 2"), std::string::npos);
  const struct {
    bool convoy;
    const char* message;
  } cases[] = {{false, "Unknown variable in Development "},
               {true, "Unknown variable in Convoy Development "}};
  // Convoy lines report an unknown key with a message of their own; a brigade line uses the
  // general one.
  for (const auto& c : cases) {
    const std::string message = AssertionOf([&] {
      TextParser bad("speed = 3 }");
      if (c.convoy)
        CConvoyDevelopment().ParseFields(*bad);
      else
        CBrigadeDevelopment().ParseFields(*bad);
    });
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
}

}  // namespace

namespace {

// Gives the owner four convoy lines with the ids 1 to 4 in that order, each with as much manpower
// as its number, so that an order or a refund tells which lines were involved.
class ProductionHandlersTest : public DevelopmentTest {
 protected:
  void SetUp() override {
    DevelopmentTest::SetUp();
    for (uint32_t n = 1; n <= 4; ++n) {
      auto* line = new CConvoyDevelopment;
      line->CVXDynamicObject::Create(DynamicID(4712, n));
      line->m_Manpower = static_cast<float>(n);
      owner_->m_Developments.AddTail(line);
    }
  }
  // One digit a line, from head to tail, which is readable because the ids stay below 10.
  std::string Order() {
    std::string text;
    for (auto it = owner_->m_Developments.Head(); !it.IsNone(); it = it.Next())
      text += std::to_string(it.Get()->GetID().number);
    return text;
  }
  // The event goes to the country and names the line in its block. The answer is 3 even when the
  // line is unknown or stays where it is.
  void Move(uint32_t line, int priority) {
    CVXPrioDevelopmentEvent event(_CVXEVT_PRIO_DEVELOPMENT_, owner_->GetID());
    event.GetBlock()->development = DynamicID(4712, line);
    event.GetBlock()->priority = priority;
    EXPECT_EQ(owner_->Update(&event), 3);
  }
};

TEST_F(ProductionHandlersTest, PriorityMovesOneLine) {
  const struct {
    uint32_t line;
    int priority;
    const char* order;
  } cases[] = {{3, 999, "3124"}, {2, -999, "1342"}, {3, 1, "1324"}, {1, 1, "1234"},
               {2, -1, "1324"},  {4, -1, "1234"},   {2, 5, "1234"}, {9, 999, "1234"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.line << " " << c.priority);
    Move(c.line, c.priority);
    EXPECT_EQ(Order(), c.order);
    // Back to 1234 for the next case.
    for (auto it = owner_->m_Developments.Head(); !it.IsNone(); it = owner_->m_Developments.Head())
      owner_->m_Developments.Remove(it);
    // Taking a line off the list doesn't free it, so all four can still be found by id and
    // appended in their first order.
    for (uint32_t n = 1; n <= 4; ++n)
      owner_->m_Developments.AddTail(
          static_cast<CDevelopment*>(CVXDynamicObject::GetObjectFromID(DynamicID(4712, n))));
  }
}

// Cancelling takes the line off the owner's list and destroys it, so its id no longer finds
// anything. The refund depends on whether the line was running, which is why one of the two is
// halted first.
TEST_F(ProductionHandlersTest, CancellingGivesBackTheManpowerOfARunningLine) {
  const float before = owner_->GetManPower();
  static_cast<CDevelopment*>(CVXDynamicObject::GetObjectFromID(DynamicID(4712, 2)))->m_bHalted =
      true;
  for (uint32_t n : {3u, 2u}) {
    CVXIdentityEvent event(_CVXEVT_CANCEL_DEVELOPMENT_, owner_->GetID());
    event.GetBlock()->object = DynamicID(4712, n);
    EXPECT_EQ(owner_->Update(&event), 3);
  }
  EXPECT_EQ(Order(), "14");
  EXPECT_EQ(CVXDynamicObject::GetObjectFromID(DynamicID(4712, 3)), nullptr);
  // Line 3 gives back 3; the halted line 2 had taken nothing.
  EXPECT_FLOAT_EQ(owner_->GetManPower(), before + 3.0f);
}

}  // namespace

namespace {

class BuildingCostsTest : public PoliticsDataFolderTest {
 protected:
  static void Write(const char* text) { std::ofstream("db/building_costs.txt") << text; }
};

TEST_F(BuildingCostsTest, TheGeneratedTableReadsBackAndFeedsTheCountrysCosts) {
  std::filesystem::current_path(GeneratedDataFolder());
  CBuilding::ReadCostsAndTimes();
  std::filesystem::current_path(folder_);
  // Block i (ic first): cost 2 + i / 2, time 180 + 30 (i mod 4), manpower i mod 3, size 1.
  const struct {
    // For the rocket test site i is 9: the cost is 2 + 4 = 6, because i / 2 is a whole-number
    // division, the time 180 + 30 × 1 = 210 and the manpower 9 mod 3 = 0. For the naval base i is
    // 6, giving 5, 240 and 0.
    int kind;
    float cost;
    int time;
    float manpower;
  } cases[] = {{PROJECT_INDUSTRY, 2.0f, 180, 0.0f},
               {PROJECT_INFRASTRUCTURE, 4.0f, 180, 1.0f},
               {PROJECT_NAVAL_BASE, 5.0f, 240, 0.0f},
               {PROJECT_ROCKET_TEST_SITE, 6.0f, 210, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_FLOAT_EQ(CBuilding::_BuildCosts[c.kind], c.cost);
    EXPECT_EQ(CBuilding::_BuildTimes[c.kind], c.time);
    EXPECT_FLOAT_EQ(CBuilding::_ManpowerCosts[c.kind], c.manpower);
    EXPECT_FLOAT_EQ(CBuilding::_BuildSizes[c.kind], 1.0f);
  }
  CVXCountry& country = Make(5);
  EXPECT_FLOAT_EQ(country.CalcProvinceDevCost(PROJECT_NAVAL_BASE), 5.0f);
  EXPECT_FLOAT_EQ(country.CalcProvinceDevManpower(PROJECT_INFRASTRUCTURE), 1.0f);
}

// Block names that aren't building keywords share the slot of kind none instead of stopping the
// reader. A block sets just the keys it holds, so the cost from the first survives the second,
// which adds the size. An unknown key still asserts.
TEST_F(BuildingCostsTest, OtherBlockNamesFillKindNoneAndUnknownKeysStop) {
  Write("bunker = { cost = 3 }\nflak = { size = 2.5\n");
  CBuilding::ReadCostsAndTimes();
  EXPECT_FLOAT_EQ(CBuilding::_BuildCosts[PROJECT_NONE], 3.0f);
  // "flak" is a production keyword, not a building keyword.
  EXPECT_FLOAT_EQ(CBuilding::_BuildSizes[PROJECT_NONE], 2.5f);
  Write("ic = { speed = 3 }\n");
  const std::string message = AssertionOf([] { CBuilding::ReadCostsAndTimes(); });
  EXPECT_NE(message.find("Unknown Type in building_costs.txt"), std::string::npos) << message;
}

// Infrastructure is a share and ends at 1, the fort and the rocket test site end at 10, and
// industry at 100. Kind none and numbers beyond the last kind also get 100, so a caller can't tell
// an invalid kind by its cap.
TEST(BuildingSizes, TheLevelCapOfEachKind) {
  EXPECT_FLOAT_EQ(CBuilding::GetMaxSize(PROJECT_INFRASTRUCTURE), 1.0f);
  EXPECT_FLOAT_EQ(CBuilding::GetMaxSize(PROJECT_LAND_FORT), 10.0f);
  EXPECT_FLOAT_EQ(CBuilding::GetMaxSize(PROJECT_ROCKET_TEST_SITE), 10.0f);
  EXPECT_FLOAT_EQ(CBuilding::GetMaxSize(PROJECT_INDUSTRY), 100.0f);
  EXPECT_FLOAT_EQ(CBuilding::GetMaxSize(PROJECT_NONE), 100.0f);
  EXPECT_FLOAT_EQ(CBuilding::GetMaxSize(static_cast<VLTProvinceProject>(11)), 100.0f);
}

}  // namespace
