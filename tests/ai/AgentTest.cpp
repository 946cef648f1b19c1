// The computer player's services: the notification hub and its delivery order, the agents' tree,
// hand-overs and tick timing, plans and their names, the king's requests served by priority, and
// the computer-run country's manpower and control.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../country/CountryFixture.h"
#include "ai/AI.h"
#include "ai/AIKing.h"
#include "ai/AIPlan.h"
#include "ai/AIRequest.h"
#include "ai/AIRouter.h"
#include "core/Identity.h"
#include "military/LandUnit.h"
#include "session/EventHooks.h"
// The quiet session needs the network interface declared first.
#include "../session/QuietSession.h"
#include "session/Scheduler.h"
#include "session/Settings.h"
#include "session/timer.h"

namespace {

// One log shared by all the noting agents, in the order of delivery. Tests compare it as a whole,
// so an extra or missing call shows as well as a wrong order.
std::vector<std::string> gHeard;

// A plan of the land-attack type that notes what it hears.
class NotingPlan : public CAIPlan {
 public:
  NotingPlan(CAIKing& king, const char* name) : CAIPlan(king), name_(name) {}
  CAIPlanType GetPlanType() override { return AI_PLAN_LANDATTACK; }
  void NotifyPeace(CVXCountry&, CVXCountry&) override { gHeard.push_back(name_); }
  // Subscribes the waiting plan from inside the delivery itself, which changes the list while it
  // is being walked. Clearing the pointer makes this happen once.
  void NotifyWar(CVXCountry&, CVXCountry&) override {
    gHeard.push_back(name_);
    if (late_ != nullptr) {
      late_->Subscribe(AI_NOTIFY_WAR, false);
      late_ = nullptr;
    }
  }
  // Gives up its subscription during its own delivery, so the entry is blanked while the list is
  // being walked.
  void NotifyBattleResult(int, CVXCombat&, VXBattleResultType) override {
    gHeard.push_back(name_);
    Unsubscribe(AI_NOTIFY_BATTLE_RESULT);
  }
  // Adds the value to the name, so a tick of 7 for the plan "tick" is logged as "tick7".
  void NotifyTick(int value) override { gHeard.push_back(name_ + std::to_string(value)); }
  // A public field, so tests can set a holding directly, even a negative one, without going
  // through the king.
  float money = 0.0f;
  float GetMoney() override { return money; }
  void AddMoney(float amount) override { money += amount; }
  void RemoveMoney(float amount) override { money -= amount; }
  // The plan to subscribe at the next war notice, or null for none. It is not owned.
  CAISubscriber* late_ = nullptr;

 private:
  std::string name_;
};

// Builds computer-run countries and started plans on top of the country fixture. Identities, the
// timer, the router and the scheduler are global, so their set-up and tear-down must keep the
// order given here.
class AIFixture : public CountryFixture {
 protected:
  void SetUp() override {
    CountryFixture::SetUp();
    // Identities come first, because the countries, kings and plans built later rely on them.
    CIdentity::TotalInit(NOID, 0);
    timer_ = std::make_unique<CVXTimer>(15);
    gpTimer = timer_.get();
    CDate today{};
    today.year = 1936;
    timer_->SetDate(today);
    gHeard.clear();
  }
  void TearDown() override {
    for (NotingPlan* plan : plans_) {
      // The king's request lists point at the plans that asked. The requests are cancelled before
      // the plan is deleted so that the lists hold no pointer to it.
      if (plan->GetKing() != nullptr && plan->GetKing()->IsActive())
        plan->GetKing()->CancelMyRequests(*plan);
      delete plan;
    }
    plans_.clear();
    // Agents killed during the test go when their kill is processed.
    gEventScheduler.ProcessAll();
    // Runs after the kill events, and its own clean-up can schedule further events, which is why
    // the scheduler is processed a second time.
    CAIRouter::TotalShutdown();
    // The ends of the agents a king's clean-up cancelled (its admiral, its air marshal).
    gEventScheduler.ProcessAll();
    gEventScheduler.Erase();
    // Tests point this at a session on their own stack, which no longer exists here.
    gpEventNetwork = nullptr;
    CountryFixture::TearDown();
    // The global is cleared after the countries are gone and before the timer is destroyed, so it
    // does not point at a dead timer.
    gpTimer = nullptr;
    timer_.reset();
    CIdentity::TotalCleanup();
  }
  CVXAI& Computer(int id) {
    // Control has to be set before construction, which chooses the computer-run class by it;
    // otherwise the cast below gives null.
    gCountryControl[id] = CONTROL_COMPUTER;
    CVXCountry::ConstructCountry(id);
    auto* ai = dynamic_cast<CVXAI*>(CVXCountry::Get(id));
    EXPECT_NE(ai, nullptr);
    return *ai;
  }
  // Makes a started plan directly under the country's king. The value is its priority when
  // requests are served, and the fixture keeps the plan for deletion in TearDown.
  NotingPlan& Plan(CVXAI& country, const char* name, float value) {
    auto* plan = new NotingPlan(*country.GetKing(), name);
    plan->Create(*country.GetKing());
    plan->SetValue(value);
    plan->Start();
    plans_.push_back(plan);
    return *plan;
  }
  // The pending resource ticks in the scheduler.
  static int ResourceTicks() {
    // Static because the callback has no captures, and set to 0 on each call so that earlier
    // counts do not add up.
    static int count;
    count = 0;
    gEventScheduler.ForEach([](CVXEvent* e) {
      if (e->GetType() == _CVXEVT_TICK_RESOURCE_) ++count;
    });
    return count;
  }

