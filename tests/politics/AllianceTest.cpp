// Alliances and factions: validity, leadership, destruction and the alliance block.
#include "DiplomacyFixture.h"

namespace {

using AllianceTest = DiplomacyFixture;

TEST_F(AllianceTest, OneMemberWithAPendingOfferIsValidUntilTheOfferGoes) {
  MakeCountry(1);
  CVXAlliance* alliance = Alliance({1});
  // One member alone is too few; a single pending offer is enough to keep the alliance valid, and
  // Update then answers 0 and leaves it standing.
  alliance->m_PendingOffers = 1;
  EXPECT_TRUE(alliance->IsValid());
  EXPECT_EQ(alliance->Update(nullptr), 0);
  alliance->m_PendingOffers = 0;
  EXPECT_FALSE(alliance->IsValid());
  EXPECT_FALSE(alliance->IsParticipant(1));
  // Offered an event through the world's list, it destroys itself and the list deletes it.
  EXPECT_EQ(gGlobal.m_Alliances.Update(nullptr), 3);
  // From here on the pointer alliance is dangling, so the checks go through the list and through
  // the country, whose own pointer has to be cleared as well.
  EXPECT_TRUE(gGlobal.m_Alliances.IsEmpty());
  EXPECT_EQ(CVXCountry::Get(1)->m_pAlliance, nullptr);
}

TEST_F(AllianceTest, AnEmptyFactionIsValidAndLedByNobody) {
  CreateFactions();
  ASSERT_NE(gGlobal.m_pAxis, nullptr);
  EXPECT_TRUE(gGlobal.m_pAxis->IsValid());
  EXPECT_EQ(gGlobal.m_pAxis->GetLeader(), 0);
  EXPECT_TRUE(gGlobal.m_pAxis->IsAxis());
  EXPECT_TRUE(gGlobal.m_pAllies->IsAllies());
  EXPECT_TRUE(gGlobal.m_pComintern->IsComintern());
  // Factions count from 1: the Axis is read as 1 below and the Comintern is 3, which leaves 0 for
  // an alliance that is no faction.
  EXPECT_EQ(AllianceFaction(gGlobal.m_pComintern), 3);
  CVXAlliance plain;
  EXPECT_EQ(AllianceFaction(&plain), 0);
  // Made again, the factions not in the list are replaced; a faction named twice is listed once.
  CreateFactions();
  BlockParser first("{ defensive = no participant = { GER } }");
  ReadFaction(1, *first);
  BlockParser second("{ participant = { GER ITA } }");
  ReadFaction(1, *second);
  // Both blocks name faction 1, so the second read adds no entry to the list. GER stands in both
  // blocks but counts once.
  EXPECT_EQ(gGlobal.m_Alliances.GetSize(), 1);
  EXPECT_EQ(gGlobal.m_pAxis->Participants().GetSize(), 2);
}

// A read game names the members of its factions and alliances only: each country then takes the
// last alliance of the world's list it is part of, and the allied flags follow.
TEST_F(AllianceTest, AReadGameAttachesEveryCountryToTheLastAllianceItIsPartOf) {
  for (int id : {1, 2, 3, 4, 5}) MakeCountry(id);
  CreateFactions();
  CVXAlliance* axis = gGlobal.m_pAxis;
  for (int id : {1, 2, 5}) axis->AddParticipant(id);
  // The order of the two AddTail calls decides the result: country 2 is in both alliances and
  // takes plain because plain stands later in the list.
  gGlobal.m_Alliances.AddTail(axis);
  CVXAlliance* plain = new CVXAlliance;
  plain->Init();
  plain->Create();
  for (int id : {2, 3}) plain->AddParticipant(id);
  gGlobal.m_Alliances.AddTail(plain);
  CVXCountry::Get(4)->m_pAlliance = axis;  // left over: 4 is in no alliance

  SetCountryAlliances();
  const CVXAlliance* expected[] = {nullptr, axis, plain, plain, nullptr, axis};
  for (int id = 1; id <= 5; ++id)
    EXPECT_EQ(CVXCountry::Get(id)->m_pAlliance, expected[id]) << "country " << id;

  CVXDipRelation::SetFlags();
  EXPECT_TRUE(CVXCountry::Get(1)->m_pDiplomacy->AreWeAllied(5));
  EXPECT_TRUE(CVXCountry::Get(2)->m_pDiplomacy->AreWeAllied(3));
  // 1 and 2 are both still participants of axis, but 2 now points to plain, and the flags go by
  // that pointer and not by the participant lists.
  EXPECT_FALSE(CVXCountry::Get(1)->m_pDiplomacy->AreWeAllied(2));
  EXPECT_FALSE(CVXCountry::Get(4)->m_pDiplomacy->AreWeAllied(1));
}

TEST_F(AllianceTest, ThePlayersFirstCountryTakesTheLead) {
  gCountryControl[1] = CONTROL_COMPUTER;
  gCountryControl[2] = CONTROL_LOCAL;
  gCountryControl[3] = CONTROL_REMOTE;
  CVXAlliance alliance;
  alliance.Init();
  for (int id : {1, 2, 3}) alliance.AddParticipant(id);
  // 1 is run by the computer, so 2 is the first to qualify and moves to the head; the others keep
  // their order behind it: 1 2 3 becomes 2 1 3.
  alliance.CalculateNewLeader();
  std::vector<int> order;
  for (auto it = alliance.Participants().Head(); !it.IsNone(); it = it.Next()) order.push_back(*it);
  EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
  // With no player left among the members the order stays as it is, so 2 keeps the lead instead of
  // handing it back to 1.
  gCountryControl[2] = gCountryControl[3] = CONTROL_COMPUTER;
  alliance.CalculateNewLeader();
  EXPECT_EQ(alliance.GetLeader(), 2);
}

TEST_F(AllianceTest, DestroyingAWarSideLeavesTheMembersMilitaryAlliance) {
  MakeCountry(1);
  MakeCountry(2);
  CVXAlliance* military = Alliance({1, 2});
  CVXAlliance side;
  side.Init();
  // A war side can share members with a military alliance, which is what m_pAlliance points to;
  // destroying the side empties its own list but must not clear that pointer.
  side.m_bWarSide = true;
  side.AddParticipant(1);
  side.DestroyAlliance();
  EXPECT_EQ(CVXCountry::Get(1)->m_pAlliance, military);
  // DestroyAlliance marks and empties the object but does not free it: side lives on the stack and
  // is still read here.
  EXPECT_TRUE(side.m_bDestroyed);
  EXPECT_TRUE(side.Participants().IsEmpty());
  military->DestroyAlliance();
  EXPECT_EQ(CVXCountry::Get(1)->m_pAlliance, nullptr);
  EXPECT_EQ(CVXCountry::Get(2)->m_pAlliance, nullptr);
}

TEST_F(AllianceTest, TheBlockReadsBackAndAMissingIdTakesTheFirstCreatorsType) {
  CVXAlliance alliance;
  alliance.Init();
  alliance.Create(DynamicID(4713, 77));
  alliance.SetName("Pact of \"Steel\"");
  alliance.m_bDefensive = true;
  alliance.m_Exception = 2;
  for (int id : {3, 6}) alliance.AddParticipant(id);
  const std::string bytes = BlockBytes(alliance.GetScript());
  EXPECT_NE(bytes.find("participant = { GER ITA }"), std::string::npos) << bytes;
  alliance.Create(DynamicID(4713, 78));  // frees the id for the copy
  CVXAlliance copy;
  copy.Init();
  BlockParser parser(bytes);
  copy.ParseFields(*parser);
  EXPECT_EQ(copy.GetID(), CVXID(4713, 77));
  EXPECT_EQ(BlockBytes(copy.GetScript()), bytes);

  CVXAlliance unnamed;
  unnamed.Init();
  // Commas between tags are optional and GER comes twice, so three tags give two participants.
  BlockParser twice("{ participant = { GER, GER ITA, } }");
  unnamed.ParseFields(*twice);
  EXPECT_EQ(unnamed.GetID().type, ID_CREATOR_BASE);
  EXPECT_EQ(unnamed.Participants().GetSize(), 2);
}

TEST_F(AllianceTest, BadBlocksStopWithTheirMessages) {
  ExpectEachStops(
      {
          {"{ participant = GER }", "No Left Curly"},
          {"{ participant = { XYZ } }", "Illegal Tag"},
          {"{ participant = { 12 } }", "Illegal Tag"},
          {"{ colour = red }", "Illegal thingie"},
          {"{ participant = { GER", "the file ends"},
      },
      [](CVXParser& parser) {
        CVXAlliance alliance;
        alliance.Init();
        alliance.ParseFields(parser);
      });
}

}  // namespace
