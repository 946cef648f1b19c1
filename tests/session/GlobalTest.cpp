// The world state before any game, and the helper that offers an event along a list.
#include <gtest/gtest.h>

#include <vector>

#include "session/EventClasses.h"
#include "session/Global.h"
#include "session/Scheduler.h"

// Checks the global world state as the program starts with it, then how UpdateList walks a list,
// then what the scheduler counts. gGlobal, gCountryControl, gpServer and gEventScheduler are
// shared by the whole process, so the first test holds only while no earlier test has left
// anything in them. The scheduler test expects an empty scheduler and erases its own events at the
// end for the same reason.
TEST(WorldState, EmptyBeforeTheFirstGame) {
  EXPECT_EQ(gGlobal.m_pUnitSprite, nullptr);
  EXPECT_EQ(gGlobal.m_pCombatServer, nullptr);
  EXPECT_EQ(gGlobal.m_pUnitServer, nullptr);
  EXPECT_EQ(gGlobal.m_pScenarioInformation, nullptr);
  EXPECT_EQ(gGlobal.m_pFlags, nullptr);
  EXPECT_EQ(gGlobal.m_pAirPlotMap, nullptr);
  EXPECT_EQ(gGlobal.m_StartDate.GetHours(), 0);
  EXPECT_EQ(gGlobal.m_EndDate.GetHours(), 0);
  EXPECT_EQ(gGlobal.m_WinnerID, NOID);
  EXPECT_FALSE(gGlobal.m_DormantLeaders);
  for (const CVXObjectList* list :
       {&gGlobal.m_Alliances, &gGlobal.m_Wars, &gGlobal.m_Treaties, &gGlobal.m_PeaceOffers})
    EXPECT_TRUE(list->IsEmpty());
  EXPECT_TRUE(gGlobal.m_Ministers.IsEmpty());
  EXPECT_TRUE(gGlobal.m_TechnologyTeams.IsEmpty());
  EXPECT_TRUE(gGlobal.m_Leaders.IsEmpty());
  EXPECT_TRUE(gGlobal.m_SunkShips.IsEmpty());
  for (const auto& list : gGlobal.m_DivisionTemplates) EXPECT_TRUE(list.IsEmpty());
  for (const auto& list : gGlobal.m_BrigadeTemplates) EXPECT_TRUE(list.IsEmpty());
  for (const CVXCountryCreationInfo& record : gGlobal.m_CountryCreation) {
    EXPECT_EQ(record.m_Date1.GetHours(), 0);
    EXPECT_EQ(record.m_Date2.GetHours(), 0);
    EXPECT_TRUE(record.m_Provinces1.IsEmpty());
    EXPECT_TRUE(record.m_Provinces2.IsEmpty());
  }
  for (int32_t control : gCountryControl) EXPECT_EQ(control, 0);
  EXPECT_EQ(gpServer, nullptr);
}

namespace {

// UpdateList asks of an entry just an Update that takes an event and returns a number. The count
// is kept outside the unit, so that the test can lay the three counts side by side.
struct Unit {
  int result;
  int* offered;
  int Update(CVXEvent*) {
    ++*offered;
    return result;
  }
};

}  // namespace

TEST(UpdateList, StopsAtTheFirstUnitThatTakesTheEvent) {
  CList<Unit*> empty;
  EXPECT_EQ(UpdateList(empty, nullptr), 0);
  int offered[3] = {};
  Unit a{0, &offered[0]}, b{3, &offered[1]}, c{3, &offered[2]};
  CList<Unit*> units;
  units.AddTail(&a);
  units.AddTail(&b);
  units.AddTail(&c);
  // The first unit answers 0, so the walk goes on; the second answers 3, which ends the walk and
  // becomes the result. The third would answer 3 as well, so only its count of 0 shows that it was
  // not asked.
  EXPECT_EQ(UpdateList(units, nullptr), 3);
  EXPECT_EQ(std::vector<int>(offered, offered + 3), (std::vector<int>{1, 1, 0}));
  b.result = 0;
  c.result = 0;
  EXPECT_EQ(UpdateList(units, nullptr), 0);
}

namespace {

// A unit that leaves the list while it is offered the event, as a destroyed unit does.
struct LeavingUnit {
  CList<LeavingUnit*>* list;
  int* offered;
  int Update(CVXEvent*) {
    ++*offered;
    // The unit's entry is gone after this, while UpdateList is still in the call made for it. The
    // walk must therefore already hold the next position before it calls Update.
    list->Remove(this);
    return 0;
  }
};

}  // namespace

TEST(UpdateList, AUnitMayLeaveTheListWhileItIsOffered) {
  CList<LeavingUnit*> units;
  int offered = 0;
  LeavingUnit a{&units, &offered}, b{&units, &offered}, c{&units, &offered};
  for (LeavingUnit* unit : {&a, &b, &c}) units.AddTail(unit);
  EXPECT_EQ(UpdateList(units, nullptr), 0);
  EXPECT_EQ(offered, 3) << "each next unit was taken before its predecessor left";
  EXPECT_TRUE(units.IsEmpty());
}

TEST(SchedulerCounts, SizeCountsQueuedAndDatedEvents) {
  CScheduler& scheduler = gEventScheduler;
  EXPECT_TRUE(scheduler.IsEmpty());
  CVXEvent* dated = new CVXIntEvent(_CVXEVT_GAIN_MANPOWER_, ALLID);
  dated->SetDate(CDate{0, 1, 2, 1940});
  scheduler.Push(dated, false);
  EXPECT_FALSE(scheduler.IsEmpty());
  // An event pushed with false makes the scheduler non-empty but does not show in its queue; the
  // one pushed with true below does, and GetSize adds both up.
  EXPECT_TRUE(scheduler.IsQueueEmpty());
  scheduler.Push(new CVXIntEvent(_CVXEVT_GAIN_MANPOWER_, ALLID), true);
  EXPECT_EQ(scheduler.GetSize(), 2);
  EXPECT_FALSE(scheduler.IsQueueEmpty());
  EXPECT_TRUE(CScheduler::Always(nullptr));
  scheduler.Erase();
  EXPECT_TRUE(scheduler.IsEmpty());
}