  std::unique_ptr<CVXTimer> timer_;
  // Plans deleted in TearDown, before the scheduler runs its pending events. A plan already
  // deleted by its kill event must be taken out first.
  std::vector<NotingPlan*> plans_;
};

}  // namespace

TEST_F(AIFixture, AComputerCountryIsBuiltWithItsKingOnTheHostOnly) {
  CVXAI& ger = Computer(3);
  EXPECT_TRUE(ger.IsAI());
  ASSERT_TRUE(ger.HasKing());
  EXPECT_FALSE(ger.GetKing()->IsActive()) << "the king starts with the country's Init";
  ger.Init();
  EXPECT_TRUE(ger.GetKing()->IsActive());

  QuietSession client;
  // From here the process acts as a joiner. Country 4 is marked as computer-run like country 3, so
  // only the host flag can explain the different result.
  client.host = false;
  gpEventNetwork = &client;
  gCountryControl[4] = CONTROL_COMPUTER;
  CVXCountry::ConstructCountry(4);
  EXPECT_FALSE(CVXCountry::Get(4)->IsAI()) << "a client runs no computer player";
  // The session is a local of this test, so the global must let go of it before the test returns.
  gpEventNetwork = nullptr;
}

// A unit built for a computer player's agent belongs to that agent from the start, on the host;
// a joiner's copy of the unit has no agent.
TEST_F(AIFixture, AUnitBuiltForAnAgentIsItsOnTheHostOnly) {
  CVXAI& ger = Computer(3);
  CAIKing* king = ger.GetKing();
  const CDate today = gpTimer->GetDate();
  // The king's identity is passed as the owner and resolved to the agent during construction. This
  // works although the country's Init has not run and the king is inactive.
  CVXUnit* army = ger.ConstructArmy(0, DynamicID(ID_CREATOR_BASE, 901), today, NOID, king->GetID(),
                                    "First Army");
  ASSERT_NE(army, nullptr);
  EXPECT_EQ(army->agent, king);
  CVXUnit* plain =
      ger.ConstructArmy(0, DynamicID(ID_CREATOR_BASE, 902), today, NOID, NOID, "Second Army");
  EXPECT_EQ(plain->agent, nullptr);
  QuietSession client;
  client.host = false;
  gpEventNetwork = &client;
  // The same king's identity as for the first army, but on a joiner it is not turned into an
  // agent.
  CVXUnit* copy =
      ger.ConstructArmy(0, DynamicID(ID_CREATOR_BASE, 903), today, NOID, king->GetID(), "Third");
  EXPECT_EQ(copy->agent, nullptr);
  gpEventNetwork = nullptr;
}

