// Tests of the country's handlers of its cabinet, its pool of ministers, its domestic policy,
// its past elections and of renaming.
#include <cstring>
#include <memory>

#include "../politics/PoliticsTestSupport.h"
#include "country/CountryDB.h"
#include "country/CountryEconomy.h"
#include "military/LeaderServer.h"
#include "politics/DomesticPolicy.h"
#include "politics/Minister.h"
#include "politics/MinisterReplacement.h"
#include "session/EventClasses.h"
#include "session/Global.h"

namespace {

// Country 4 with a cabinet, a pool of replacements and a world list of ministers. The minister
// objects stand in the world list, while posts and pool refer to them by id. Tests hand events on
// the stack straight to the country's Update, so results can be read as soon as it returns.
class CountryCabinetTest : public PoliticsTest {
 protected:
  void SetUp() override {
    PoliticsTest::SetUp();
    // The ideology matrix is static and shared by all countries, so it is copied whole before a
    // row is changed and put back in TearDown.
    std::memcpy(savedMatrix_, CVXDomesticPolicy::_IdeologyMatrix, sizeof savedMatrix_);
    // Democratic 9 is a social democracy; everything else stays national socialist.
    for (int column = 0; column < 10; ++column) CVXDomesticPolicy::_IdeologyMatrix[9][column] = 6;
    country = &Make(4);
    // The one random leader name of the country's leader-name list.
    CVXLeaderServer::_NameBase[CCountryDB::GetLeaderNameCountry(4)].AddName("Nemo");
  }
  void TearDown() override {
    // Frees the ministers still in the world list, including one made by a handler. A minister
    // that a handler deleted must have left this list as well, or it would be freed twice here.
    for (auto it = gGlobal.m_Ministers.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
    gGlobal.m_Ministers.RemoveAll();
    std::memcpy(CVXDomesticPolicy::_IdeologyMatrix, savedMatrix_, sizeof savedMatrix_);
    // The name base is static too; without this the name added in SetUp would be there for later
    // tests.
    CVXLeaderServer::ClearRandomLeaderNames();
    PoliticsTest::TearDown();
  }

  // A minister of the world's list, of this country.
  CMinister* Minister(uint32_t number, const char* name, int position, int loyalty) {
    // The number becomes part of a fixed id, so a test can ask for the minister later without
    // touching a pointer that may be dangling.
    auto* minister = new CMinister;
    minister->CVXDynamicObject::Create(DynamicID(9, number));
    minister->SetName(name);
    minister->SetCountry(4);
    minister->SetPosition(position);
    minister->SetLoyalty(loyalty);
    // Category 6 matches the government that Democratic 9 gives in the changed matrix; a test that
    // needs a misfit sets another category afterwards.
    minister->SetCategory(6);
    gGlobal.m_Ministers.AddTail(minister);
    return minister;
  }
  void Appoint(int position, CMinister* minister) {
    country->m_Ministers[position] = minister->GetID();
  }
  void Offer(CMinister* minister, int position) {
    // A pool entry pairs the minister's id with the post he is offered for, and that post is what
    // a vacancy is matched against.
    country->m_MinisterReplacements.AddTail(new CMinisterReplacement{minister->GetID(), position});
  }
  int PoolSize() const { return country->m_MinisterReplacements.GetSize(); }
  // Looks the minister up by id, which works after a purge or a killing has deleted the object.
  bool Exists(uint32_t number) {
    return CVXDynamicObject::GetObjectFromID(DynamicID(9, number)) != nullptr;
  }

  // Returns what Update returns. The tests see 3 both for a change that was carried out and for an
  // event that was dropped, so the country's state has to be checked as well.
  int Change(unsigned type, int position, const CVXID& minister, bool flag) {
    CVXChangeMinisterEvent event(type, country->GetID());
    event.GetBlock()->position = static_cast<uint32_t>(position);
    event.GetBlock()->minister = minister;
    event.GetBlock()->flag = flag ? 1 : 0;
    return country->Update(&event);
  }
  void Policy(int slider, int value, bool forced) {
    CVXPolicyEvent event(_CVXEVT_EXEC_CHANGE_POLICY_, country->GetID());
    event.GetBlock()->slider = static_cast<uint32_t>(slider);
    // The value is passed on unchecked, so a test can also send one beyond the slider's range.
    event.GetBlock()->position = value;
    event.GetBlock()->byEvent = forced ? 1 : 0;
    country->Update(&event);
  }

  CVXCountry* country = nullptr;

 private:
  int32_t savedMatrix_[10][10];
};

TEST_F(CountryCabinetTest, ChangingAMinisterCostsADemocracyDissent) {
  country->m_pDomesticPolicy->SetSlider(POLICY_DEMOCRATIC, 9);
  ASSERT_TRUE(country->IsDemocratic());
  CMinister* old = Minister(1, "Old", HeadOfGovernment, 2);
  CMinister* next = Minister(2, "New", HeadOfGovernment, 2);
  Appoint(HeadOfGovernment, old);
  const struct {
    int position;
    bool flag;
    float before, after;
  } cases[] = {{HeadOfGovernment, true, 100.0f, 100.0f},
               {HeadOfGovernment, true, 10.0f, 11.0f},
               {HeadOfGovernment, false, 10.0f, 10.0f},
               {MinisterOfIntelligence, true, 10.0f, 11.0f},
               {ChiefOfArmy, true, 10.0f, 10.0f}};
  // The cases share one country and build on each other. The first puts the old minister into the
  // pool, the second the new one; the third finds him there already, and the last two fill posts
  // that were vacant. At 100 dissent stays put, and otherwise just the flagged changes of the head
  // of government and of intelligence add 1.
  for (const auto& c : cases) {
    country->m_Dissent = c.before;
    EXPECT_EQ(Change(_CVXEVT_CHANGE_MINISTER_, c.position, next->GetID(), c.flag), 3);
    EXPECT_FLOAT_EQ(country->m_Dissent, c.after) << c.position;
    EXPECT_EQ(country->m_Ministers[c.position], next->GetID());
  }
  // Each holder joins the pool once: the old one, then the new one replaced by itself.
  ASSERT_EQ(PoolSize(), 2);
  EXPECT_EQ(country->m_MinisterReplacements.Head().Get()->minister, old->GetID());
  country->m_pDomesticPolicy->SetSlider(POLICY_DEMOCRATIC, 0);
  country->m_Dissent = 10.0f;
  Change(_CVXEVT_CHANGE_MINISTER_, HeadOfState, next->GetID(), true);
  EXPECT_FLOAT_EQ(country->m_Dissent, 10.0f) << "not a democracy";
  // The cabinet has no post 12. The old minister lost his post in the first case, so finding him
  // in any post now would mean the event had written somewhere.
  Change(_CVXEVT_CHANGE_MINISTER_, 12, old->GetID(), true);
  for (const DynamicID& id : country->m_Ministers) EXPECT_NE(id, old->GetID());
}

TEST_F(CountryCabinetTest, ThePoolTheShadowsAndTheFirstCabinet) {
  CMinister* one = Minister(1, "One", ForeignMinister, 2);
  Change(_CVXEVT_ADD_MINISTER_, ForeignMinister, one->GetID(), false);
  // The second event offers the same minister for the same post, and the pool keeps a single
  // entry.
  Change(_CVXEVT_ADD_MINISTER_, ForeignMinister, one->GetID(), false);
  EXPECT_EQ(PoolSize(), 1);

  CVXShadowMinisterEvent shadow(_CVXEVT_SHADOW_MINISTER_, country->GetID());
  // In this event the value is the post and the position picks the shadow list.
  shadow.GetBlock()->value = ForeignMinister;
  shadow.GetBlock()->minister = one->GetID();
  shadow.GetBlock()->position = 2;
  country->Update(&shadow);
  country->Update(&shadow);
  EXPECT_EQ(country->m_ShadowMinisters[2].GetSize(), 2) << "no check for shadow lists";
  shadow.GetBlock()->position = 9;
  EXPECT_EQ(country->Update(&shadow), 3) << "a list that does not exist is dropped";

  CMinister* late = Minister(2, "Late", ChiefOfAir, 2);
  late->SetStartYear(1940);
  Change(_CVXEVT_INIT_MINISTER_, ChiefOfAir, late->GetID(), false);
  EXPECT_EQ(country->m_Ministers[ChiefOfAir], NOID) << "not yet in office";
  // With the start year past, the dormant list is the one thing left that can keep him out, so the
  // next check tests it alone.
  late->SetStartYear(1930);
  country->m_DormantMinisters.AddTail(late->GetID());
  Change(_CVXEVT_INIT_MINISTER_, ChiefOfAir, late->GetID(), false);
  EXPECT_EQ(country->m_Ministers[ChiefOfAir], NOID) << "dormant";
  country->m_DormantMinisters.RemoveAll();
  Change(_CVXEVT_INIT_MINISTER_, ChiefOfAir, late->GetID(), false);
  EXPECT_EQ(country->m_Ministers[ChiefOfAir], late->GetID());
  // Initialising fills an empty post but never replaces a holder, unlike the change event.
  Change(_CVXEVT_INIT_MINISTER_, ChiefOfAir, one->GetID(), false);
  EXPECT_EQ(country->m_Ministers[ChiefOfAir], late->GetID()) << "only a vacant post";
}

TEST_F(CountryCabinetTest, APurgeTakesTheLeastLoyal) {
  CMinister* foreign = Minister(1, "Foreign", ForeignMinister, 1);
  CMinister* army = Minister(2, "Army", ChiefOfArmy, 3);
  CMinister* waiting = Minister(3, "Waiting", ForeignMinister, 0);
  Appoint(ForeignMinister, foreign);
  Appoint(ChiefOfArmy, army);
  Offer(waiting, ForeignMinister);
  CVXPurgeEvent purge(_CVXEVT_PURGE_, country->GetID());
  // One minister goes with each sending of this event; the same event is sent three times below.
  purge.GetBlock()->val1 = 1;
  // Cabinet and pool are weighed together: the waiting minister's 0 is below the foreign
  // minister's 1 and the army chief's 3.
  country->Update(&purge);
  EXPECT_FALSE(Exists(3)) << "the available minister of loyalty 0 goes";
  EXPECT_EQ(PoolSize(), 0);
  EXPECT_EQ(country->m_Ministers[ForeignMinister], DynamicID(9, 1));

  // Now the foreign minister (loyalty 1) goes, and no one is left to name.
  country->Update(&purge);
  EXPECT_FALSE(Exists(1));
  EXPECT_EQ(country->m_Ministers[ForeignMinister], NOID) << "the post stays vacant";
  EXPECT_EQ(country->m_Ministers[ChiefOfArmy], DynamicID(9, 2));

  // Loyalty 4 against the army chief's 3: the chief is purged and the successor survives to take
  // the post. With a lower loyalty he would be the one to go.
  CMinister* successor = Minister(4, "Successor", ChiefOfArmy, 4);
  Offer(successor, ChiefOfArmy);
  country->Update(&purge);
  EXPECT_FALSE(Exists(2));
  EXPECT_EQ(country->m_Ministers[ChiefOfArmy], DynamicID(9, 4)) << "the first available minister";
  // Of the four ministers made, three were purged, and they have left the world list as well.
  EXPECT_EQ(gGlobal.m_Ministers.GetSize(), 1);
}

TEST_F(CountryCabinetTest, KillingAMinisterReplacesEveryNamesake) {
  // The three names differ only in case, so the test also shows that namesakes are matched without
  // regard to it.
  CMinister* head = Minister(1, "Twin", HeadOfState, 2);
  CMinister* government = Minister(2, "twin", HeadOfGovernment, 2);
  CMinister* pooled = Minister(3, "TWIN", ForeignMinister, 2);
  CMinister* candidate = Minister(4, "Candidate", HeadOfState, 2);
  Appoint(HeadOfState, head);
  Appoint(HeadOfGovernment, government);
  Offer(pooled, ForeignMinister);
  // He is offered for head of state only, which leaves the head of government without a candidate.
  Offer(candidate, HeadOfState);
  CVXDynamicIDEvent kill(_CVXEVT_KILL_MINISTER_, country->GetID());
  // The event names one minister; the other two are found by his name, one in the cabinet and one
  // in the pool.
  kill.GetBlock()->object = head->GetID();
  country->Update(&kill);
  EXPECT_FALSE(Exists(1));
  EXPECT_FALSE(Exists(2));
  EXPECT_FALSE(Exists(3));
  EXPECT_EQ(country->m_Ministers[HeadOfState], DynamicID(9, 4));
  // The handler made this minister itself, so he is reached through the id it left in the post.
  CMinister* stand = dynamic_cast<CMinister*>(
      CVXDynamicObject::GetObjectFromID(country->m_Ministers[HeadOfGovernment]));
  ASSERT_NE(stand, nullptr) << "a new minister fills the post without a candidate";
  EXPECT_EQ(stand->GetLoyalty(), 3);
  EXPECT_EQ(stand->GetPersonality(), 53);
  EXPECT_EQ(stand->GetStartYear(), 1900);
  EXPECT_EQ(stand->GetCategory(), country->GetGovernmentType());
  EXPECT_STREQ(stand->GetPicName(), "unknown");
  // The fixture gave the country a single random name, so the random choice is certain.
  EXPECT_STREQ(stand->GetName(), "Nemo");
  EXPECT_TRUE(stand->AcceptsCategory(0));
  EXPECT_TRUE(gGlobal.m_Ministers.Contains(stand));
  // This pointer no longer leads to a minister; it serves only as a value to look for in the list.
  EXPECT_FALSE(gGlobal.m_Ministers.Contains(head));
}

TEST_F(CountryCabinetTest, LoyaltyOfAMinister) {
  CMinister* minister = Minister(1, "Loyal", ForeignMinister, 2);
  CVXSetMinisterLoyaltyEvent event(_CVXEVT_SET_MINISTER_LOYALTY_, country->GetID());
  event.GetBlock()->minister = minister->GetID();
  // Pairs of change and resulting loyalty, each starting from the last result and held within 0 to
  // 4: 2 + 1 = 3, 3 + 5 = 8 becomes 4, 4 - 9 = -5 becomes 0, 0 + 2 = 2.
  const int steps[][2] = {{1, 3}, {5, 4}, {-9, 0}, {2, 2}};
  for (const auto& step : steps) {
    event.GetBlock()->value = step[0];
    country->Update(&event);
    EXPECT_EQ(minister->GetLoyalty(), step[1]) << step[0];
  }
}

TEST_F(CountryCabinetTest, APolicyChangeMovesTheSliderAndItsModifiers) {
  CVXDomesticPolicy& policy = *country->m_pDomesticPolicy;
  CMinister* current = Minister(1, "Current", ChiefOfArmy, 2);
  // Category 0 instead of the helper's 6, so that he stops fitting once the government becomes a
  // social democracy.
  current->SetCategory(0);
  Appoint(ChiefOfArmy, current);
  SetDate(1936, 5, 0);
  EXPECT_FLOAT_EQ(country->GetPolicyFactor(POLICY_TOTAL_IC), 1.0f);
  Policy(POLICY_FREE_MARKET, 0, false);
  EXPECT_EQ(policy.GetSlider(POLICY_FREE_MARKET), 0);
  EXPECT_FLOAT_EQ(country->GetPolicyFactor(POLICY_TOTAL_IC), 1.25f);
  // Free market 0 takes 50 %, defense lobby 4 gives back 10 %.
  EXPECT_FLOAT_EQ(country->GetPolicyFactor(POLICY_CG_TO_MONEY), 0.6f);
  // The change was made in 1936 and was not forced by an event; the boost date moves into the next
  // year.
  EXPECT_EQ(policy.GetBoostDate().year, 1937);
  EXPECT_EQ(country->m_Ministers[ChiefOfArmy], current->GetID()) << "slider 3 leaves the cabinet";
  // 12 lies beyond the slider's end and is held at 9.
  Policy(POLICY_DEFENSE_LOBBY, 12, true);
  EXPECT_EQ(policy.GetSlider(POLICY_DEFENSE_LOBBY), 9);
  EXPECT_FLOAT_EQ(country->GetPolicyFactor(POLICY_MANPOWER_GROWTH), 1.1f);
  EXPECT_FLOAT_EQ(country->GetPolicyFactor(POLICY_PROD_TIME_AND_COST), 0.8f);
  Policy(9, 3, false);
  EXPECT_EQ(policy.GetSlider(POLICY_DEFENSE_LOBBY), 9) << "a slider that does not exist";

  // Democratic 9 makes a social democracy: the government follows, and a fitting candidate of
  // the pool takes the army from the national socialist.
  CMinister* democrat = Minister(2, "Democrat", ChiefOfArmy, 2);
  // The candidate must be in the pool before the slider moves, because the cabinet is adjusted
  // while that event is handled.
  Offer(democrat, ChiefOfArmy);
  Policy(POLICY_DEMOCRATIC, 9, true);
  // Row 9 of the matrix was filled with 6 in SetUp, so the other slider does not affect this
  // result.
  EXPECT_EQ(country->GetGovernmentType(), 6);
  EXPECT_EQ(country->m_Ministers[ChiefOfArmy], democrat->GetID());
}

TEST_F(CountryCabinetTest, PastElectionsAndRenaming) {
  CVXIntEvent election(_CVXEVT_PAST_ELECTION_, country->GetID());
  election.GetBlock()->value = 1936;
  country->Update(&election);
  // The same year again: past elections hold a year once.
  country->Update(&election);
  EXPECT_EQ(country->m_PastElections.GetSize(), 1);

  CVXRenameObjectEvent rename(_CVXEVT_RENAME_OBJECT_, country->GetID());
  // Fills the name to its last byte, which leaves no terminating zero in the field.
  std::memset(rename.GetBlock()->name, 'x', sizeof rename.GetBlock()->name);
  // 0 and 2608 lie just outside the two ends of the valid range, 70000 far beyond it.
  for (uint32_t number : {0u, 2608u, 70000u}) {
    rename.GetBlock()->object = CVXID(ID_PROVINCE, number);
    EXPECT_EQ(country->Update(&rename), 3) << "a province id outside 1-2607 is dropped";
  }
  rename.GetBlock()->object = CVXID(4712, 99);
  EXPECT_EQ(country->Update(&rename), 3) << "no such unit";
}

}  // namespace
