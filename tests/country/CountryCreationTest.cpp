// Tests of countries that appear, split and change identity: the revolt file read back from the
// generated data folder, a country created from rebel-held provinces, a change of tag that keeps
// every reference and queued event, a civil war's split, a country broken up, and the policy
// limits a new country's sliders respect.
#include <filesystem>

#include "../script/ScriptTestSupport.h"
#include "../tools/GeneratedDataFolder.h"
#include "OutcomeWorld.h"
#include "ai/AIRouter.h"
#include "country/CountryDB.h"
#include "politics/Convoy.h"
#include "politics/Technology.h"
#include "politics/TechnologyTeam.h"
#include "politics/Treaty.h"
#include "script/lexer.h"

namespace {

using namespace fx;
using namespace dw;

// Exercises country creation and identity change straight on the shared world state. A test fills
// a record of gGlobal.m_CountryCreation or builds an event, calls the country's own method or
// handler without going through the scheduler, then reads back countries, provinces, stocks and
// relations. The record's index is the id of the country it describes. The revolt tests set the
// same things before the call: the record with its date window, the province's entry as a place
// where that country can arise, and rebels in control. The records outlive a test, so the fixture
// clears them on both sides.
class CreationTest : public OutcomeWorld {
 protected:
  void SetUp() override {
    OutcomeWorld::SetUp();
    CLexer::InitTokens();
    // The rebels need a country object of their own, because Hold names them as the controller of
    // a province.
    MakeCountry(REBEL_COUNTRY);
    for (CVXCountryCreationInfo& record : gGlobal.m_CountryCreation) Clear(record);
  }
  void TearDown() override {
    for (CVXCountryCreationInfo& record : gGlobal.m_CountryCreation) Clear(record);
    // A created country is computer-run: its head subscribed to the world's reports, and the
    // fixture frees the country without the game's leaving steps.
    CAIRouter::TotalShutdown();
    OutcomeWorld::TearDown();
  }
  // Resets the record in place, field by field. A test that starts to use another field must have
  // it reset here too, or its value stays for the next test.
  static void Clear(CVXCountryCreationInfo& record) {
    record.m_Provinces1.RemoveAll();
    record.m_Provinces2.RemoveAll();
    record.m_Date1 = record.m_Date2 = CDate{};
    record.m_Capital = record.m_No = record.m_RegularID = 0;
    record.m_bRevolt = record.m_bLiberate = false;
    record.m_IntrinsicGovType = 0;
  }
  // Only the year is set and the other fields stay zero, which is enough for the wide windows used
  // below, such as 1930 to 1940.
  static CDate Year(int year) {
    CDate date{};
    date.year = static_cast<int16_t>(year);
    return date;
  }
};

TEST_F(CreationTest, TheGeneratedRevoltFileReadsBack) {
  // The working directory belongs to the whole process. It is remembered here, switched so that
  // relative paths lead into the generated folder, and put back after the revolt file is read.
  const auto previous = std::filesystem::current_path();
  SetDataPath();
  std::filesystem::current_path(GeneratedDataFolder());
  szModDir[0] = '\0';
  std::string error;
  ASSERT_TRUE(CCountryDB::Init(error)) << error;
  gGlobal.ReadRevoltFile();
  std::filesystem::current_path(previous);
  const int pol = CCountryDB::TagToID("POL");
  const int tur = CCountryDB::TagToID("TUR");
  const CVXCountryCreationInfo& record = gGlobal.m_CountryCreation[pol];
  EXPECT_TRUE(record.m_bRevolt);
  EXPECT_TRUE(record.m_bLiberate);
  EXPECT_EQ(record.m_No, CCountryDB::TagToID("U19"));
  EXPECT_EQ(record.m_RegularID, CCountryDB::TagToID("GER"));
  EXPECT_EQ(record.m_IntrinsicGovType, 3);  // social conservative
  EXPECT_EQ(record.m_Date1.year, 1936);
  EXPECT_EQ(record.m_Date2.year, 1948);
  ASSERT_EQ(record.m_Provinces1.GetSize(), 2);
  EXPECT_EQ(record.m_Provinces2.GetSize(), 1);
  // The capital is the first province of the first list, so the order within that list carries
  // meaning.
  EXPECT_EQ(record.m_Capital, record.m_Provinces1.Head().Get());
  // Reading the file also fills the lookup from a province to the countries that can arise there.
  // The tests that write a record by hand have to add that entry themselves with
  // AddArisingCountry.
  const std::vector<int>& arising =
      CVXCountry::GetArisingCountries(record.m_Provinces1.Head().Get());
  EXPECT_NE(std::find(arising.begin(), arising.end(), pol), arising.end());
  // A record can carry a government type without allowing a revolt, so a filled record alone does
  // not mean that the country can rise.
  EXPECT_FALSE(gGlobal.m_CountryCreation[tur].m_bRevolt);
  EXPECT_EQ(gGlobal.m_CountryCreation[tur].m_IntrinsicGovType, 2);  // paternal autocrat
}

TEST_F(CreationTest, RebelHeldProvincesBecomeTheirCountry) {
  CVXCountryCreationInfo& record = gGlobal.m_CountryCreation[7];
  record.m_Provinces1.AddTail(B3);
  record.m_Provinces2.AddTail(B4);
  record.m_Capital = B4;
  record.m_bRevolt = true;
  record.m_Date1 = Year(1930);
  record.m_Date2 = Year(1940);
  record.m_IntrinsicGovType = 4;
  // Only B3 is entered as a place where 7 can arise. B4 still goes to the new country, because the
  // record's second list names it and rebels hold it.
  CVXCountry::AddArisingCountry(B3, 7);
  Hold(B3, 3, REBEL_COUNTRY);
  Hold(B4, 3, REBEL_COUNTRY);
  // With 100 supplies a tenth moves to the new country, leaving 90 and 10. Dissent rises by (10 -
  // 5) x 0.5 = 2.5, from 10 to 12.5. Belligerence is set to a value other than zero so that any
  // change to it would show.
  C(3)->m_Supplies = 100.0f;
  C(3)->m_Dissent = 10.0f;
  C(3)->m_Belligerence = 4.0f;
  EXPECT_TRUE(C(3)->CreateCountriesFromRevolts(true));
  CVXCountry* created = C(7);
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(P(B3).GetOwner(), created);
  EXPECT_EQ(P(B4).GetOwner(), created);
  EXPECT_EQ(created->GetCapital(), B4);
  EXPECT_TRUE(created->GetNationalProvinces().Contains(B3));
  EXPECT_TRUE(created->GetNationalProvinces().Contains(B4));
  EXPECT_FLOAT_EQ(C(3)->m_Supplies, 90.0f);
  EXPECT_FLOAT_EQ(created->m_Supplies, 10.0f);
  EXPECT_FLOAT_EQ(C(3)->m_Dissent, 12.5f) << "(10 - 5) x 0.5";
  EXPECT_FLOAT_EQ(C(3)->m_Belligerence, 4.0f) << "a revolt is no liberation";
  EXPECT_EQ(created->m_pDiplomacy->GetRelation(3)->m_Country, 3);
  // Nothing left to create.
  EXPECT_FALSE(C(3)->CreateCountriesFromRevolts(true));
}

// The object stays the same and only its id moves from 3 to 8. Pointers to it therefore remain
// good, while whatever stores the number 3 has to be rewritten: the country table, the control
// table, the alliance, treaties, relations, masters and the receivers of waiting events.
TEST_F(CreationTest, ChangeOfTagKeepsEveryReferenceAndQueuedEvent) {
  CVXCountry* object = C(3);
  CVXAlliance* pact = Alliance({3, 5}, false);
  C(3)->m_pAlliance = C(5)->m_pAlliance = pact;
  auto* treaty = new CVXTreaty;
  treaty->Create();
  treaty->Init(TREATY_NON_AGGRESSION);
  // The changing country stands second in the treaty, so the rewrite has to look at both sides and
  // not just the first.
  treaty->m_First = 4;
  treaty->m_Second = 3;
  gGlobal.m_Treaties.AddTail(treaty);
  // The relation has to move to entry 8 with its value, and the id stored inside the entry has to
  // follow.
  Rel(4, 3).SetValue(77.0f);
  C(4)->m_pDiplomacy->m_Master = 3;
  C(3)->m_Dissent = 30.0f;
  gCountryControl[3] = CONTROL_LOCAL;
  // One event waits for a date and one is posted for immediate handling. Both name their receiver
  // by id, so either would miss the country if it kept the 3.
  CDate tomorrow = CVXGame::GetCurrentDate();
  tomorrow.AddDays(1);
  auto* dated = new CVXFloatEvent(_CVXEVT_BELLIGERENCE_, CVXID(ID_COUNTRY, 3));
  ScheduleLocalEvent(dated, tomorrow);
  PostLocalEvent(new CVXFloatEvent(_CVXEVT_BELLIGERENCE_, CVXID(ID_COUNTRY, 3)));

  CVXCountryEvent change(_CVXEVT_CHANGE_TAG_, CVXID(ID_COUNTRY, 3));
  change.GetBlock()->country = 8;
  // The handler is called directly with an event on the stack. This event never enters the
  // scheduler and so is not part of the two counted below.
  object->handleChangeTag(&change);

  EXPECT_EQ(C(8), object);
  EXPECT_EQ(C(3), nullptr);
  EXPECT_EQ(object->GetCountryID(), 8);
  EXPECT_EQ(gCountryControl[8], CONTROL_LOCAL);
  EXPECT_EQ(pact->GetLeader(), 8);
  EXPECT_TRUE(pact->Participants().Contains(5));
  EXPECT_EQ(treaty->m_Second, 8);
  EXPECT_FLOAT_EQ(Rel(4, 8).GetValue(), 77.0f);
  EXPECT_EQ(Rel(4, 8).m_Country, 8);
  EXPECT_EQ(C(4)->m_pDiplomacy->m_Master, 8);
  EXPECT_FLOAT_EQ(object->m_Dissent, 0.0f);
  // Both the queued and the dated event now reach the object under its new id.
  static int redirected;
  // The lambda captures nothing, so the counter has to be static. A static keeps its value when
  // the test is repeated in one process, hence the reset.
  redirected = 0;
  gEventScheduler.ForEach([](CVXEvent* event) {
    if (event->GetReceiver() == CVXID(ID_COUNTRY, 8)) ++redirected;
  });
  EXPECT_EQ(redirected, 2);

  // A tag that is taken is refused.
  change.GetBlock()->country = 4;
  object->handleChangeTag(&change);
  EXPECT_EQ(object->GetCountryID(), 8);
  EXPECT_EQ(C(4)->GetCountryID(), 4);
}

// The teams go with the old tag: one the world's pool holds stays there, one it does not is
// deleted; the new tag's teams from the pool are handed out.
TEST_F(CreationTest, ChangeOfTagHandsOutTheNewTagsTeams) {
  // Builds a team for a tag. The qualified call runs the base class's Create, which gives the team
  // its unique id. Only a pooled team is entered in the world's list, and that entry decides
  // whether it survives the change of tag.
  auto team = [](int country, bool pooled) {
    auto* made = new CTechnologyTeam;
    made->CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
    made->m_Country = country;
    if (pooled) gGlobal.m_TechnologyTeams.AddTail(made);
    return made;
  };
  CTechnologyTeam* pooledOld = team(3, true);
  CTechnologyTeam* ownOld = team(3, false);
  CTechnologyTeam* newTag = team(8, true);
  C(3)->m_Teams.AddTail(pooledOld);
  C(3)->m_Teams.AddTail(ownOld);
  CVXCountry* object = C(3);
  CVXCountryEvent change(_CVXEVT_CHANGE_TAG_, CVXID(ID_COUNTRY, 3));
  change.GetBlock()->country = 8;
  object->handleChangeTag(&change);
  EXPECT_FALSE(object->m_Teams.Contains(pooledOld));
  EXPECT_TRUE(gGlobal.m_TechnologyTeams.Contains(pooledOld)) << "the pool keeps its team";
  EXPECT_TRUE(object->m_Teams.Contains(newTag));
  // The team outside the pool has been deleted by now, so the test counts the list and does not
  // touch ownOld again.
  EXPECT_EQ(object->m_Teams.GetSize(), 1) << "the team outside the pool is gone";
  // The teams made here are taken out of both lists before they are deleted. Otherwise the world
  // or the country would keep pointers to freed memory.
  for (CTechnologyTeam* pooled : {pooledOld, newTag}) {
    gGlobal.m_TechnologyTeams.Remove(pooled);
    object->m_Teams.Remove(pooled);
    delete pooled;
  }
}

// Plain stocks are halved, so 100 oil becomes 50 and 50. Transports and escorts also get a fixed
// gain on each side: 10 / 2 + 20 = 25 transports, and 0 / 2 + 5 = 5 escorts. Dissent falls to zero
// on the old side, and the new side receives the national provinces as well.
TEST_F(CreationTest, CivilWarSplitHalvesTheStocks) {
  MakeCountry(7);
  C(3)->m_Oil = 100.0f;
  C(3)->m_ManPower = 40.0f;
  C(3)->m_Transports = 10.0f;
  C(3)->m_Dissent = 60.0f;
  C(3)->GetNationalProvinces().AddTail(B3);
  CVXCivilWarSplitEvent split(_CVXEVT_CIVIL_WAR_SPLIT_, CVXID(ID_COUNTRY, 3));
  split.GetBlock()->country = 7;
  C(3)->handleCivilWarSplit(&split);
  EXPECT_FLOAT_EQ(C(3)->m_Oil, 50.0f);
  EXPECT_FLOAT_EQ(C(7)->m_Oil, 50.0f);
  EXPECT_FLOAT_EQ(C(3)->m_Transports, 25.0f);
  EXPECT_FLOAT_EQ(C(7)->m_Transports, 25.0f);
  EXPECT_FLOAT_EQ(C(3)->m_Escorts, 5.0f);
  EXPECT_FLOAT_EQ(C(3)->m_Dissent, 0.0f);
  EXPECT_TRUE(C(7)->GetNationalProvinces().Contains(B3));
}

// The new side takes the convoys between two of its provinces; one with a single end there is
// broken up and its ships join the new side's pools; the others stay.
TEST_F(CreationTest, CivilWarSplitHandsOverTheNewSidesConvoys) {
  MakeCountry(7);
  // Country 7 holds both A provinces before the split, and the convoys are sorted by who holds
  // their ends. B4 belongs to a third country, which shows that a convoy with no end at 7 stays
  // even if its far end is foreign.
  Hold(A1, 7, 7);
  Hold(A2, 7, 7);
  Hold(B3, 3, 3);
  Hold(B4, 2, 2);
  C(3)->m_Transports = 10.0f;
  auto convoy = [](int from, int to, int transports, int escorts) {
    auto* made = new CConvoy(C(3));
    made->m_Start = from;
    made->m_End = to;
    made->m_Transports = transports;
    made->m_Escorts = escorts;
    C(3)->m_Convoys.AddTail(made);
    return made;
  };
  CConvoy* inside = convoy(A1, A2, 4, 2);
  // No pointer is kept to this convoy, since the split breaks it up.
  convoy(A1, B3, 2, 1);
  CConvoy* outside = convoy(B3, B4, 3, 0);
  CVXCivilWarSplitEvent split(_CVXEVT_CIVIL_WAR_SPLIT_, CVXID(ID_COUNTRY, 3));
  split.GetBlock()->country = 7;
  C(3)->handleCivilWarSplit(&split);
  ASSERT_EQ(C(7)->m_Convoys.GetSize(), 1);
  EXPECT_EQ(C(7)->m_Convoys.Head().Get(), inside);
  // Moving the convoy to the other list is not enough, because it also carries a pointer to its
  // owner.
  EXPECT_EQ(inside->m_pOwner, C(7));
  ASSERT_EQ(C(3)->m_Convoys.GetSize(), 1);
  EXPECT_EQ(C(3)->m_Convoys.Head().Get(), outside);
  // Half of 10 and the 20 every side gains, and the broken convoy's 2; escorts 0 + 5 + 1.
  EXPECT_FLOAT_EQ(C(7)->m_Transports, 27.0f);
  EXPECT_FLOAT_EQ(C(7)->m_Escorts, 6.0f);
  // The old side gets nothing from the broken convoy: 5 + 20 = 25 transports and 0 + 5 = 5
  // escorts.
  EXPECT_FLOAT_EQ(C(3)->m_Transports, 25.0f);
  EXPECT_FLOAT_EQ(C(3)->m_Escorts, 5.0f);
}

// A new country takes the creator's technologies but for the secret weapons, those its provinces
// hold no base for and those researched with rockets or the atom.
TEST_F(CreationTest, ANewCountryTakesTheTechnologiesItCanUse) {
  // The technology groups are static and shared by the whole process. They are set aside here so
  // that the test sees only its own technologies, and put back at the end.
  CTechnology* saved[TECH_GROUP_COUNT];
  std::copy(std::begin(CTechnology::_TechGroups), std::end(CTechnology::_TechGroups), saved);
  for (CTechnology*& group : CTechnology::_TechGroups) group = nullptr;
  // Adds a technology to its group, making the group on first use, and marks it as known to
  // country 3. The text starts inside the block, so it has no opening brace but needs the closing
  // one that ends the fields. The known list stores ids and not pointers, which is why an id
  // without a technology can be listed too.
  auto app = [](int group, uint32_t n, const char* components) {
    if (CTechnology::_TechGroups[group] == nullptr)
      CTechnology::_TechGroups[group] = new CTechnology(group);
    auto* made = new CTechnologyApp(group);
    MemoryParser parser(std::string("id = ") + std::to_string(n) + " " + components + " }");
    made->ParseFields(*parser);
    CTechnology::_TechGroups[group]->m_Technologies.AddTail(made);
    C(3)->m_KnownTechs.AddTail(CVXID(ID_TECHNOLOGY, n));
  };
  // One unsuitable component is enough to lose a technology: 2 has artillery like 1 but also
  // rocketry. 3 and 4 fail for their nuclear components, and 7 for its group, although electronics
  // alone would not exclude it. 99 is passed over because nothing answers to it.
  app(TECH_INFANTRY, 1, "component = { id = 11 type = artillery }");
  app(TECH_INFANTRY, 2,
      "component = { id = 21 type = artillery } component = { id = 22 type = rocketry }");
  app(TECH_INDUSTRY, 3, "component = { id = 31 type = nuclear_physics }");
  app(TECH_INDUSTRY, 4, "component = { id = 41 type = nuclear_engineering }");
  app(TECH_AIRCRAFT, 5, "component = { id = 51 type = aeronautics }");
  app(TECH_NAVAL, 6, "component = { id = 61 type = naval_engineering }");
  app(TECH_SECRET_WEAPONS, 7, "component = { id = 71 type = electronics }");
  C(3)->m_KnownTechs.AddTail(CVXID(ID_TECHNOLOGY, 99));  // no such technology
  CVXCountryCreationInfo& record = gGlobal.m_CountryCreation[7];
  record.m_Provinces1.AddTail(B3);
  record.m_bRevolt = true;
  record.m_Date1 = Year(1930);
  record.m_Date2 = Year(1940);
  CVXCountry::AddArisingCountry(B3, 7);
  Hold(B3, 3, REBEL_COUNTRY);
  // The air base is what lets technology 5 through. B3 gets no naval base, so 6 is dropped.
  P(B3).SetBuilding(PROJECT_AIR_BASE, CBuilding::Make(PROJECT_AIR_BASE, B3));
  ASSERT_TRUE(C(3)->CreateCountriesFromRevolts(true));
  ASSERT_NE(C(7), nullptr);
  std::vector<uint32_t> known;
  for (auto it = C(7)->m_KnownTechs.Head(); !it.IsNone(); it = it.Next())
    known.push_back(it.Get().number);
  // The vectors are compared in order, so the new country must also keep the creator's sequence.
  EXPECT_EQ(known, (std::vector<uint32_t>{1, 5})) << "the plain and the air technology";
  EXPECT_TRUE(C(7)->m_DeactivatedTechs.IsEmpty());
  // Groups the test never used are null, and deleting a null pointer does nothing.
  for (CTechnology*& group : CTechnology::_TechGroups) delete group;
  std::copy(std::begin(saved), std::end(saved), CTechnology::_TechGroups);
}

// What happens to an occupied province depends on which one it is and who holds it. The capital B3
// returns to the country although 1 controls it, B4 returns from the rebels, and EMPTY, held by 1
// and no capital, passes to 1 for good.
TEST_F(CreationTest, BrokenCountryKeepsItsCapital) {
  C(3)->m_Capital = B3;
  Hold(B3, 3, 1);
  Hold(B4, 3, REBEL_COUNTRY);
  Hold(EMPTY, 3, 1);
  C(3)->m_VictoryPoints = 150.0f;
  CVXGenericEvent broken(_CVXEVT_COUNTRY_BROKEN_, CVXID(ID_COUNTRY, 3));
  C(3)->handleCountryBroken(&broken);
  EXPECT_EQ(P(B3).GetController(), C(3));
  EXPECT_EQ(P(B4).GetController(), C(3));
  EXPECT_EQ(P(EMPTY).GetOwner(), C(1));
  EXPECT_FLOAT_EQ(C(3)->m_VictoryPoints, 50.0f);
}

TEST_F(CreationTest, PolicyLimitsOfTheIdeology) {
  SetIdeology(1, 0);  // national socialist: freedom below 2
  struct Case {
    int current, value;
    bool allowed;
  };
  // A slider already outside the limit may move towards it without reaching it: 4 to 3 is allowed
  // although 3 is not below 2. Staying at 4 or moving to 5 is refused. From inside, 1 to 0 is
  // allowed and 1 to 2 is not, since the limit itself is outside.
  for (const Case& c : {Case{4, 3, true}, Case{4, 1, true}, Case{4, 4, false}, Case{4, 5, false},
                        Case{1, 2, false}, Case{1, 0, true}, Case{1, 10, false}}) {
    Policy(1).SetSlider(POLICY_FREEDOM, c.current);
    EXPECT_EQ(C(1)->CanChangePolicy(POLICY_FREEDOM, c.value), c.allowed)
        << c.current << " -> " << c.value;
  }
  // The same rule with a lower bound: 6 is not above 6, so 8 to 6 is refused, while 8 to 9 stays
  // inside.
  SetIdeology(1, 4);  // market liberal: freedom above 6
  Policy(1).SetSlider(POLICY_FREEDOM, 8);
  EXPECT_FALSE(C(1)->CanChangePolicy(POLICY_FREEDOM, 6));
  EXPECT_TRUE(C(1)->CanChangePolicy(POLICY_FREEDOM, 9));
}

TEST_F(CreationTest, NewCountrySlidersFarFromTheOldLeft) {
  MakeCountry(7);
  C(7)->m_IntrinsicGovernment = 4;
  // The new slider lands across the middle from the old one and at least 3 away: 4 gives 7, 5
  // gives 2 and 0 gives 9. The second argument is false here, meaning no liberation.
  for (auto [old, expected] : {std::pair{4, 7}, std::pair{5, 2}, std::pair{0, 9}}) {
    Policy(3).SetSlider(POLICY_POLITICAL_LEFT, old);
    C(7)->ChooseFirstPolicy(*C(3), false, false);
    EXPECT_EQ(Policy(7).GetSlider(POLICY_POLITICAL_LEFT), expected) << old;
    EXPECT_GE(std::abs(Policy(7).GetSlider(POLICY_DEMOCRATIC) - Policy(3).GetSlider(0)), 3);
  }
  // A liberation copies the old country's sliders.
  Policy(3).SetSlider(POLICY_FREE_MARKET, 2);
  C(7)->ChooseFirstPolicy(*C(3), true, false);
  EXPECT_EQ(Policy(7).GetSlider(POLICY_FREE_MARKET), 2);
}

// Country 1 controls one of the two listed provinces, a share of 1 / 2 = 0.5, which is not enough.
// The capital is not in the list and counts separately, adding 0.25 once 1 controls it. Control
// decides and not ownership: 1 owns none of these provinces.
TEST_F(CreationTest, LiberationNeedsMoreThanHalfOfTheProvinces) {
  CVXCountryCreationInfo& record = gGlobal.m_CountryCreation[7];
  record.m_Provinces1.AddTail(B3);
  record.m_Provinces1.AddTail(B4);
  record.m_Capital = EMPTY;
  record.m_bLiberate = true;
  record.m_Date1 = Year(1930);
  record.m_Date2 = Year(1940);
  Hold(B3, 3, 3);
  Hold(B4, 3, 1);
  Hold(EMPTY, 0, 3);
  CVXCountryList list;
  C(1)->BuildPossibleVassalList(list);
  EXPECT_TRUE(list.IsEmpty()) << "a share of 0.5";
  // The diplomatic action has to agree with the vassal list, being refused while the list is empty
  // and allowed as soon as it has an entry.
  EXPECT_FALSE(C(1)->CanPerformDiplomaticAction(DIPLO_LIBERATE_NATION, 0, 0, NOID));
  Hold(EMPTY, 0, 1);
  C(1)->BuildPossibleVassalList(list);
  ASSERT_EQ(list.GetSize(), 1) << "0.5 and the capital: 0.75";
  EXPECT_EQ(list.Head().Get(), 7);
  EXPECT_TRUE(C(1)->CanPerformDiplomaticAction(DIPLO_LIBERATE_NATION, 0, 0, NOID));
  // Our own nation's provinces are no liberation.
  C(1)->GetNationalProvinces().AddTail(B3);
  C(1)->GetNationalProvinces().AddTail(B4);
  EXPECT_FALSE(C(1)->CanLiberateVassals());
}

TEST_F(CreationTest, SuccessfulCoupPutsTheNearestVariantInPower) {
  // 7 is a variant of 3 whose government is the plotter's.
  SetIdeology(1, 0);
  // The regular id ties variant 7 to country 3, and the variant's government type 0 matches the
  // plotter's ideology. Country 3 starts from government 4, so the match has to come from the
  // record.
  gGlobal.m_CountryCreation[7].m_RegularID = 3;
  gGlobal.m_CountryCreation[7].m_IntrinsicGovType = 0;
  C(3)->m_IntrinsicGovernment = 4;
  CVXCountry* object = C(3);
  auto coup = Diplo(DIPLO_COUP, 0, 1, 3, 1);
  object->handleDiplomaticEvent(coup.get());
  // The country keeps its object and moves to the variant's id, as in a change of tag. The
  // relation with the plotter must therefore be read under 7.
  EXPECT_EQ(C(7), object);
  EXPECT_EQ(C(3), nullptr);
  EXPECT_FLOAT_EQ(object->m_Dissent, 20.0f);
  EXPECT_FLOAT_EQ(Rel(7, 1).GetValue(), 200.0f);
}

}  // namespace