TEST_F(AIFixture, PlansAtTheHeadAreServedBeforeTheKingsAppendedSubscribers) {
  CVXAI& ger = Computer(3);
  ger.Init();
  NotingPlan& minister = Plan(ger, "minister", 1.0f);
  NotingPlan& plan = Plan(ger, "plan", 1.0f);
  minister.Subscribe(AI_NOTIFY_PEACE, false);
  // True enters the plan at the head of the list and false at the tail, so the plan is heard first
  // although it subscribed second.
  plan.Subscribe(AI_NOTIFY_PEACE, true);
  CAIRouter::Notify(AI_NOTIFY_PEACE, &CAISubscriber::NotifyPeace, ger, ger);
  EXPECT_EQ(gHeard, (std::vector<std::string>{"plan", "minister"}));
}

TEST_F(AIFixture, ASubscriberAddedToTheTailDuringADeliveryHearsItToo) {
  CVXAI& ger = Computer(3);
  ger.Init();
  NotingPlan& first = Plan(ger, "first", 1.0f);
  NotingPlan& late = Plan(ger, "late", 1.0f);
  first.late_ = &late;
  first.Subscribe(AI_NOTIFY_WAR, false);
  CAIRouter::Notify(AI_NOTIFY_WAR, &CAISubscriber::NotifyWar, ger, ger);
  // The late plan is appended while the first is being served, and the walk still reaches it in
  // the same delivery.
  EXPECT_EQ(gHeard, (std::vector<std::string>{"first", "late"}));
}

TEST_F(AIFixture, AnUnsubscribedEntryIsBlankedAndGoesAtTheNextDelivery) {
  CVXAI& ger = Computer(3);
  ger.Init();
  NotingPlan& plan = Plan(ger, "plan", 1.0f);
  // The king's and its ministers' subscriptions stand in the lists already.
  const int peace = CAIRouter::GetListSize(AI_NOTIFY_PEACE);
  // The sizes are taken before the plan subscribes, and the checks compare against them instead of
  // 0.
  const int war = CAIRouter::GetListSize(AI_NOTIFY_WAR);
  plan.Subscribe(AI_NOTIFY_PEACE, false);
  plan.Unsubscribe(AI_NOTIFY_PEACE);
  // Unsubscribing blanks the entry but leaves its node, so the size is still one higher. The
  // delivery below skips the blank entry and removes it.
  EXPECT_EQ(CAIRouter::GetListSize(AI_NOTIFY_PEACE), peace + 1)
      << "the node stays until a delivery";
  CAIRouter::Notify(AI_NOTIFY_PEACE, &CAISubscriber::NotifyPeace, ger, ger);
  EXPECT_TRUE(gHeard.empty());
  EXPECT_EQ(CAIRouter::GetListSize(AI_NOTIFY_PEACE), peace);
  plan.Unsubscribe(AI_NOTIFY_WAR);  // not in the list: nothing changes
  EXPECT_EQ(CAIRouter::GetListSize(AI_NOTIFY_WAR), war);
}

TEST_F(AIFixture, AClientDeliversNothing) {
  CVXAI& ger = Computer(3);
  ger.Init();
  NotingPlan& plan = Plan(ger, "plan", 1.0f);
  plan.Subscribe(AI_NOTIFY_PEACE, false);
  QuietSession client;
  client.host = false;
  gpEventNetwork = &client;
  // The plan is still subscribed; the router itself holds back the delivery because this process
  // is not the host.
  CAIRouter::Notify(AI_NOTIFY_PEACE, &CAISubscriber::NotifyPeace, ger, ger);
  EXPECT_TRUE(gHeard.empty());
  gpEventNetwork = nullptr;
}

TEST_F(AIFixture, TicksComeBackOnlyWhileTheAgentIsActive) {
  CVXAI& ger = Computer(3);
  ger.Init();
  NotingPlan& plan = Plan(ger, "tick", 1.0f);
  // A delay of 0 hours makes the tick due at once, and the 7 is handed back to NotifyTick
  // unchanged.
  plan.TickOnHour(0, 7);
  gEventScheduler.ProcessAll();
  EXPECT_EQ(gHeard, (std::vector<std::string>{"tick7"}));
  plan.TickOnHour(0, 8);
  // The tick for 8 is already scheduled. Its event still runs, but an inactive agent is not
  // called, so the log stays as it was.
  plan.Cleanup();  // inactive: the tick is swallowed
  gEventScheduler.ProcessAll();
  EXPECT_EQ(gHeard, (std::vector<std::string>{"tick7"}));
}

