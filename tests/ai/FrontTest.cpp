// Land fronts: made along the border when a war begins, their provinces, armies and name, kept in
// step with the map, joined, dissolved at peace and when worn out; their small services, odds and
// passivity worked by hand; and an offensive from its decision to the orders it sends.
#include <gtest/gtest.h>

#include <cstring>

#include "LandWarFixture.h"
#include "ai/Front.h"
#include "ai/Preferences.h"
#include "country/CountryDB.h"
#include "politics/Alliance.h"
#include "politics/War.h"
#include "session/Game.h"

namespace {

class FrontTest : public LandWarFixture {
 protected:
  void SetUp() override {
    LandWarFixture::SetUp();
    const char* names[] = {"", "One", "Two", "Three", "Four", "Five", "Six"};
    for (int id = 1; id <= 6; ++id) P(id).SetName(names[id]);
  }
  // Country A's head started in the built areas, at war with B, its fronts made.
  CAIKing& AtWar() {
    BuildAreas();
    C(A).Init();
    SetWar(true);
    CAIKing& king = King(A);
    king.UpdateAlliedAreas();
    king.UpdateFronts();
    return king;
  }
  static std::vector<int> Provinces(CFront& front) {
    std::vector<int> ids;
    for (auto it = front.Head(); !it.IsNone(); it = it.Next()) ids.push_back(it.Get()->nProvince);
    return ids;
  }
};

TEST_F(FrontTest, AWarMakesOneFrontAlongTheBorder) {
  CVXLandUnit& rear = Army(A, 1, 2);
  CVXLandUnit& border = Army(A, 2, 3);
  CVXLandUnit& garrison = Army(A, 3, 1);
  garrison.Head().Get()->type = DIV_GARRISON;
  CAIKing& king = AtWar();
  ASSERT_EQ(king.GetFrontList()->GetSize(), 1);
  CFront& front = *king.GetFrontList()->Head().Get();
  EXPECT_EQ(Provinces(front), (std::vector<int>{2, 3})) << "the two provinces next to B";
  EXPECT_EQ(P(2)._pFront, &front);
  EXPECT_EQ(P(3)._pFront, &front);
  EXPECT_EQ(P(1)._pFront, nullptr) << "no enemy next to it";
  EXPECT_STREQ(front.GetFrontName(), "Two-Three");
  EXPECT_EQ(front.GetLandArea(), P(2).GetOwnerArea()->GetLandArea());
  EXPECT_EQ(border.agent, &front);
  EXPECT_EQ(rear.agent, &front) << "units next to a new front province join it";
  EXPECT_EQ(garrison.agent, &king) << "a garrison never does";
  EXPECT_TRUE(front.IsActive());
  EXPECT_FLOAT_EQ(front.GetValue(), 1000.0f);
  // Kept as it is at the next update.
  king.UpdateFronts();
  EXPECT_EQ(king.GetFrontList()->GetSize(), 1);
  EXPECT_EQ(king.GetFrontList()->Head().Get(), &front);
  // Peace: no province faces an enemy any more; the front goes and its armies return.
  SetWar(false);
  king.UpdateFronts();
  EXPECT_TRUE(king.GetFrontList()->IsEmpty());
  EXPECT_TRUE(front.IsCanceled());
  EXPECT_EQ(P(2)._pFront, nullptr);
  EXPECT_EQ(border.agent, &king);
  EXPECT_EQ(rear.agent, &king);
}

TEST_F(FrontTest, AWornOutFrontIsDissolvedAndMadeAgain) {
  CVXLandUnit& border = Army(A, 2, 3);
  CAIKing& king = AtWar();
  CFront* old = king.GetFrontList()->Head().Get();
  old->nPasses = 8641;
  king.UpdateFronts();
  ASSERT_EQ(king.GetFrontList()->GetSize(), 1);
  CFront* fresh = king.GetFrontList()->Head().Get();
  EXPECT_NE(fresh, old);
  EXPECT_TRUE(old->IsCanceled());
  EXPECT_EQ(Provinces(*fresh), (std::vector<int>{2, 3}));
  EXPECT_EQ(border.agent, fresh) << "back to the king first, then to the new front";
  // A busy front stops the update before anything changes.
  fresh->bBusy = true;
  fresh->nPasses = 9000;
  king.UpdateFronts();
  EXPECT_EQ(king.GetFrontList()->Head().Get(), fresh);
  fresh->bBusy = false;
}

TEST_F(FrontTest, TwoFrontsMeetingAreJoinedTheLargerSurvives) {
  CVXLandUnit& two = Army(A, 2, 1);
  CVXLandUnit& three = Army(A, 3, 4);
  CAIKing& king = AtWar();
  CFront* first = king.GetFrontList()->Head().Get();
  // Split by hand: province 3 on a second front with the larger army.
  CFront* second = king.NewFront(first->GetLandArea());
  CFrontProvince* record = first->GetFrontProvince(3);
  first->CList<CFrontProvince*>::Remove(record);
  second->AddTail(record);
  P(3)._pFront = second;
  second->AssignArmy(three);
  ASSERT_EQ(king.GetFrontList()->GetSize(), 2);
  // Province 1 touches both fronts once it borders B too.
  Link(1, {2, 3, 4});
  Link(4, {1, 2, 3, 5, 6});
  king.UpdateFronts();
  ASSERT_EQ(king.GetFrontList()->GetSize(), 1);
  CFront* survivor = king.GetFrontList()->Head().Get();
  EXPECT_EQ(survivor, second) << "4 divisions against 1";
  EXPECT_TRUE(first->IsCanceled());
  EXPECT_EQ(Provinces(*survivor), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(two.agent, survivor);
  EXPECT_EQ(P(2)._pFront, survivor);
}

TEST_F(FrontTest, SmallServices) {
  CVXLandUnit& lone = Army(A, 2, 2);
  CAIKing& king = AtWar();
  CFront& front = *king.GetFrontList()->Head().Get();
  EXPECT_EQ(front.GetNrOfDivs(2), 2);
  EXPECT_EQ(front.GetNrOfArmies(2), 1);
  EXPECT_EQ(front.CalcTotalDivs(), 2);
  EXPECT_EQ(front.GetLeastNeededArmy(), nullptr) << "a lone army of its province stays";
  EXPECT_TRUE(front.IsFrontProvince(2));
  EXPECT_FALSE(front.IsFrontProvince(1));
  EXPECT_FALSE(front.EnemiesPresent(0));
  Army(B, 3, 1);
  EXPECT_TRUE(front.EnemiesPresent(3));
  front.nEnemyDivs = 5;
  EXPECT_FLOAT_EQ(front.GetCurrentForceRatio(), 2.5f);
  // A garrison or a locked army is refused and keeps its mission.
  CVXLandUnit& garrison = Army(A, 1, 1);
  garrison.Head().Get()->type = DIV_GARRISON;
  garrison.GetMission().type = MISSION_SUPPORT_DEFENSE;
  EXPECT_FALSE(front.AssignArmy(garrison));
  EXPECT_EQ(garrison.GetMission().type, MISSION_SUPPORT_DEFENSE);
  // Organisation damage of exactly 40 per cent is not weak.
  const float full = lone.Head().Get()->GetDefaultOrganisation();
  for (auto it = lone.Head(); !it.IsNone(); it = it.Next()) it.Get()->organisation = 0.6f * full;
  EXPECT_FALSE(CFront::IsWeakUnit(&lone));
  for (auto it = lone.Head(); !it.IsNone(); it = it.Next()) it.Get()->organisation = 0.5f * full;
  EXPECT_TRUE(CFront::IsWeakUnit(&lone));
  // An empty front.
  CFront empty(king);
  EXPECT_STREQ(empty.GetFrontName(), "");
  EXPECT_EQ(empty.GetLandArea(), nullptr);
  EXPECT_FLOAT_EQ(empty.GetCurrentForceRatio(), 10000.0f);
}

TEST_F(FrontTest, OddsByTerrainWeatherAndPockets) {
  BuildAreas();
  CFront front(King(A));
  VLTFrontPrefs& prefs = C(A).m_pPreferences->m_Front;
  prefs.m_ForestAttack = 0.5f;
  prefs.m_SnowAttack = 0.8f;
  struct Case {
    float attack, defence;
    int terrain, weather;
    float odds;
  } cases[] = {
      {0.0f, 0.0f, TERRAIN_PLAINS, 0, 0.0f},        // no attack: 0, also without defence
      {2.0f, 0.0f, TERRAIN_PLAINS, 0, 1000000.0f},  // no defence
      {6.0f, 2.0f, TERRAIN_PLAINS, 2, 3.0f},        // plains and rain leave it
      {6.0f, 2.0f, TERRAIN_FOREST, 0, 1.5f},        // forest 0.5
      {6.0f, 2.0f, TERRAIN_FOREST, 3, 1.2f},        // and snow 0.8
      {6.0f, 2.0f, TERRAIN_DESERT, 0, 3.0f},        // desert keeps it
  };
  for (const Case& c : cases) {
    P(5).SetTerrain(c.terrain);
    P(5).SetWeather(c.weather);
    EXPECT_FLOAT_EQ(front.CalcOdds(c.attack, c.defence, P(5)), c.odds)
        << c.attack << " " << c.defence << " " << c.terrain << " " << c.weather;
  }
  P(5).SetTerrain(TERRAIN_PLAINS);
  P(5).SetWeather(0);
  // A one-province pocket: its controller's home area defends at 0.5, any other at 0.8.
  Link(6, {5});
  Link(4, {2, 3, 5});
  Link(5, {3, 4, 6});
  Hold(6, A);
  CVXOwnerArea::CleanupAllOwnerAreas();
  BuildAreas();
  C(A).m_Capital = C(A).m_ActingCapital = 1;
  EXPECT_FLOAT_EQ(front.CalcOdds(4.0f, 2.0f, P(6)), 4.0f / (2.0f * 0.8f));
  C(A).m_Capital = C(A).m_ActingCapital = 6;
  EXPECT_FLOAT_EQ(front.CalcOdds(4.0f, 2.0f, P(6)), 4.0f / (2.0f * 0.5f));
  EXPECT_FLOAT_EQ(front.CalcOdds(4.0f, 2.0f, P(5)), 2.0f) << "a larger area keeps its defence";
}

TEST_F(FrontTest, DefendersBeyondTheirCommandKeepAQuarter) {
  CVXLandUnit& defender = Army(A, 2, 2);
  BuildAreas();
  CFrontProvince record(2);
  record.Defenders.AddTail(&defender);
  const float p = defender.GetStrengthFactor(false, true, 2, false);
  ASSERT_GT(p, 0.0f);
  gGlobal.m_CombatVars[29] = 0.0f;  // the placeholder commander leads nothing
  EXPECT_FLOAT_EQ(record.GetDefendingPower(false), 0.25f * p);
  gGlobal.m_CombatVars[29] = 1.0f;  // any command at all keeps the whole power
  EXPECT_FLOAT_EQ(record.GetDefendingPower(false), p);
  // Attackers from three provinces: 1 + (3 - 2) x combat value 16.
  CVXLandUnit& a = Army(B, 4, 1);
  CVXLandUnit& b = Army(B, 5, 1);
  CVXLandUnit& c = Army(B, 6, 1);
  for (CVXLandUnit* u : {&a, &b, &c}) record.Attackers.AddTail(u);
  EXPECT_FLOAT_EQ(record.GetDefendingPower(false), 1.1f * p);
}

TEST_F(FrontTest, PassivityAndHandicapKeepTheFrontStill) {
  CAIKing& king = AtWar();
  CFront& front = *king.GetFrontList()->Head().Get();
  VLTFrontPrefs& prefs = C(A).m_pPreferences->m_Front;
  EXPECT_FALSE(front.IsPassiveAgainst(B)) << "no entry";
  prefs.m_Passivity.AddTail(new VLTCountryValue{B, 100});
  EXPECT_TRUE(front.IsPassiveAgainst(B));
  prefs.m_Passivity.Head().Get()->value = 0;
  prefs.m_Passivity.AddTail(new VLTCountryValue{B, 100});
  EXPECT_FALSE(front.IsPassiveAgainst(B)) << "only the first entry for a country is drawn";
  // A handicap of 30 days from the war's start: passive for the first 30 days only.
  auto* war = new CVXWar;
  war->m_pAttackers = new CVXAlliance;
  war->m_pDefenders = new CVXAlliance;
  war->m_pAttackers->m_bWarSide = true;
  war->m_pDefenders->m_bWarSide = true;
  war->m_pAttackers->AddParticipant(A);
  war->m_pDefenders->AddParticipant(B);
  war->m_StartDate = CVXGame::GetCurrentDate();
  gGlobal.m_Wars.AddTail(war);
  prefs.m_EnemyHandicap.AddTail(new VLTCountryValue{B, 30});
  EXPECT_TRUE(front.IsPassiveAgainst(B));
  CDate later = CVXGame::GetCurrentDate();
  later.AddHours(30 * 24);
  gpTimer->SetDate(later);
  EXPECT_FALSE(front.IsPassiveAgainst(B)) << "30 days have passed";
  // A human enemy is never handicapped.
  gpTimer->SetDate(war->m_StartDate);
  gCountryControl[B] = CONTROL_REMOTE;
  EXPECT_FALSE(front.IsPassiveAgainst(B));
  gCountryControl[B] = CONTROL_COMPUTER;
  gGlobal.m_Wars.Remove(war);
  delete war;
}

TEST_F(FrontTest, AnOffensiveOrdersTheStrongArmiesAgainstTheWeakProvince) {
  // Three armies next to province 5, which one worn-out division holds; province 4 is held by
  // four fresh divisions, too many for the odds wanted.
  CVXLandUnit& first = Army(A, 3, 2);
  CVXLandUnit& second = Army(A, 3, 2);
  CVXLandUnit& third = Army(A, 3, 2);
  Army(A, 2, 2);
  CVXLandUnit& weak = Army(B, 5, 1);
  Army(B, 4, 4);
  weak.Head().Get()->organisation = 6.0f;
  gGlobal.m_CombatVars[29] = 2.0f;  // every commander leads two divisions: no merging
  CAIKing& king = AtWar();
  CFront& front = *king.GetFrontList()->Head().Get();
  front.PlanDeployment();
  ASSERT_NE(front.GetEnemyProvince(5), nullptr);
  orders_.steps.clear();
  EXPECT_EQ(front.LaunchOffensive(0), 1);
  // Province 5 is the weakest target: its attackers were told to attack it.
  int attacking = 0;
  for (CVXLandUnit* u : {&first, &second, &third})
    if (u->GetMission().type == MISSION_ATTACK && u->GetMission().target == 5) ++attacking;
  EXPECT_GE(attacking, 1);
  bool ordered = false;
  for (const OrderLog::Step& step : orders_.steps) ordered = ordered || step.province == 5;
  EXPECT_TRUE(ordered) << "the host's unit server was asked to send them there";
  EXPECT_EQ(front.nIdlePasses, 0) << "an attack was launched";
}

}  // namespace
