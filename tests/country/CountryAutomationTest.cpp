// The automated systems: what they send for a country (convoy cancellations, leaders lost in
// battle, commanders given and moved, promotions), and the commander scores worked by hand.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DiplomacyWorld.h"
#include "EventRecorder.h"
#include "ai/Preferences.h"
#include "core/Random.h"
#include "country/Country.h"
#include "military/Division.h"
#include "military/LandUnit.h"
#include "military/Leader.h"
#include "politics/Convoy.h"
#include "session/EventClasses.h"
#include "session/Settings.h"

using namespace fx;

namespace {

// The command limit of a general of rank 3 (combat value 29) and of rank 1 (27).
constexpr int kLimitRank3 = 29;
constexpr int kLimitRank1 = 27;

// A country the computer runs.
class ComputerCountry : public CVXCountry {
 public:
  bool IsAI() const override { return true; }
};

class AutomationTest : public DiplomacyWorld {
 protected:
  void SetUp() override {
    DiplomacyWorld::SetUp();
    saved_ = gCountryControl[1];
    gGlobal.m_CombatVars[kLimitRank3] = 2.0f;
    gGlobal.m_CombatVars[kLimitRank1] = 4.0f;
    vxsrand(7);
    recorder_ = std::make_unique<EventRecorder>();
  }
  void TearDown() override {
    recorder_.reset();
    gCountryControl[1] = saved_;
    gpSettings = nullptr;
    DiplomacyWorld::TearDown();
  }

  // Country 5 becomes one the computer runs; the helpers below make its units and leaders.
  void ComputerRun() {
    delete C(5);
    auto* computer = new ComputerCountry;
    computer->Create(StaticID(ID_COUNTRY, 5));
    computer->m_pDiplomacy->Init();
    CVXCountry::_pCountry[5] = computer;
    who_ = 5;
  }
  // An army of the country at A1 with the divisions, in its unit list (the country owns it).
  CVXLandUnit& OwnArmy(int divisions, VLTDivisionType type = DIV_INFANTRY) {
    auto* army = new CVXLandUnit(C(who_));
    army->Create();
    army->CVXWorldBase::SetLocation(A1);
    army->SetOriginalOwner(who_);
    for (int i = 0; i < divisions; ++i) AddDivision(*army, type);
    C(who_)->m_Units.AddTail(army);
    return *army;
  }
  // A leader of the country (the fixture keeps him), free or commanding the unit.
  CVXLeader& Leader(int skill, int rank, CVXUnit* commands = nullptr,
                    CVXLeaderType type = LEADER_GENERAL) {
    leaders_.push_back(std::make_unique<CVXLeader>());
    CVXLeader* leader = leaders_.back().get();
    leader->Create();
    leader->SetCountry(C(who_));
    leader->skill = skill;
    leader->rank = rank;
    leader->type = type;
    leader->startyear = 1930;
    C(who_)->m_Leaders.AddTail(leader);
    if (commands != nullptr) {
      commands->SetCommander(leader);
      leader->SetUnit(commands);
    }
    return *leader;
  }
  // The leaders the automated promotion of country 1 promotes, in order.
  std::vector<CVXID> Promoted() {
    std::vector<CVXID> ids;
    for (const SentEvent& e :
         recorder_->RunAndKeep(_CVXEVT_PROMOTE_LEADER_, [] { C(1)->auto_PromoteLeaders(); }))
      ids.push_back(e.Id(16));
    return ids;
  }
  CConvoy& Convoy(int from, int to) {
    auto* convoy = new CConvoy(C(1));
    convoy->Create();
    convoy->m_Start = from;
    convoy->m_End = to;
    C(1)->m_Convoys.AddTail(convoy);
    return *convoy;
  }

  std::unique_ptr<EventRecorder> recorder_;
  int32_t saved_ = 0;
  int who_ = 1;
};

TEST_F(AutomationTest, APlayerWithEverySwitchOffStillHasHostileConvoysCancelled) {
  gCountryControl[1] = CONTROL_LOCAL;
  CSettings settings;
  gpSettings = &settings;
  CConvoy& hostile = Convoy(A1, B3);
  Convoy(A1, ISLAND);
  const auto sent =
      recorder_->RunAndKeep(_CVXEVT_CONVOY_CANCEL_, [] { C(1)->RunAutomatedSystems(); });
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Id(16), hostile.GetID());
  EXPECT_EQ(sent[0].receiver, ALLSERVER);
  EXPECT_TRUE(sent[0].queued) << "a request for the host";
}