TEST_F(AIFixture, TickTimesShrinkWithTheAggressiveness) {
  struct Case {
    int aggressiveness, base, spread, low, high;
  } cases[] = {{0, 12, 4, 12, 15}, {4, 12, 4, 8, 10}, {0, 1, 1, 1, 1}, {4, 1, 1, 1, 1}};
  CSettings settings;
  gpSettings = &settings;
  for (const Case& c : cases) {
    settings.Record().aiAggressiveness = c.aggressiveness;
    // The time is drawn at random within its range, so each case is sampled 50 times.
    for (int i = 0; i < 50; ++i) {
      const int t = CAIAgent::GetTickTime(c.base, c.spread);
      EXPECT_GE(t, c.low);
      EXPECT_LE(t, c.high);
    }
  }
  // The settings are a local of this test, so the global must not keep pointing at them.
  gpSettings = nullptr;
}

TEST_F(AIFixture, PlanNamesAndProvinceProfits) {
  EXPECT_STREQ(CAIPlan::PlanName(2), "_CAI_PLAN_LANDATTACK_");
  EXPECT_STREQ(CAIPlan::PlanName(82), "_CAI_PLAN_AIR_AIR_SUPPLY_");
  // 82 is the highest number with a name here; 83 gets the fallback name instead of reading past
  // the table.
  EXPECT_STREQ(CAIPlan::PlanName(83), "_CAI_PLAN_UNDEFINED_");
  CVXAI& ger = Computer(3);
  NotingPlan& plan = Plan(ger, "plan", 1.0f);
  // The name follows from GetPlanType, not from the "plan" given to the constructor, which only
  // labels log entries.
  EXPECT_STREQ(plan.GetName(), "_CAI_PLAN_LANDATTACK_");
}

TEST_F(AIFixture, ASubPlanSharesItsRootsValueAndACancelledOneCancelsItsParent) {
  CVXAI& ger = Computer(3);
  ger.Init();
  NotingPlan& parent = Plan(ger, "parent", 2.0f);
  // Made without the Plan helper and so not in plans_: the parent destroys it, and its kill event
  // deletes it.
  auto* sub = new NotingPlan(*ger.GetKing(), "sub");
  sub->Create(parent);
  parent.AddAgent(*sub);
  sub->SetValue(0.5f);
  sub->Start();
  // The sub-plan's own value is 0.5, but the root value is read from the plan at the top of its
  // branch.
  EXPECT_FLOAT_EQ(sub->GetRootValue(), 2.0f);
  sub->Cancel();  // the parent destroys it: it is killed and deleted by its kill event
  EXPECT_FALSE(parent.IsActive());
  EXPECT_TRUE(parent.IsCanceled());
  // Cancelled under the king, the parent is killed too: its kill event deletes it.
  plans_.erase(std::find(plans_.begin(), plans_.end(), &parent));
  // Deletes both plans. The parent was taken out of plans_ beforehand, or TearDown would delete it
  // a second time.
  gEventScheduler.ProcessAll();
}

