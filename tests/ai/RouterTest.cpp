// The hub's army-moved delivery: subscribers that hear armies of one area only are left out for
// armies elsewhere, the others hear every army, all in their list order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LandWarFixture.h"
#include "ai/AIRouter.h"

namespace {

std::vector<std::string> gMoves;

// Notes the armies it hears of; may move the army elsewhere when it hears one.
class MoveNoter : public CAISubscriber {
 public:
  MoveNoter(const char* name, CVXOwnerArea* const* area) : name_(name) {
    if (area != nullptr) HearArmiesMovingIn(area);
  }
  void NotifyArmyMoved(CVXLandUnit& army) override {
    gMoves.push_back(name_ + std::to_string(army.GetLocation()));
    if (moveTo_ != 0) army.SetLocation(moveTo_);
  }
  void NotifyArmyStopped(CVXLandUnit& army) override {
    gMoves.push_back(name_ + "-stopped" + std::to_string(army.GetLocation()));
  }
  int moveTo_ = 0;

 private:
  std::string name_;
};

class RouterTest : public LandWarFixture {
 protected:
  void SetUp() override {
    LandWarFixture::SetUp();
    BuildAreas();
    areaA_ = P(1).GetOwnerArea();
    areaB_ = P(4).GetOwnerArea();
    gMoves.clear();
  }
  void TearDown() override {
    CAIRouter::TotalShutdown();
    LandWarFixture::TearDown();
  }
  CVXOwnerArea* areaA_ = nullptr;
  CVXOwnerArea* areaB_ = nullptr;
  CVXOwnerArea* none_ = nullptr;
};

TEST_F(RouterTest, TheAreasAreTwo) {
  ASSERT_NE(areaA_, nullptr);
  ASSERT_NE(areaB_, nullptr);
  EXPECT_NE(areaA_, areaB_);
  EXPECT_EQ(P(3).GetOwnerArea(), areaA_);
  EXPECT_EQ(P(6).GetOwnerArea(), areaB_);
}

TEST_F(RouterTest, OnlyTheArmysAreaAndTheUnboundHearItInListOrder) {
  MoveNoter a1("a", &areaA_), any("any", nullptr), b("b", &areaB_), nobody("none", &none_),
      a2("A", &areaA_);
  a1.Subscribe(AI_NOTIFY_ARMY_MOVED, false);
  any.Subscribe(AI_NOTIFY_ARMY_MOVED, false);
  b.Subscribe(AI_NOTIFY_ARMY_MOVED, false);
  nobody.Subscribe(AI_NOTIFY_ARMY_MOVED, false);
  a2.Subscribe(AI_NOTIFY_ARMY_MOVED, true);
  CVXLandUnit& army = Army(A, 2, 1);
  CAIRouter::NotifyUnit(AI_NOTIFY_ARMY_MOVED, army);
  // Province 2 is in A's area: the head first, then the tail in its order; b and none are left out.
  EXPECT_EQ(gMoves, (std::vector<std::string>{"A2", "a2", "any2"}));
  gMoves.clear();
  army.SetLocation(5);
  CAIRouter::NotifyUnit(AI_NOTIFY_ARMY_MOVED, army);
  EXPECT_EQ(gMoves, (std::vector<std::string>{"any5", "b5"}));
}

TEST_F(RouterTest, AnArmyNowhereReachesOnlyTheUnbound) {
  MoveNoter a("a", &areaA_), any("any", nullptr), nobody("none", &none_);
  a.Subscribe(AI_NOTIFY_ARMY_MOVED, false);
  nobody.Subscribe(AI_NOTIFY_ARMY_MOVED, false);
  any.Subscribe(AI_NOTIFY_ARMY_MOVED, false);
  CVXLandUnit& army = Army(A, 1, 1);
  army.SetLocation(-1);
  ASSERT_EQ(army.GetProvince(), nullptr);
  CAIRouter::NotifyUnit(AI_NOTIFY_ARMY_MOVED, army);
  EXPECT_EQ(gMoves, (std::vector<std::string>{"any-1"}));
}

TEST_F(RouterTest, TheAreaIsReadAgainAfterASubscriberMovedTheArmy) {
  MoveNoter a1("a", &areaA_), mover("m", nullptr), a2("A", &areaA_), b("b", &areaB_);
  mover.moveTo_ = 6;
  for (MoveNoter* s : {&a1, &mover, &a2, &b}) s->Subscribe(AI_NOTIFY_ARMY_MOVED, false);
  CVXLandUnit& army = Army(A, 3, 1);
  CAIRouter::NotifyUnit(AI_NOTIFY_ARMY_MOVED, army);
  // a hears it in 3; the mover takes it to 6, in B's area, where only b hears it.
  EXPECT_EQ(gMoves, (std::vector<std::string>{"a3", "m3", "b6"}));
}

TEST_F(RouterTest, TheBoundAreaIsReadAtEachDelivery) {
  CVXOwnerArea* mine = areaB_;
  MoveNoter s("s", &mine);
  s.Subscribe(AI_NOTIFY_ARMY_MOVED, false);
  CVXLandUnit& army = Army(A, 1, 1);
  CAIRouter::NotifyUnit(AI_NOTIFY_ARMY_MOVED, army);
  EXPECT_TRUE(gMoves.empty());
  mine = areaA_;
  CAIRouter::NotifyUnit(AI_NOTIFY_ARMY_MOVED, army);
  EXPECT_EQ(gMoves, (std::vector<std::string>{"s1"}));
}

TEST_F(RouterTest, OtherHandlersAndBlanksAreAsBefore) {
  MoveNoter b("b", &areaB_), gone("gone", &areaA_), a("a", &areaA_);
  for (MoveNoter* s : {&b, &gone, &a}) {
    s->Subscribe(AI_NOTIFY_ARMY_STOPPED, false);
    s->Subscribe(AI_NOTIFY_ARMY_MOVED, false);
  }
  gone.Unsubscribe(AI_NOTIFY_ARMY_MOVED);
  CVXLandUnit& army = Army(A, 1, 1);
  // A stop is told to everybody whatever the area.
  CAIRouter::NotifyUnit(AI_NOTIFY_ARMY_STOPPED, army);
  EXPECT_EQ(gMoves, (std::vector<std::string>{"b-stopped1", "gone-stopped1", "a-stopped1"}));
  gMoves.clear();
  EXPECT_EQ(CAIRouter::GetListSize(AI_NOTIFY_ARMY_MOVED), 3);
  CAIRouter::NotifyUnit(AI_NOTIFY_ARMY_MOVED, army);
  EXPECT_EQ(gMoves, (std::vector<std::string>{"a1"}));
  EXPECT_EQ(CAIRouter::GetListSize(AI_NOTIFY_ARMY_MOVED), 2) << "the blank went";
}

TEST_F(RouterTest, ARunOfOtherAreasIsPassedOverUpToEachOneToTell) {
  MoveNoter b1("b1-", &areaB_), b2("b2-", &areaB_), gone("gone", &areaA_), b3("b3-", &areaB_),
      any("any", nullptr), nobody("none", &none_), b4("b4-", &areaB_), a("a", &areaA_),
      b5("b5-", &areaB_), mover("m", &areaA_), b6("b6-", &areaB_), a2("A", &areaA_);
  mover.moveTo_ = 5;
  for (MoveNoter* s : {&b1, &b2, &gone, &b3, &any, &nobody, &b4, &a, &b5, &mover, &b6, &a2})
    s->Subscribe(AI_NOTIFY_ARMY_MOVED, false);
  gone.Unsubscribe(AI_NOTIFY_ARMY_MOVED);
  CVXLandUnit& army = Army(A, 2, 1);
  CAIRouter::NotifyUnit(AI_NOTIFY_ARMY_MOVED, army);
  // In A's area the blank stops no run; after the mover took the army to 5, B's generals hear it.
  EXPECT_EQ(gMoves, (std::vector<std::string>{"any2", "a2", "m2", "b6-5"}));
  EXPECT_EQ(CAIRouter::GetListSize(AI_NOTIFY_ARMY_MOVED), 11) << "the blank went";
  gMoves.clear();
  CAIRouter::NotifyUnit(AI_NOTIFY_ARMY_MOVED, army);
  EXPECT_EQ(gMoves,
            (std::vector<std::string>{"b1-5", "b2-5", "b3-5", "any5", "b4-5", "b5-5", "b6-5"}));
}

}  // namespace

