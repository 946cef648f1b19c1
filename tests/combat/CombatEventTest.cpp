// Special combat events: their keywords, texts and saved block, and a side's roll for one, worked
// through the known draws of the game's generator from a seed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "combat/CombatEvent.h"
#include "military/Leader.h"
#include "tests/combat/CombatFixture.h"
#include "tests/script/ScriptTestSupport.h"

namespace {

// The first draws from seed 1 of the generator's published algorithm (state × 1103515245 + 12345,
// bits 16-30): 16838, 5758, 10113, 17515, 31051. Modulo 1000: 838, 758, 113, 515, 51; modulo 100:
// 38, 58, 13, 15, 51.
constexpr int kSeedOneDraws[] = {16838, 5758, 10113, 17515, 31051};

TEST(CombatEventKinds, KeywordsTextsAndWhoMayRollThem) {
  CLexer::InitTokens();
  CRandom generator(1);
  for (int draw : kSeedOneDraws) EXPECT_EQ(generator.Next(), draw);

  const uint32_t keywords[] = {KW_COUNTERATTACK, KW_ASSAULT, KW_ENCIRCLEMENT,
                               KW_AMBUSH,        KW_DELAY,   KW_TACTICAL_WITHDRAWAL};
  for (int k = 0; k < 6; ++k)
    EXPECT_EQ(CCombatEvent::GetToken(static_cast<VLTCombatEvent>(k)), keywords[k]);
  // Breakthrough, "none" and any other value are all written as breakthrough.
  for (int k : {6, 7, 99, -1})
    EXPECT_EQ(CCombatEvent::GetToken(static_cast<VLTCombatEvent>(k)), KW_BREAKTHROUGH);
  EXPECT_EQ(CCombatEvent::FindType(CToken(static_cast<CVXTokenType>(KW_AMBUSH), "ambush")),
            CE_AMBUSH);
  EXPECT_EQ(CCombatEvent::FindType(CToken(static_cast<CVXTokenType>(KW_YES), "yes")), CE_NONE);
  const bool defenderOnly[] = {true, false, false, false, true, true, false, false};
  for (int k = 0; k <= CE_NONE; ++k)
    EXPECT_EQ(CCombatEvent::IsDefenderOnly(static_cast<VLTCombatEvent>(k)), defenderOnly[k]) << k;
  EXPECT_STREQ(CCombatEvent::GetName(CE_NONE), "");
  EXPECT_STREQ(CCombatEvent::GetDesc(static_cast<VLTCombatEvent>(12)), "");
}

// The event block: its kind by keyword (an unknown one loads as "none" and is written back as
// breakthrough), its end date, and a key it does not know refused with the block's reason.
TEST(CombatEventKinds, TheSavedBlockReadsItsKindAndEndDate) {
  CLexer::InitTokens();
  MemoryParser ambush("type = ambush date = { year = 1938 month = march day = 4 hour = 7 } }");
  CCombatEvent event;
  EXPECT_EQ(event.ParseFields(*ambush), 0);
  EXPECT_EQ(event.GetKind(), CE_AMBUSH);
  EXPECT_EQ(event.GetEndDate().year, 1938);
  EXPECT_EQ(event.GetEndDate().month, 2);
  EXPECT_EQ(event.GetEndDate().day, 4);
  EXPECT_EQ(event.GetEndDate().hour, 7);

  MemoryParser unknown("type = parade }");
  CCombatEvent strange(CE_ASSAULT, CDate{});
  strange.ParseFields(*unknown);
  EXPECT_EQ(strange.GetKind(), CE_NONE);
  CLScript* block = strange.GetScript();
  CLSymbol* written = new CLSymbol(KW_EVENT, block);
  written->AddRef();
  WritingParser out;
  written->Write(out.parser, 0);
  CLScript::Release(written);
  EXPECT_NE(out.Written().find("type = breakthrough"), std::string::npos) << out.Written();

  MemoryParser wrong("type = delay colour = red }");
  CCombatEvent refused;
  EXPECT_NE(
      AssertionOf([&] { refused.ParseFields(*wrong); }).find("CombatEvent : Unexpected field"),
      std::string::npos);
}

class CombatEventRoll : public CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    ours_ = &Army(own_, kEnemy, 1, 30.0f);
    theirs_ = &Army(foe_, kEnemy, 1, 30.0f);
    battle_ = MakeCombat(P(kEnemy), COMBAT_LAND, CVXDynamicObject::GetUniqueDynamicID());
    P(kEnemy).AddCombat(battle_);
    battle_->AddUnit(ours_, true);
    battle_->AddUnit(theirs_, false);
    for (CVXCountry* c : {own_, foe_}) {
      for (float& chance : c->m_CombatEventChance) chance = 0.01f;
      c->m_CombatEventFrequency = 1.0f;
    }
  }
  void TearDown() override {
    battle_->HandleCombatEnded();
    CombatFixture::TearDown();
  }

  CVXLeader& Lead(CVXUnit& unit, int skill, int rank = 3) {
    CVXLeader& leader = Commander(unit, rank, skill);
    battle_->GetSide(&unit == ours_)->SetLeader(&leader);
    return leader;
  }

  // A headquarters led by a general of rank 0 gives the unit headquarters supply.
  void GiveHQ(CVXUnit& unit) {
    CLandDivision& hq = Add(unit, DIV_HQ);
    hq.CVXDynamicObject::Create();
    hq.SetCountry(unit.GetCountry());
  }

  // How many draws the roll took: the next draw's place in the seed-1 stream.
  static int DrawsTaken() {
    const int next = vxrand();
    for (int i = 0; i < 5; ++i)
      if (next == kSeedOneDraws[i]) return i;
    return -1;
  }

  TestArmy* ours_ = nullptr;
  TestArmy* theirs_ = nullptr;
  CVXCombat* battle_ = nullptr;
};