TEST_F(AIFixture, APlanTakesMoneyOnlyFromPlansWorthATenthLess) {
  CVXAI& ger = Computer(3);
  ger.Init();
  CAIKing& king = *ger.GetKing();
  NotingPlan& low = Plan(ger, "low", 0.9f);
  NotingPlan& near = Plan(ger, "near", 1.0f);
  NotingPlan& high = Plan(ger, "high", 1.05f);
  near.money = 10.0f;
  // Enters the plan as a holder the king may take money from. The low plan is entered only later,
  // so the first pass has "near" as its only candidate.
  king.AddResourceOwner(AI_MONEY, near);
  king.RequestMoney(high, 10.0f);
  king.HandleRequest(AI_MONEY);
  EXPECT_FLOAT_EQ(near.money, 10.0f) << "1.0 + 0.1 is not below 1.05";
  EXPECT_FLOAT_EQ(high.money, 0.0f);
  low.money = 10.0f;
  king.AddResourceOwner(AI_MONEY, low);
  // The request was not served in the first pass and is still waiting. Now the low plan qualifies,
  // since 0.9 + 0.1 is below 1.05.
  king.HandleRequest(AI_MONEY);
  EXPECT_FLOAT_EQ(low.money, 0.0f);
  EXPECT_FLOAT_EQ(high.money, 10.0f);
  // The served request has left the list. The one remaining belongs to the low plan, which now
  // wants back the 10 it lost.
  EXPECT_EQ(king.GetRequests(AI_MONEY).GetSize(), 1) << "the giver asks for its money back";
  EXPECT_EQ(king.GetRequests(AI_MONEY).Head().Get()->GetRequestPlan(), &low);
}

TEST_F(AIFixture, ARequestLargerThanThePoolKeepsTheRest) {
  CVXAI& ger = Computer(3);
  ger.Init();
  CAIKing& king = *ger.GetKing();
  NotingPlan& plan = Plan(ger, "plan", 1.0f);
  king.AddMoney(20.0f);
  king.RequestMoney(plan, 30.0f);
  EXPECT_EQ(ResourceTicks(), 0) << "a pool smaller than the amount schedules no tick";
  king.HandleRequest(AI_MONEY);
  // The whole pool of 20 is handed over, and the request for 30 stays in the list with the
  // remaining 10.
  EXPECT_FLOAT_EQ(plan.money, 20.0f);
  EXPECT_FLOAT_EQ(king.GetMoney(), 0.0f);
  ASSERT_NE(plan.CurrentRequest(AI_MONEY), nullptr);
  EXPECT_FLOAT_EQ(plan.CurrentRequest(AI_MONEY)->GetValue(), 10.0f);
}

TEST_F(AIFixture, RequestsOfOneTypeGrowAndScheduleOneTick) {
  CVXAI& ger = Computer(3);
  ger.Init();
  // This is the ceiling for the king's pool, so it is set before manpower is added there.
  ger.m_ManPower = 100.0f;
  CAIKing& king = *ger.GetKing();
  NotingPlan& plan = Plan(ger, "plan", 1.0f);
  king.AddManPower(50.0f);
  king.RequestManPower(plan, 5.0f);
  king.RequestManPower(plan, 7.0f);
  EXPECT_EQ(king.GetRequests(AI_MANPOWER).GetSize(), 1);
  // 5 + 7 = 12: a second request of the same type by the same plan raises the first one instead of
  // adding another.
  EXPECT_FLOAT_EQ(plan.CurrentRequest(AI_MANPOWER)->GetValue(), 12.0f);
  for (int i = 0; i < 10; ++i) Plan(ger, "other", 0.5f);
  // The list includes the first plan too. Eleven requests follow in all, yet the tick that is
  // already pending serves them all.
  for (NotingPlan* other : plans_) king.RequestManPower(*other, 1.0f);
  EXPECT_EQ(ResourceTicks(), 1) << "one pending tick per type";
  king.AddManPower(1000.0f);
  // 50 + 1000 is cut to the country's 100. Nothing has been handed out yet, because the pending
  // tick has not been processed.
  EXPECT_FLOAT_EQ(king.GetManPower(), 100.0f) << "never above the country's manpower";
}

TEST_F(AIFixture, HigherPrioritiesComeFirstAndEqualOnesKeepTheirOrder) {
  CVXAI& ger = Computer(3);
  ger.Init();
  CAIKing& king = *ger.GetKing();
  NotingPlan& a = Plan(ger, "a", 1.0f);
  NotingPlan& b = Plan(ger, "b", 3.0f);
  NotingPlan& c = Plan(ger, "c", 1.0f);
  for (NotingPlan* p : {&a, &b, &c}) king.RequestDiplomats(*p, 1.0f);
  std::vector<CAIPlan*> order;
  for (auto it = king.GetRequests(AI_DIPLOMATS).Head(); !it.IsNone(); it = it.Next())
    order.push_back(it.Get()->GetRequestPlan());
  // The value of 3 moves b ahead of a, which asked earlier; a and c are equal and stay in the
  // order of asking.
  EXPECT_EQ(order, (std::vector<CAIPlan*>{&b, &a, &c}));
}