// A tick's due date is now with the hours added, the month of 30 days and the year of 12
// months; the fields kept for an hour count never stand for another (1 and 9 hours share a
// place), and every answer is AddHours' own.
TEST(DueDateTest, ATickComesDueTheHoursAfterNow) {
  const struct {
    CDate now;  // hour, day, month, year
    int hours;
    CDate due;
  } cases[] = {
      {{0, 0, 0, 1936}, 1, {1, 0, 0, 1936}},     {{0, 0, 0, 1936}, 9, {9, 0, 0, 1936}},
      {{23, 0, 0, 1936}, 1, {0, 1, 0, 1936}},    {{23, 29, 11, 1936}, 1, {0, 0, 0, 1937}},
      {{5, 10, 5, 1936}, 72, {5, 13, 5, 1936}},  {{5, 10, 5, 1936}, 0, {5, 10, 5, 1936}},
      {{0, 0, 0, 1936}, -1, {23, 29, 11, 1935}}, {{0, 0, 0, 1936}, 1, {1, 0, 0, 1936}},
      {{0, 0, 0, 0}, 0, {0, 0, 0, 0}},
  };
  for (int pass = 0; pass < 2; ++pass)
    for (const auto& test : cases) {
      const CDate due = CAISubscriber::DueDate(test.now, test.hours);
      EXPECT_EQ(due.GetHours(), test.due.GetHours()) << test.hours;
      EXPECT_EQ(due.year, test.due.year);
      EXPECT_EQ(due.month, test.due.month);
      EXPECT_EQ(due.day, test.due.day);
      EXPECT_EQ(due.hour, test.due.hour);
      CDate plain = test.now;
      plain.AddHours(test.hours);
      EXPECT_EQ(due.GetHours(), plain.GetHours());
      EXPECT_EQ(due.year, plain.year);
    }
}