// Skill 10 without headquarters: p = 100, and the first draw, 838, is not below it.
TEST_F(CombatEventRoll, ASkilledLeaderMissesWhenTheDrawIsNotBelowSkillSquared) {
  Lead(*ours_, 10);
  vxsrand(1);
  battle_->GetAttacker()->GenerateCombatEvent();
  EXPECT_EQ(battle_->GetCombatEvent(), nullptr);
  EXPECT_EQ(DrawsTaken(), 1);
}

// A leader of skill 0 never starts one, and one draw is still taken.
TEST_F(CombatEventRoll, ALeaderWithoutSkillNeverStartsOne) {
  Lead(*ours_, 0);
  vxsrand(1);
  battle_->GetAttacker()->GenerateCombatEvent();
  EXPECT_EQ(battle_->GetCombatEvent(), nullptr);
  EXPECT_EQ(DrawsTaken(), 1);
}

// With headquarters supply and a frequency of 9, p = 100 × 9 = 900 > 838. The attacker's kinds
// in order: assault with a chance of 0.1 tripled to 30 against the draw 58 fails; encirclement
// with 0.05 tripled to 15 against 13 succeeds. It lasts eight hours.
TEST_F(CombatEventRoll, HeadquartersRaiseTheOddsAndTheFirstKindBelowItsDrawIsTaken) {
  Lead(*ours_, 10, 0);
  GiveHQ(*ours_);
  ASSERT_TRUE(ours_->HasHQSupply());
  own_->m_CombatEventFrequency = 9.0f;
  own_->m_CombatEventChance[CE_ASSAULT] = 0.1f;
  own_->m_CombatEventChance[CE_ENCIRCLEMENT] = 0.05f;
  vxsrand(1);
  battle_->GetAttacker()->GenerateCombatEvent();
  ASSERT_NE(battle_->GetCombatEvent(), nullptr);
  EXPECT_EQ(battle_->GetCombatEvent()->GetKind(), CE_ENCIRCLEMENT);
  CDate end = kStart;
  end.AddHours(8);
  const CDate& got = battle_->GetCombatEvent()->GetEndDate();
  EXPECT_TRUE(got >= end && end >= got);
  EXPECT_EQ(DrawsTaken(), 3);
  // A battle holds one event: the next roll leaves it and draws nothing.
  vxsrand(1);
  battle_->GetDefender()->GenerateCombatEvent();
  EXPECT_EQ(battle_->GetCombatEvent()->GetKind(), CE_ENCIRCLEMENT);
  EXPECT_EQ(DrawsTaken(), 0);
}