TEST_F(AutomationTest, AnOldLeaderDiesOnlyInBattle) {
  CVXLandUnit& army = OwnArmy(1);
  CVXLeader& old = Leader(3, 3, &army);
  old.endyear = 1936;
  const auto days = [&](int n) {
    return recorder_->RunAndKeep(_CVXEVT_KILL_LEADER_, [&] {
      for (int i = 0; i < n; ++i) C(1)->auto_RemoveDeadLeaders();
    });
  };
  EXPECT_TRUE(days(1000).empty()) << "at peace";
  CVXCombat* battle = reinterpret_cast<CVXCombat*>(&army);  // only its presence is read
  army.combats.AddTail(battle);
  // 32 chances in 365 a day: a year without a death would be a chance of e^-33.
  const auto deaths = days(365);
  army.combats.RemoveAll();
  ASSERT_FALSE(deaths.empty());
  EXPECT_EQ(deaths[0].Id(16), old.GetID());
  old.endyear = 1937;
  army.combats.AddTail(battle);
  EXPECT_TRUE(days(1000).empty()) << "not past his end year";
  army.combats.RemoveAll();
}

// Skill 3 on units of the general's limit (2 at rank 3, 4 at rank 1).
TEST_F(AutomationTest, TheCommanderScoreFollowsLimitTraitsAndRank) {
  const struct {
    int divisions;
    int rank;
    VLTLeaderTrait trait;
    VLTDivisionType type;
    float expected;
  } cases[] = {
      {2, 3, TRAIT_COUNT, DIV_INFANTRY, 32.0f},          // the limit reached: 10 x 3 + 2
      {1, 3, TRAIT_COUNT, DIV_INFANTRY, 2.5f},           // 3 / (2 - 1 + 1) + 1
      {3, 3, TRAIT_COUNT, DIV_INFANTRY, 0.0f},           // beyond the limit
      {4, 1, TRAIT_COUNT, DIV_INFANTRY, 16.0f},          // rank 1 on a line unit: half of 32
      {2, 3, TRAIT_PANZER_LEADER, DIV_ARMOR, 112.0f},    // 3 + (0 + 4) x 2 = 11: 10 x 11 + 2
      {2, 3, TRAIT_PANZER_LEADER, DIV_INFANTRY, -8.0f},  // 3 - 2 x 2 = -1: -10 + 2
      {2, 3, TRAIT_OLD_GUARD, DIV_INFANTRY, 17.0f},      // 1.5: 15 + 2
      {2, 3, TRAIT_COMMANDO, DIV_MARINE, 112.0f},        // 3 + 4 x 2 = 11
  };
  for (const auto& c : cases) {
    CVXLandUnit& army = OwnArmy(c.divisions, c.type);
    CVXLeader& leader = Leader(3, c.rank);
    if (c.trait != TRAIT_COUNT) leader.traits = 1u << c.trait;
    EXPECT_FLOAT_EQ(GetCommanderScore(&leader, &army), c.expected)
        << c.divisions << " " << c.rank << " " << c.trait;
  }
}

TEST_F(AutomationTest, AWinterSpecialistCountsTwiceInTheArctic) {
  CVXLandUnit& army = OwnArmy(2);
  CVXLeader& leader = Leader(3, 3);
  leader.traits = 1u << TRAIT_WINTER_SPECIALIST;
  EXPECT_FLOAT_EQ(GetCommanderScore(&leader, &army), 32.0f);
  P(A1).SetGeography(1, 1, 3, 1);
  EXPECT_FLOAT_EQ(GetCommanderScore(&leader, &army), 62.0f);
}

TEST_F(AutomationTest, AUnitWithoutCommanderGetsTheBestFreeLeaderThatFits) {
  CVXLandUnit& army = OwnArmy(2);
  Leader(9, 3, nullptr, LEADER_ADMIRAL);  // commands no army
  Leader(1, 3);                           // 12
  CVXLeader& best = Leader(3, 3);         // 32
  Leader(3, 3);                           // as good, but later
  const auto sent =
      recorder_->RunAndKeep(_CVXEVT_REPLACE_LEADER_, [] { C(1)->auto_AssignLeaders(); });
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Id(16), army.GetID());
  EXPECT_EQ(sent[0].Id(24), best.GetID());
}

