// Tests of a country's government and research statements: written, read into another country
// and written again the same; the list rules of the reader.
#include "PoliticsTestSupport.h"
#include "history/Command.h"
#include "politics/DomesticPolicy.h"
#include "politics/GovernmentScript.h"
#include "politics/Minister.h"
#include "politics/Technology.h"
#include "politics/TechnologyProject.h"
#include "politics/TechnologyTeam.h"
#include "session/Global.h"

namespace {

// Each test starts with one technology group in slot 2 of the static table: application 3010 with
// two components and 3020 with one. The tests' technology ids refer to these, and 9999 is an id
// that has no application.
class GovernmentScriptTest : public PoliticsTest {
 protected:
  void SetUp() override {
    PoliticsTest::SetUp();
    CTechnology::_TechGroups[2] = new CTechnology(2);
    TextParser parser(
        "application = { id = 3010 component = { id = 3011 } component = { id = 3012 } } "
        "application = { id = 3020 component = { id = 3021 } } }");
    CTechnology::_TechGroups[2]->ParseFields(*parser);
  }
  void TearDown() override {
    for (auto it = gGlobal.m_Ministers.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
    gGlobal.m_Ministers.RemoveAll();
    // Taken by reference, so the slot in the static table itself becomes null and the next test
    // finds no deleted group there.
    for (CTechnology*& g : CTechnology::_TechGroups) {
      delete g;
      g = nullptr;
    }
    PoliticsTest::TearDown();
  }
  // Projects go before teams because a project points at its team.
  static void DropObjects(CVXCountry& country) {
    for (auto it = country.m_Projects.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
    country.m_Projects.RemoveAll();
    for (auto it = country.m_Teams.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
    country.m_Teams.RemoveAll();
  }
  // The order is part of the result, since tests compare the whole text. Teams come before
  // projects, so on reading, the team a project names is already in the country.
  static std::string Block(const CVXCountry& country) {
    CLSList* list = new CLSList;
    list->Append(new CLSymbol(KW_POLICY, PolicyScript(country)));
    AppendMinisters(country, list);
    AppendGovernmentPositions(country, list);
    AppendTechTeams(country, list);
    AppendTechnologyLists(country, list);
    AppendProjects(country, list);
    return Written(list);
  }
  static void Read(CVXCountry& country, const std::string& block, bool savedGame) {
    TextParser parser(Inside(block));
    // Each pass parses one statement and offers it to the reader, which has to know its key. A
    // failing ASSERT_TRUE leaves just this function; the calling test goes on.
    while ((*parser).ParseBlockStatement() == PARSE_STATEMENT)
      ASSERT_TRUE(ReadGovernmentStatement(country, *parser, savedGame)) << (*parser).GetKey().text;
  }
};

TEST_F(GovernmentScriptTest, GovernmentAndResearchSurviveASaveAndALoad) {
  CVXCountry& from = Make(3);
  SetDate(1937, 4, 2);
  from.m_pDomesticPolicy->SetSlider(POLICY_FREEDOM, 8);
  from.m_pDomesticPolicy->SetBoostedNow();
  for (uint32_t n = 1; n <= 2; ++n) {
    auto* minister = new CMinister;
    // The qualified call picks the base class's Create and passes a fixed id, so the saved text
    // can be searched for that id below.
    minister->CVXDynamicObject::Create(DynamicID(9, 300 + n));
    minister->SetName(n == 1 ? "Ada Voss" : "Bo Lind");
    minister->SetCountry(3);
    minister->SetPosition(n == 1 ? HeadOfState : ChiefOfAir);
    minister->AddAcceptedCategory(n == 1 ? 6 : 2);
    minister->AddCabinet(n == 1 ? CABINET_RULING : CABINET_A);
    minister->GetAYears().AddTail(1939);
    minister->SetPersonality(30 + static_cast<int>(n));
    minister->SetLoyalty(static_cast<int>(n));
    gGlobal.m_Ministers.AddTail(minister);
  }
  from.m_Ministers[HeadOfState] = DynamicID(9, 301);
  from.m_DormantMinisters.AddTail(DynamicID(9, 302));
  for (uint32_t n = 1; n <= 2; ++n) {
    auto* team = new CTechnologyTeam;
    team->CVXDynamicObject::Create(DynamicID(10, 40 + n));
    team->SetName("Lab");
    team->m_Skill = 4.0f + static_cast<float>(n);
    team->SetSpeciality(static_cast<int>(n));
    team->m_Country = 3;
    from.m_Teams.AddTail(team);
  }
  // The slot takes team 42 while the project below gets the first team, 41, so a mix-up of the two
  // would show.
  from.SetTechSlot(0, DynamicID(10, 42));
  from.m_KnownTechs.AddTail(CVXID(17, 3020));
  from.m_Blueprints.AddTail(CVXID(17, 3010));
  from.m_DeactivatedTechs.AddTail(CVXID(17, 3020));
  from.m_Inventions.AddTail(CVXID(ID_GAMEEVENT, 12));
  auto* project = new CTechnologyProject(&from);
  project->CVXDynamicObject::Create(DynamicID(17, 5));
  project->SetTechnology(CTechnology::FindApp(3010));
  project->SetTeam(*from.m_Teams.Head());
  // Application 3010 has two components, hence two progress values. 33.25 has an exact binary
  // form, so storing it in a float loses nothing.
  project->SetProgress(0, 100.0f);
  project->SetProgress(1, 33.25f);
  project->m_bOngoing = true;
  from.m_Projects.AddTail(project);

  const std::string saved = Block(from);
  // The lists carry bare numbers: team 42 is written into its slot without its type 10, and the
  // reader has to put the type back. Slider 8 is written as 9.
  for (const char* part : {"minister = {", "HeadOfState = { type = 9 id = 301 }", "tech_team = {",
                           "team_slots = { 42 0 0 0 0 }", "techapps = { 3020 }",
                           "blueprints = { 3010 }", "deactivate = { 3020 }", "inventions = { 12 }",
                           "dormant_ministers = { 302 }", "application = {", "freedom = 9"})
    EXPECT_NE(Compact(saved).find(part), std::string::npos) << part;

  // The objects go as a new game's would, and another country reads the statements.
  for (auto it = gGlobal.m_Ministers.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  gGlobal.m_Ministers.RemoveAll();
  // With the first country's objects gone, the ministers, teams and project found later can only
  // have come from the text.
  DropObjects(from);
  CVXCountry& to = Make(3 + 3);
  Read(to, saved, true);
  EXPECT_EQ(to.m_MinisterReplacements.GetSize(), 2) << "each minister read is recorded";
  EXPECT_EQ(to.m_Ministers[HeadOfState], DynamicID(9, 301));
  EXPECT_EQ(to.m_pDomesticPolicy->GetSlider(POLICY_FREEDOM), 8);
  EXPECT_EQ(to.m_pDomesticPolicy->GetBoostDate().year, 1938);
  ASSERT_EQ(to.m_Projects.GetSize(), 1);
  CTechnologyProject& read = *to.m_Projects.Head().Get();
  EXPECT_EQ(read.GetTeam(), to.m_Teams.Head().Get());
  EXPECT_FLOAT_EQ(read.GetRawProgress(1), 33.25f);
  EXPECT_EQ(to.GetTechSlot(0), DynamicID(10, 42));
  // Ministers are written by their country, so equal text also shows that the reader gave them to
  // country 6 and not to the writer's 3.
  EXPECT_EQ(Block(to), saved);
  DropObjects(to);
}

TEST_F(GovernmentScriptTest, SlotsAndTechnologyListsOfAScenario) {
  // The technology's effects: the research modifier up by 10 / 100.
  CVXCommandList effects;
  CVXCommand raise(CMD_RESEARCH_MOD, 0, 10.0f);
  effects.AddTail(&raise);
  CTechnology::FindApp(3010)->m_pEffects = &effects;

  CVXCountry& country = Make(3);
  // Team 90 marks the slots, which tells a slot left alone from one that was emptied.
  for (int slot = 0; slot < TECH_SLOT_COUNT; ++slot) country.SetTechSlot(slot, DynamicID(10, 90));
  // A 0 in team_slots empties its slot: slot 1 goes from team 90 to NOID, while slot 2 has no
  // number and is not touched.
  Read(country, "{ team_slots = { 7 0 } techapps = { 3010 9999 3020 } }", false);
  EXPECT_EQ(country.GetTechSlot(0), DynamicID(10, 7));
  EXPECT_EQ(country.GetTechSlot(1), NOID);
  EXPECT_EQ(country.GetTechSlot(2), DynamicID(10, 90)) << "slots beyond the list keep theirs";
  EXPECT_FLOAT_EQ(country.m_ResearchMod, 1.1f) << "a scenario's technologies apply their effects";
  EXPECT_EQ(country.m_KnownTechs.GetSize(), 2) << "an id without a technology is dropped";

  CVXCountry& loaded = Make(4);
  Read(loaded, "{ team_slots = { 1 2 3 4 5 6 7 } techapps = { 3010 9999 } techlevels = { 1 } }",
       true);
  EXPECT_FLOAT_EQ(loaded.m_ResearchMod, 1.0f) << "a saved game's are not applied again";
  EXPECT_EQ(loaded.m_KnownTechs.GetSize(), 2);
  EXPECT_EQ(loaded.GetTechSlot(4), DynamicID(10, 5)) << "five slots; the rest is left out";

  // A key this reader does not know gives false without an assertion, so the caller can still
  // handle it. A known key with the wrong shape, as minister = 5 below, stops instead. The
  // statement has to be parsed before the call.
  TextParser other("capital = 5 }");
  (*other).ParseBlockStatement();
  EXPECT_FALSE(ReadGovernmentStatement(country, *other, false));
  EXPECT_NE(AssertionOf([&] {
              TextParser bad("minister = 5 }");
              (*bad).ParseBlockStatement();
              ReadGovernmentStatement(country, *bad, false);
            }).find("No left curly"),
            std::string::npos);
  // The technology lives on until TearDown, but the list it points at is a local of this test, so
  // the pointer is taken back first.
  CTechnology::FindApp(3010)->m_pEffects = nullptr;
}

TEST_F(GovernmentScriptTest, MinistersSortedByCountryAreWrittenAsTheWalkWritesThem) {
  // Ministers of three countries in the world's list, interleaved; country 5 has none.
  const int owners[] = {3, 4, 3, 3, 4, 6, 3};
  uint32_t number = 400;
  for (int owner : owners) {
    auto* minister = new CMinister;
    minister->CVXDynamicObject::Create(DynamicID(9, number));
    minister->SetName(("Minister " + std::to_string(number++)).c_str());
    minister->SetCountry(owner);
    gGlobal.m_Ministers.AddTail(minister);
  }
  auto written = [](const CVXCountry& country) {
    CLSList* list = new CLSList;
    AppendMinisters(country, list);
    return Written(list);
  };
  for (int id : {3, 4, 5, 6}) {
    CVXCountry& country = Make(id);
    // Taken while no CMinistersByCountry stands, so this is the text of the plain walk over the
    // world's list, against which the sorted one is measured.
    const std::string walked = written(country);
    ASSERT_EQ(CMinistersByCountry::Current(), nullptr);
    {
      CMinistersByCountry sorted;
      EXPECT_EQ(CMinistersByCountry::Current(), &sorted);
      EXPECT_EQ(written(country), walked) << "country " << id;
      {
        // One made inside another stands until it goes; then the outer one stands again.
        CMinistersByCountry inner;
        EXPECT_EQ(CMinistersByCountry::Current(), &inner);
      }
      EXPECT_EQ(CMinistersByCountry::Current(), &sorted);
    }
    EXPECT_EQ(CMinistersByCountry::Current(), nullptr);
    // Two empty texts would be equal as well, so the entries are counted: four, two, none and one
    // for countries 3, 4, 5 and 6.
    size_t count = 0;
    for (size_t at = walked.find("minister ="); at != std::string::npos;
         at = walked.find("minister =", at + 1))
      ++count;
    const size_t expected = id == 3 ? 4 : id == 4 ? 2 : id == 6 ? 1 : 0;
    EXPECT_EQ(count, expected) << "country " << id;
  }
}

}  // namespace