// Chances of 1 make the first eligible kind certain: a defender counterattacks, an attacker
// assaults; neither ever rolls the other side's kinds.
TEST_F(CombatEventRoll, EachSideRollsOnlyItsOwnKinds) {
  for (bool attacker : {true, false}) {
    battle_->AssignCombatEvent(nullptr);
    CVXUnit& unit = attacker ? static_cast<CVXUnit&>(*ours_) : *theirs_;
    Lead(unit, 10, 0);
    if (unit.GetDivision(DIV_HQ) == nullptr) GiveHQ(unit);
    CVXCountry* country = unit.GetCountry();
    country->m_CombatEventFrequency = 9.0f;
    for (float& chance : country->m_CombatEventChance) chance = 1.0f;
    vxsrand(1);
    battle_->GetSide(attacker)->GenerateCombatEvent();
    ASSERT_NE(battle_->GetCombatEvent(), nullptr);
    EXPECT_EQ(battle_->GetCombatEvent()->GetKind(), attacker ? CE_ASSAULT : CE_COUNTERATTACK);
  }
}

// A side without leader, or whose leader's country has no object, draws nothing.
TEST_F(CombatEventRoll, NoLeaderOrNoLeaderCountryDrawsNothing) {
  vxsrand(1);
  battle_->GetAttacker()->SetLeader(nullptr);
  battle_->GetAttacker()->GenerateCombatEvent();
  EXPECT_EQ(DrawsTaken(), 0);
  CVXLeader& stranger = Lead(*ours_, 10);
  stranger.country = 77;
  battle_->GetAttacker()->SetLeader(&stranger);
  vxsrand(1);
  battle_->GetAttacker()->GenerateCombatEvent();
  EXPECT_EQ(battle_->GetCombatEvent(), nullptr);
  EXPECT_EQ(DrawsTaken(), 0);
}

// On another machine the event arrives as event 122 and ends eight hours after that machine's
// date; the hourly check removes it once that date is past.
TEST_F(CombatEventRoll, AnotherMachineTakesTheKindAndTheHourlyCheckEndsIt) {
  CVXIntEvent event(_CVXEVT_SET_COMBAT_EVENT_, battle_->GetID());
  event.GetBlock()->value = CE_DELAY;
  battle_->Update(&event);
  ASSERT_NE(battle_->GetCombatEvent(), nullptr);
  EXPECT_EQ(battle_->GetCombatEvent()->GetKind(), CE_DELAY);
  RunHours(8);
  battle_->UpdateCombatEvent();
  EXPECT_NE(battle_->GetCombatEvent(), nullptr) << "the end hour itself is not past";
  RunHours(1);
  battle_->UpdateCombatEvent();
  EXPECT_EQ(battle_->GetCombatEvent(), nullptr);
}

// The same shots under a running event: a delay halves the strength a defender loses and leaves
// its organisation loss; headquarters lose no strength unless the event is a breakthrough.
TEST_F(CombatEventRoll, TheRunningEventScalesTheLossesOfLandFire) {
  CDivision& shooter = *ours_->Head().Get();
  CDivision& target = *theirs_->Head().Get();
  auto fire = [&](VLTCombatEvent kind, VLTDivisionType type) {
    battle_->AssignCombatEvent(kind == CE_NONE ? nullptr : new CCombatEvent(kind, kStart));
    target.type = type;
    target.m_PendingStrengthLoss = 0.0f;
    target.m_PendingOrgLoss = 0.0f;
    target.m_DefenceRollsUsed = 0;
    target.m_HitList.RemoveAll();
    vxsrand(3);
    shooter.FireAt(1.0f, 1.0f, &target, true, battle_);
    return std::pair<float, float>(target.m_PendingStrengthLoss, target.m_PendingOrgLoss);
  };
  const auto plain = fire(CE_NONE, DIV_INFANTRY);
  ASSERT_GT(plain.first, 0.0f);
  const auto delay = fire(CE_DELAY, DIV_INFANTRY);
  EXPECT_NEAR(delay.first, plain.first * 0.5f, plain.first * 1e-5f);
  EXPECT_NEAR(delay.second, plain.second, plain.second * 1e-5f);
  const auto assault = fire(CE_ASSAULT, DIV_INFANTRY);  // 1.0 and 1.5 on a defender
  EXPECT_NEAR(assault.first, plain.first, plain.first * 1e-5f);
  EXPECT_NEAR(assault.second, plain.second * 1.5f, plain.second * 1e-5f);
  EXPECT_EQ(fire(CE_NONE, DIV_HQ).first, 0.0f);
  EXPECT_EQ(fire(CE_AMBUSH, DIV_HQ).first, 0.0f);
  EXPECT_GT(fire(CE_BREAKTHROUGH, DIV_HQ).first, 0.0f);
}

}  // namespace
