// Tests of the country's leader handlers over leaders and units of the country.
#include <map>
#include <set>
#include <vector>

#include "CountryFixture.h"
#include "military/LandUnit.h"
#include "military/Leader.h"
#include "session/EventClasses.h"
#include "session/Global.h"

namespace {

// Each leader notes its number and last active year when it is deleted.
std::map<uint32_t, int> gDeleted;

class NotedLeader : public CVXLeader {
 public:
  // The year is stored outside the leader, so a test can still read it once the object is gone.
  ~NotedLeader() override { gDeleted[GetID().number] = endyear; }
};

class CountryLeadersTest : public CountryFixture {
 protected:
  void SetUp() override {
    CountryFixture::SetUp();
    // The hash table is static and outlives a test, so it is set up only when no earlier test has
    // done so.
    if (CVXDynamicObject::_pHashTable == nullptr) CIdentity::TotalInit(NOID, 0);
    gDeleted.clear();
    country = &Make(2);
  }
  void TearDown() override {
    for (auto& [number, leader] : leaders_)
      if (!gDeleted.count(number)) {
        // A surviving leader that still points to a unit needs that unit alive here, so local
        // units suit only tests that delete their commanders.
        if (CVXUnit* unit = leader->GetUnit()) unit->SetCommander(nullptr);
        country->m_Leaders.Remove(leader);
        gGlobal.m_Leaders.Remove(leader);
        country->m_pLeaderTable->Remove(leader);
        delete leader;
      }
    leaders_.clear();
    country->m_Units.RemoveAll();
    CountryFixture::TearDown();
  }
  // A leader of the country, in its table and the world's list: free, or commanding the unit.
  CVXLeader& Leader(uint32_t number, int loyalty, CVXUnit* unit = nullptr) {
    auto* leader = new NotedLeader;
    leader->Create(CVXID(ID_LEADER, number));
    leader->loyalty = loyalty;
    leader->skill = 3;
    leader->rank = 3;
    leader->max_skill = 10;
    // A nonzero start, so that a 0 noted at deletion shows the handler wrote it.
    leader->endyear = 1940;
    leader->SetCountry(country);
    leaders_[number] = leader;
    gGlobal.m_Leaders.AddTail(leader);
    country->m_pLeaderTable->AddTail(leader);
    // The link is set on both sides, and a commanding leader stays out of m_Leaders, which gets
    // just the free ones.
    if (unit) {
      unit->SetCommander(leader);
      leader->SetUnit(unit);
      country->m_Units.AddTail(unit);
    } else {
      country->m_Leaders.AddTail(leader);
    }
    return *leader;
  }
  static bool Deleted(uint32_t number) { return gDeleted.count(number) != 0; }
  // The checks run at compile time: value goes into whichever of the block's value and flag fields
  // exist, and is ignored if there is neither. As a flag it is cut to 8 bits.
  template <class Event>
  int Send(unsigned type, uint32_t leader, int value) {
    Event event(type, country->GetID());
    event.GetBlock()->leader = CVXID(ID_LEADER, leader);
    if constexpr (requires { event.GetBlock()->value; }) event.GetBlock()->value = value;
    if constexpr (requires { event.GetBlock()->flag; })
      event.GetBlock()->flag = static_cast<uint8_t>(value);
    return country->Update(&event);
  }

  CVXCountry* country = nullptr;
  std::map<uint32_t, CVXLeader*> leaders_;
};

TEST_F(CountryLeadersTest, LoyaltySkillAndPromotion) {
  CVXLeader& leader = Leader(1, 2);
  // The value is added to the loyalty: 2 + 7 = 9.
  Send<CVXSetLeaderLoyaltyEvent>(_CVXEVT_SET_LEADER_LOYALTY_, 1, 7);
  EXPECT_EQ(leader.loyalty, 9) << "no upper bound";
  // 9 - 20 would be -11, so the result stops at 0.
  Send<CVXSetLeaderLoyaltyEvent>(_CVXEVT_SET_LEADER_LOYALTY_, 1, -20);
  EXPECT_EQ(leader.loyalty, 0);
  // Unlike loyalty, skill is replaced: 6, not 3 + 6.
  Send<CVXSetLeaderSkillEvent>(_CVXEVT_SET_LEADER_SKILL_, 1, 6);
  EXPECT_EQ(leader.skill, 6);
  Send<CVXPromoteLeaderEvent>(_CVXEVT_PROMOTE_LEADER_, 1, 1);
  EXPECT_EQ(leader.rank, 2);
  EXPECT_EQ(leader.skill, 6) << "kept";
  // A promotion lowers the rank number by one; with flag 0 it also costs a skill point, 6 to 5.
  Send<CVXPromoteLeaderEvent>(_CVXEVT_PROMOTE_LEADER_, 1, 0);
  EXPECT_EQ(leader.rank, 1);
  EXPECT_EQ(leader.skill, 5);
  EXPECT_EQ(Send<CVXSetLeaderSkillEvent>(_CVXEVT_SET_LEADER_SKILL_, 99, 6), 3) << "no such leader";
}

TEST_F(CountryLeadersTest, AKilledLeaderLeavesEverything) {
  auto* unit = new CVXLandUnit;
  // The world's list as the test found it (earlier tests of the program may leave leaders).
  const int before = gGlobal.m_Leaders.GetSize();
  CVXLeader& leader = Leader(1, 2, unit);
  EXPECT_EQ(Send<CVXLeaderEvent>(_CVXEVT_KILL_LEADER_, 1, 0), 0);
  ASSERT_TRUE(Deleted(1));
  EXPECT_EQ(gDeleted[1], 0) << "its last active year";
  EXPECT_EQ(unit->GetOwnCommander(), nullptr);
  // Just the address of the deleted leader is used here.
  EXPECT_FALSE(country->m_pLeaderTable->Contains(&leader));
  EXPECT_EQ(gGlobal.m_Leaders.GetSize(), before);
  delete unit;
}

TEST_F(CountryLeadersTest, APurgeTakesTheLeastLoyalLeadersFirst) {
  CVXLandUnit first, second;
  Leader(1, 2);
  Leader(2, 1, &first);
  Leader(3, 1, &second);
  CVXPurgeEvent purge(_CVXEVT_PURGE_, country->GetID());
  // val2 is how many leaders to remove. Leaders 2 and 3 tie at loyalty 1, so one removal shows the
  // order.
  purge.GetBlock()->val2 = 1;
  country->Update(&purge);
  EXPECT_TRUE(Deleted(2)) << "the earliest of loyalty 1";
  EXPECT_FALSE(Deleted(3));
  EXPECT_EQ(first.GetOwnCommander(), nullptr);
  // More than the two that are left, so the purge ends when none remain, taking the free leader 1
  // as well.
  purge.GetBlock()->val2 = 5;
  country->Update(&purge);
  EXPECT_TRUE(Deleted(3));
  EXPECT_TRUE(Deleted(1));
  EXPECT_TRUE(country->m_Leaders.IsEmpty());
}

}  // namespace
