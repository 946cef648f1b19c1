// The strategic head: its war targets, its start with a general per land area, the pace of its
// ticks, the resource ticks it serves, the hand-out of armies, and the allied areas it groups its
// land into with their leaders and division needs.
#include <gtest/gtest.h>

#include "LandWarFixture.h"
#include "ai/AIGeneral.h"
#include "ai/AlliedArea.h"
#include "politics/Alliance.h"

namespace {

class StrategicHead : public LandWarFixture {
 protected:
  // Countries A and B allied, each naming the alliance: the caller frees it.
  CVXAlliance* AllyAAndB() {
    C(A).m_pDiplomacy->GetRelation(B)->m_bAllied = true;
    C(B).m_pDiplomacy->GetRelation(A)->m_bAllied = true;
    auto* alliance = new CVXAlliance;
    alliance->AddParticipant(A);
    alliance->AddParticipant(B);
    C(A).m_pAlliance = alliance;
    C(B).m_pAlliance = alliance;
    return alliance;
  }
};

TEST_F(StrategicHead, WarTargetsKeepOneEntryPerCountry) {
  CAIKing& king = King(A);
  EXPECT_FALSE(king.IsPreparingWar());
  king.PrepareWar(B, 5.0f);
  king.PrepareWar(B, 7.0f);
  king.PrepareWar(0, 3.0f);
  EXPECT_EQ(king.GetWarTargets().GetSize(), 1) << "a second call changes the value only";
  EXPECT_TRUE(king.IsPreparingWarWith(B));
  EXPECT_FLOAT_EQ(king.GetWarScoreWith(B), 7.0f);
  EXPECT_FLOAT_EQ(king.GetWarScoreWith(3), -1.0f) << "not prepared against";
  king.CancelPrepareWar(3);
  king.CancelPrepareWar(B);
  EXPECT_FALSE(king.IsPreparingWar());
}

TEST_F(StrategicHead, ItStartsWithAGeneralPerLandAreaTheHomeAreaFirst) {
  // A second area of country A: province 7, reached only through B's land.
  Land(7, 900, 100);
  Link(7, {6});
  Link(6, {4, 5, 7});
  Hold(7, A);
  BuildAreas();
  C(A).Init();
  CAIKing& king = King(A);
  ASSERT_TRUE(king.IsActive());
  ASSERT_EQ(king.GetGenerals().GetSize(), 2);
  CVXLandArea* home = P(1).GetOwnerArea()->GetLandArea();
  CVXLandArea* far = P(7).GetOwnerArea()->GetLandArea();
  EXPECT_EQ(king.GetGenerals().Head().Get()->GetLandArea(), home);
  EXPECT_EQ(king.GetGenerals().Tail().Get()->GetLandArea(), far);
  EXPECT_EQ(king.AddGeneral(*far), king.GetGeneral(*far)) << "one general per area";
  EXPECT_EQ(king.GetGenerals().GetSize(), 2);
  EXPECT_EQ(king.GetGeneral(*home)->GetPlanLimit(), 2);
  EXPECT_EQ(king.GetGeneral(*far)->GetPlanLimit(), 2) << "one province or many, the limit is 2";
  // The area's going cancels its general, which leaves the list.
  king.NotifyLandAreaRemoved(*far);
  EXPECT_EQ(king.GetGenerals().GetSize(), 1);
  EXPECT_EQ(king.GetGeneral(*far), nullptr);
}

TEST_F(StrategicHead, AtWarItTicksEveryDay) {
  BuildAreas();
  C(A).Init();
  SetWar(true);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(King(A).GetDistributionDelay(), 1);
  SetWar(false);
  for (int i = 0; i < 50; ++i) {
    const int days = King(A).GetDistributionDelay();
    EXPECT_GE(days, 1);
    EXPECT_LE(days, 7);
  }
}

TEST_F(StrategicHead, ManpowerAndAirTicksAreConsumedUnserved) {
  BuildAreas();
  C(A).Init();
  CAIKing& king = King(A);
  for (int type : {AI_MANPOWER, AI_AIR, AI_MONEY}) {
    auto* tick = new CVXTickResourceEvent(_CVXEVT_TICK_RESOURCE_, king.GetID());
    tick->GetBlock()->resource = static_cast<uint32_t>(type);
    king.TickResource(static_cast<AIResourceType>(type));
    EXPECT_EQ(king.Update(tick), 3);
    delete tick;
  }
  EXPECT_TRUE(king.IsTickPending(AI_MANPOWER)) << "not served: its pending tick stays";
  EXPECT_TRUE(king.IsTickPending(AI_AIR));
  EXPECT_FALSE(king.IsTickPending(AI_MONEY)) << "served";
}

TEST_F(StrategicHead, ArmiesGoToTheGeneralOfTheirOwnAreaAndDeletedOnesToNobody) {
  BuildAreas();
  CVXLandUnit& army = Army(A, 1, 2);
  C(A).Init();
  CAIKing& king = King(A);
  EXPECT_EQ(army.agent, &king) << "handed out at the start";
  CVXLandUnit& gone = Army(A, 1, 1);
  gone.isBeingDeleted = true;
  EXPECT_FALSE(king.AssignArmy(gone));
  EXPECT_FALSE(king.GiveToClosestGeneral(gone));
  EXPECT_EQ(gone.agent, nullptr);
  // The general of the army's area has no plan to give it to: it rejects it until its tick.
  CAIGeneral* general = king.GetGeneral(*P(1).GetOwnerArea()->GetLandArea());
  ASSERT_NE(general, nullptr);
  EXPECT_FALSE(king.GiveToClosestGeneral(army));
  EXPECT_TRUE(general->HasRejectedUnit(army));
  general->NotifyTick(1);
  EXPECT_FALSE(general->HasRejectedUnit(army)) << "the general tick clears the rejections";
}

TEST_F(StrategicHead, AlliedAreasJoinComputerRunAlliesAcrossTheirBorder) {
  // Countries A and B allied, both computer-run: one allied area over both; then a human-led ally.
  BuildAreas();
  CVXAlliance* alliance = AllyAAndB();
  CAIKing& king = King(A);
  king.UpdateAlliedAreas();
  ASSERT_EQ(king.GetAlliedAreas().GetSize(), 1);
  CAlliedArea* area = king.GetAlliedAreas().Head().Get();
  EXPECT_EQ(area->GetAreaCount(), 2);
  EXPECT_EQ(area->GetSize(), 6) << "the size counts provinces";
  EXPECT_EQ(king.GetAlliedAreaForArea(P(5).GetOwnerArea()->GetLandArea()), area);
  gCountryControl[B] = CONTROL_REMOTE;
  king.UpdateAlliedAreas();
  EXPECT_EQ(king.GetAlliedAreas().GetSize(), 1);
  EXPECT_EQ(king.GetAlliedAreas().Head().Get()->GetAreaCount(), 1) << "a human ally never joins";
  C(A).m_pAlliance = nullptr;
  C(B).m_pAlliance = nullptr;
  delete alliance;
}

// An area freed has every head alive group its allies' land again; once the heads are gone the
// areas go without one. Countries A and B allied and computer-run share one allied area.
TEST_F(StrategicHead, AnAreaFreedRegroupsTheAlliedAreasOfTheHeadsAlive) {
  BuildAreas();
  CVXAlliance* alliance = AllyAAndB();
  const int heads = CAIKing::LiveCount();
  ASSERT_GE(heads, 2) << "A's and B's";
  CAIKing& king = King(A);
  king.UpdateAlliedAreas();
  ASSERT_EQ(king.GetAlliedAreas().GetSize(), 1);
  ASSERT_EQ(king.GetAlliedAreas().Head().Get()->GetAreaCount(), 2);
  // B's area leaves B's list and goes: A's allied area holds A's own area alone.
  CVXLandArea* area = P(4).GetOwnerArea()->GetLandArea();
  ASSERT_NE(area, nullptr);
  C(B).GetLandAreas().Remove(area);
  area->Cleanup();
  delete area;
  ASSERT_EQ(king.GetAlliedAreas().GetSize(), 1);
  EXPECT_EQ(king.GetAlliedAreas().Head().Get()->GetAreaCount(), 1);
  EXPECT_EQ(king.GetAlliedAreas().Head().Get()->GetSize(), 3) << "provinces 1, 2 and 3";
  // The heads shut down one by one, as a whole world's are.
  const std::vector<std::pair<int, int>> shutdowns = {{B, heads - 1}, {A, heads - 2}};
  for (const auto& [id, alive] : shutdowns) {
    C(id).Shutdown();
    EXPECT_EQ(CAIKing::LiveCount(), alive) << "after country " << id;
  }
  C(A).m_pAlliance = nullptr;
  C(B).m_pAlliance = nullptr;
  delete alliance;
}

// A head freed after the provinces naming the heads were noted lets go of the same provinces as
// one freed without the note: also of a province handed to it after the note. Provinces 1-3 are
// A's, 4-6 B's; B's head goes, A's stays.
struct HeadNote {
  const char* name;
  bool noted;
  bool handOver;  // B's head takes A's province 2 after the note
};
void PrintTo(const HeadNote& c, std::ostream* out) { *out << c.name; }

class HeadNoteCases : public StrategicHead, public ::testing::WithParamInterface<HeadNote> {};

TEST_P(HeadNoteCases, AHeadFreedLetsGoOfTheProvincesNamingIt) {
  BuildAreas();
  C(A).Init();
  C(B).Init();
  CAIAgent* a = &King(A);
  CAIAgent* b = &King(B);
  for (int id : {1, 2, 3}) ASSERT_EQ(P(id)._pAgent, a) << "province " << id;
  for (int id : {4, 5, 6}) ASSERT_EQ(P(id)._pAgent, b) << "province " << id;
  if (GetParam().noted) CAIKing::NoteHeadProvinces();
  if (GetParam().handOver) b->AssignBarrack(P(2));
  C(B).Shutdown();
  const bool handed = GetParam().handOver;
  const std::vector<std::pair<int, CAIAgent*>> expected = {
      {1, a}, {2, handed ? nullptr : a}, {3, a}, {4, nullptr}, {5, nullptr}, {6, nullptr}};
  for (const auto& [id, agent] : expected) EXPECT_EQ(P(id)._pAgent, agent) << "province " << id;
  CAIKing::ForgetHeadProvinces();
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutTheNote, HeadNoteCases,
                         ::testing::Values(HeadNote{"Unnoted", false, false},
                                           HeadNote{"Noted", true, false},
                                           HeadNote{"UnnotedHandedOver", false, true},
                                           HeadNote{"NotedHandedOver", true, true}),
                         [](const ::testing::TestParamInfo<HeadNote>& info) {
                           return info.param.name;
                         });

TEST_F(StrategicHead, TheAreaLeaderIsTheOwnerOfTheWeightiestArea) {
  // Scores: provinces + 5 home area + 7 war zone + 5 great power; the first higher score leads.
  BuildAreas();
  CAlliedArea empty(A);
  EXPECT_EQ(empty.CalcAreaLeader(), A) << "no areas: the area's own country";
  CAlliedArea both(A);
  both.AddTail(P(1).GetOwnerArea()->GetLandArea());
  both.AddTail(P(4).GetOwnerArea()->GetLandArea());
  // Neither is a home area (no capitals held there yet) nor a war zone: 3 against 3, A first.
  C(A).m_Capital = C(A).m_ActingCapital = 0;
  C(B).m_Capital = C(B).m_ActingCapital = 0;
  EXPECT_EQ(both.CalcAreaLeader(), A);
  // B's capital makes its area its home area: 3 + 5 beats 3.
  C(B).m_Capital = C(B).m_ActingCapital = 6;
  EXPECT_EQ(both.CalcAreaLeader(), B);
  // At war, an enemy's area is passed over.
  SetWar(true);
  EXPECT_EQ(both.CalcAreaLeader(), A);
}

TEST_F(StrategicHead, DivisionNeedsOfAreas) {
  BuildAreas();
  CAIKing& king = King(A);
  CVXLandArea* theirs = P(4).GetOwnerArea()->GetLandArea();
  CVXLandArea* ours = P(1).GetOwnerArea()->GetLandArea();
  EXPECT_EQ(king.CalcDoWDivNeed(nullptr), 0);
  EXPECT_EQ(king.CalcDoWDivNeed(theirs), 1) << "no enemy divisions";
  Army(B, 4, 2);
  Army(B, 5, 1);
  EXPECT_EQ(king.CalcDoWDivNeed(theirs), 1) << "not prepared against B: nothing counts";
  king.PrepareWar(B, 1.0f);
  EXPECT_EQ(king.CalcDoWDivNeed(theirs), 1) << "three divisions: 3 / 2 = 1";
  Army(B, 6, 2);
  EXPECT_EQ(king.CalcDoWDivNeed(theirs), 2);
  // A's area at war with B: 1.5 x 5 enemy divisions next door less its own 2, 5.5 rounds to 6.
  SetWar(true);
  Army(A, 2, 2);
  EXPECT_EQ(king.CalcAllyDivNeed(ours), 6);
  EXPECT_EQ(king.CalcAllyDivNeed(nullptr), 0);
}

}  // namespace