TEST_F(AIFixture, ACancelledRequestStaysUntilTheNextServingPass) {
  CVXAI& ger = Computer(3);
  ger.Init();
  CAIKing& king = *ger.GetKing();
  NotingPlan& plan = Plan(ger, "plan", 1.0f);
  king.RequestColonists(plan, 3.0f);
  king.CancelMyRequests(plan);
  EXPECT_EQ(plan.CurrentRequest(AI_COLONISTS), nullptr);
  // Cancelling cuts the link between plan and request on both sides but leaves the request in the
  // list. Code that walks the list must expect a null plan until the next pass removes the entry.
  ASSERT_EQ(king.GetRequests(AI_COLONISTS).GetSize(), 1);
  EXPECT_EQ(king.GetRequests(AI_COLONISTS).Head().Get()->GetRequestPlan(), nullptr);
  king.HandleRequest(AI_COLONISTS);
  EXPECT_TRUE(king.GetRequests(AI_COLONISTS).IsEmpty());
}

TEST_F(AIFixture, AKilledPlanGivesBackWhatItHoldsToAnActiveKing) {
  CVXAI& ger = Computer(3);
  ger.Init();
  CAIKing& king = *ger.GetKing();
  NotingPlan& negative = Plan(ger, "negative", 1.0f);
  negative.money = -4.0f;
  king.AddMoney(10.0f);
  // The king's pool becomes 10 + (-4) = 6.
  negative.Kill();
  EXPECT_FLOAT_EQ(king.GetMoney(), 6.0f) << "a negative amount goes back too";
  NotingPlan& none = Plan(ger, "none", 1.0f);
  // The plan is killed after this, so its 5 meets an inactive king and is not added to the emptied
  // pool.
  king.Cleanup();  // its pools emptied; an inactive king takes nothing back
  EXPECT_FLOAT_EQ(king.GetMoney(), 0.0f);
  none.money = 5.0f;
  none.Kill();
  EXPECT_FLOAT_EQ(king.GetMoney(), 0.0f);
}

TEST_F(AIFixture, OnlyManpowerGainsReachTheKing) {
  CVXAI& ger = Computer(3);
  ger.Init();
  ger.m_ManPower = 10.0f;
  // 10 - 15 would be -5. The country stops at 0, and the loss is not passed on, so the king's pool
  // does not go negative.
  ger.AddManPower(-15.0f);  // clipped at 0, a loss
  EXPECT_FLOAT_EQ(ger.m_ManPower, 0.0f);
  EXPECT_FLOAT_EQ(ger.GetKing()->GetManPower(), 0.0f);
  ger.AddManPower(4.0f);
  EXPECT_FLOAT_EQ(ger.GetKing()->GetManPower(), 4.0f);
}

TEST_F(AIFixture, ControlHandedToAComputerCountryIsNoControl) {
  CVXAI& ger = Computer(3);
  EXPECT_FALSE(ger.IsControlled());
  ger.m_MilitaryControl[6] = true;
  gCountryControl[6] = CONTROL_COMPUTER;
  EXPECT_FALSE(ger.IsControlled());
  // Country 6 still holds control as well. The holders are looked at from the lowest id, so 2 with
  // its remote player decides before 6 is reached.
  ger.m_MilitaryControl[2] = true;  // the lowest id counts
  gCountryControl[2] = CONTROL_REMOTE;
  EXPECT_TRUE(ger.IsControlled());
  ger.m_MilitaryControl[2] = false;
  ger.m_MilitaryControl[0] = true;
  // With 2 removed, 0 is now the lowest holder and comes before the computer-run 6.
  EXPECT_TRUE(ger.IsControlled());
}