TEST_F(AutomationTest, AUnitBeyondEveryLimitStaysWithoutCommander) {
  OwnArmy(3);
  Leader(3, 3);
  EXPECT_TRUE(
      recorder_->RunAndKeep(_CVXEVT_REPLACE_LEADER_, [] { C(1)->auto_AssignLeaders(); }).empty());
}

// A computer country's idle HQ takes the best senior general of its line armies when no free
// leader beats nothing; a player's country never moves its generals.
TEST_F(AutomationTest, AnIdleHeadquartersOfTheComputerPullsASeniorGeneral) {
  for (bool computer : {false, true}) {
    if (computer) ComputerRun();
    CVXLandUnit& hq = OwnArmy(1, DIV_HQ);
    CVXLandUnit& line = OwnArmy(3);
    CVXLeader& senior = Leader(4, 1, &line);  // 50 x 4 + 2 for an idle HQ
    const auto sent =
        recorder_->RunAndKeep(_CVXEVT_REPLACE_LEADER_, [this] { C(who_)->auto_AssignLeaders(); });
    if (!computer) {
      EXPECT_TRUE(sent.empty());
      continue;
    }
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Id(16), hq.GetID());
    EXPECT_EQ(sent[0].Id(24), senior.GetID());
  }
}

TEST_F(AutomationTest, TheBestCandidateForARankIsPromoted) {
  CVXLandUnit& army = OwnArmy(1);
  CVXLeader& commander = Leader(2, 2, &army);
  commander.rank_year[1] = 1936;  // his year for rank 1 has come: 2 + 2000
  CVXLeader& free = Leader(9, 2);
  free.rank_year[1] = 1936;  // 9 + 1000
  Leader(50, 3);             // not of the rank below
  auto sent = recorder_->RunAndKeep(_CVXEVT_PROMOTE_LEADER_,
                                    [] { C(1)->PromoteTheBestLeaderTo(1, 0, 0.0f, 0, 0); });
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Id(16), commander.GetID());
  commander.rank_year[1] = 1937;  // 12 against 1009
  sent = recorder_->RunAndKeep(_CVXEVT_PROMOTE_LEADER_,
                               [] { C(1)->PromoteTheBestLeaderTo(1, 0, 0.0f, 0, 0); });
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Id(16), free.GetID());
  free.skill = 0;
  commander.skill = 0;
  EXPECT_TRUE(recorder_
                  ->RunAndKeep(_CVXEVT_PROMOTE_LEADER_,
                               [] { C(1)->PromoteTheBestLeaderTo(1, 0, 0.0f, 0, 0); })
                  .empty())
      << "a leader without skill cannot be promoted";
}

// Each kind of leader is promoted where its ranks fall short of the preferences' shares of the
// units' size: here an army of two divisions, so a share of one half asks for one leader.
TEST_F(AutomationTest, EachKindOfLeaderShortOfItsShareIsPromoted) {
  CVXPreferences& prefs = *C(1)->m_pPreferences;
  for (auto& kind : prefs.m_LeaderRatio.m_Ratio)
    for (float& share : kind) share = 0.0f;
  prefs.m_LeaderRatio.m_Ratio[LEADER_GENERAL][1] = 0.5f;
  prefs.m_LeaderRatio.m_Ratio[LEADER_ADMIRAL][2] = 0.5f;
  OwnArmy(2);
  const CVXLeader& general = Leader(5, 2);
  const CVXLeader& admiral = Leader(4, 3, nullptr, LEADER_ADMIRAL);
  Leader(6, 1, nullptr, LEADER_AIR);  // the air force asks for nobody
  EXPECT_EQ(Promoted(), (std::vector<CVXID>{general.GetID(), admiral.GetID()}))
      << "no general of rank 1, no admiral of rank 2";
  Leader(1, 1);  // the generals' rank 1 is full now
  EXPECT_EQ(Promoted(), std::vector<CVXID>{admiral.GetID()});
  Leader(1, 2, nullptr, LEADER_ADMIRAL);
  EXPECT_TRUE(Promoted().empty()) << "both kinds at their shares";
}