namespace {

// A general-like minister that commands armies and notes what it hears of them.
class NotingMinister : public CAIMinister {
 public:
  explicit NotingMinister(CAIKing& king) : CAIMinister(king) {}
  CVXUnitList* GetArmyList() override { return &armies; }
  // Accepting the unit makes this minister its agent; it takes every army offered.
  bool AssignArmy(CVXLandUnit& unit) override {
    AcceptUnit(unit);
    return true;
  }
  // Only logs the call and drops the army from the list. The unit's agent pointer is not touched
  // here.
  void DetachArmy(CVXLandUnit& unit) override {
    gHeard.push_back("detach");
    armies.Remove(&unit);
  }
  void NotifyArmyMoved(CVXLandUnit&) override { gHeard.push_back("moved"); }
  void NotifyArmyDeleted(CVXLandUnit&) override { gHeard.push_back("deleted"); }
  CVXUnitList armies;
};

}  // namespace

TEST_F(AIFixture, AnOwnerThatAlsoSubscribesHearsItsArmyTwice) {
  CVXAI& ger = Computer(3);
  ger.Init();
  NotingMinister general(*ger.GetKing());
  general.Create(*ger.GetKing());
  general.Start();
  CVXLandUnit army(&ger);
  army.SetAgent(&general);
  general.Subscribe(AI_NOTIFY_ARMY_MOVED, false);
  CAIRouter::NotifyUnit(AI_NOTIFY_ARMY_MOVED, army);
  // One call comes because the general is the army's agent and the other because it subscribed;
  // the router does not merge the two.
  EXPECT_EQ(gHeard, (std::vector<std::string>{"moved", "moved"}));
  // The general is a local, and the router's list still points at it. The router is shut down here
  // because TearDown runs only after the general is destroyed.
  CAIRouter::TotalShutdown();
}

TEST_F(AIFixture, ADeletedArmysAgentIsDetachedAndNotToldOfTheDeletion) {
  CVXAI& ger = Computer(3);
  ger.Init();
  NotingMinister general(*ger.GetKing());
  general.Create(*ger.GetKing());
  general.Start();
  CVXLandUnit army(&ger);
  general.AssignArmy(army);
  ASSERT_EQ(army.agent, &general);
  CAIRouter::NotifyArmyDeleted(army);
  // The agent gets the detach call in place of the deletion notice, and the router then clears the
  // army's agent.
  EXPECT_EQ(gHeard, (std::vector<std::string>{"detach"}));
  EXPECT_EQ(army.agent, nullptr);
  EXPECT_TRUE(general.armies.IsEmpty());
}

TEST_F(AIFixture, ANewArmyNobodyAskedForGoesToTheActiveKing) {
  CVXAI& ger = Computer(3);
  CVXLandUnit early(&ger);
  CAIRouter::NotifyArmyCreated(early);
  EXPECT_EQ(early.agent, nullptr) << "the king has not started";
  ger.Init();
  CVXLandUnit army(&ger);
  CAIRouter::NotifyArmyCreated(army);
  EXPECT_EQ(army.agent, ger.GetKing());
  EXPECT_TRUE(ger.GetKing()->GetArmyList()->Contains(&army));
  // The army is a local while the king lives on until TearDown, so the king's list must let go of
  // it before the test ends.
  ger.GetKing()->DetachArmy(army);
  army.SetAgent(nullptr);
}

TEST_F(AIFixture, GivingUnitsStopsAtTheFirstRefusal) {
  CVXAI& ger = Computer(3);
  ger.Init();
  CAIKing& king = *ger.GetKing();
  NotingMinister general(king);
  general.Create(king);
  CVXLandUnit a(&ger), b(&ger);
  CVXUnitList units;
  units.AddTail(&a);
  units.AddTail(&b);
  // The general has been created but not started, so the first unit is refused and the result is
  // false.
  EXPECT_FALSE(king.GiveUnits(general, units)) << "an inactive agent takes nothing";
  general.Start();
  EXPECT_TRUE(king.GiveUnits(general, units));
  EXPECT_EQ(a.agent, &general);
  EXPECT_EQ(b.agent, &general);
  // The units give up their agent while the general still exists.
  a.SetAgent(nullptr);
  b.SetAgent(nullptr);
}