// Of candidates of equal score the one weighed later is promoted: the commanders of the land
// units before the free leaders. The general of rank 1 is missing (a share of one half of an
// army of two divisions).
TEST_F(AutomationTest, OfEqualCandidatesTheFreeLeaderWeighedAfterTheCommandersIsPromoted) {
  CVXPreferences& prefs = *C(1)->m_pPreferences;
  for (auto& kind : prefs.m_LeaderRatio.m_Ratio)
    for (float& share : kind) share = 0.0f;
  prefs.m_LeaderRatio.m_Ratio[LEADER_GENERAL][1] = 0.5f;
  CVXLandUnit& army = OwnArmy(2);
  CVXLeader& commander = Leader(995, 2, &army);
  commander.rank_year[1] = 1937;  // not yet: 995 + 10
  CVXLeader& free = Leader(5, 2);
  free.rank_year[1] = 1936;  // come: 5 + 1000
  EXPECT_EQ(Promoted(), std::vector<CVXID>{free.GetID()}) << "1005 each";
  commander.skill = 996;
  EXPECT_EQ(Promoted(), std::vector<CVXID>{commander.GetID()}) << "1006 against 1005";
}

// A resource convoy from the island whose goods nobody lacks: it keeps the transports its path
// needs (2 + 1) and gives the rest back; its escorts go back once its last attack is more than
// 14 days old.
TEST_F(AutomationTest, AConvoyOfGoodsNobodyLacksGivesBackWhatItNeedsNot) {
  P(ISLAND).SetOutput(3, 4.0f, 4.0f);  // metal
  CVXOwnerArea::InitAllOwnerAreas();
  CConvoy& convoy = Convoy(ISLAND, A1);
  convoy.m_Path.AddTail(SEA_ATL2);
  convoy.m_Path.AddTail(SEA_ATL1);
  convoy.m_Transports = 5;
  convoy.m_Escorts = 2;
  C(1)->m_Metal = 10000.0f;
  convoy.BuildProducedInArea();
  ASSERT_GT(convoy.m_Produced.GetResource(RESOURCE_METAL), 0.0f);
  ASSERT_EQ(convoy.GetNeededTransports(), 3);
  for (int age : {14, 15}) {
    // The calendar's days: 30 a month, 360 a year.
    const CDate today = CVXGame::GetCurrentDate();
    const int days = today.year * 360 + today.month * 30 + today.day - age;
    CDate attacked{};
    attacked.year = static_cast<int16_t>(days / 360);
    attacked.month = static_cast<int8_t>(days % 360 / 30);
    attacked.day = static_cast<int8_t>(days % 30);
    convoy.m_LastAttacked = attacked;
    const auto sent = recorder_->Run([] { C(1)->auto_MaintainConvoys(); });
    std::vector<std::pair<unsigned, uint32_t>> requests;
    for (const SentEvent& e : sent) requests.emplace_back(e.type, e.At<uint32_t>(24));
    std::vector<std::pair<unsigned, uint32_t>> expected = {{_CVXEVT_REM_TRANSPORTS_, 2}};
    if (age == 15) expected.emplace_back(_CVXEVT_REM_ESCORTS_, 2);
    EXPECT_EQ(requests, expected) << age;
  }
}

// A convoy without a path is of no use: it gives back its 3 transports and 1 escort. Once it is
// gone the next day's upkeep sends nothing: the lists of one day hold none of the last day's.
TEST_F(AutomationTest, TheConvoyUpkeepOfADayHoldsNoneOfTheLastDaysConvoys) {
  CConvoy& convoy = Convoy(ISLAND, A1);
  convoy.m_Transports = 3;
  convoy.m_Escorts = 1;
  const auto requests = [this] {
    std::vector<std::pair<unsigned, uint32_t>> sent;
    for (const SentEvent& e : recorder_->Run([] { C(1)->auto_MaintainConvoys(); }))
      sent.emplace_back(e.type, e.At<uint32_t>(24));
    return sent;
  };
  const std::vector<std::pair<unsigned, uint32_t>> first = {{_CVXEVT_REM_TRANSPORTS_, 3},
                                                            {_CVXEVT_REM_ESCORTS_, 1}};
  EXPECT_EQ(requests(), first);
  EXPECT_EQ(requests(), first) << "the same day again";
  C(1)->m_Convoys.Remove(&convoy);
  EXPECT_TRUE(requests().empty());
  C(1)->m_Convoys.AddTail(&convoy);
}

}  // namespace
