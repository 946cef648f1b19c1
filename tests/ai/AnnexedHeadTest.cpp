// The computer player of a country that leaves the game, annexed or dropped: its head and every
// agent under it, the admiral and the air marshal among them, end with the country; nothing
// queued for them is left to reach a country that is gone, and no unit, its fleet handed to an
// ally either, keeps one of them as its agent.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "LandWarFixture.h"
#include "ai/Admiral.h"
#include "ai/AirMarshal.h"
#include "politics/Alliance.h"

namespace {

class AnnexedHead : public LandWarFixture {
 protected:
  // Kill events still queued for anybody.
  static int QueuedKills() {
    gCount = 0;
    gEventScheduler.ForEach([](CVXEvent* e) {
      if (e->GetType() == _CVXEVT_KILL_ && e->GetReceiver() != NOID) ++gCount;
    });
    return gCount;
  }
  static inline int gCount = 0;
  // The unit is deleted by the world, not by the fixture.
  void Release(CVXUnit& unit) {
    for (auto& owned : units_)
      if (owned.get() == &unit) (void)owned.release();
  }
};

struct Leaving {
  const char* name;
  void (*leave)();     // B leaves the game
  bool unitsGoWithIt;  // its units are deleted with the country, else only let go
};
void PrintTo(const Leaving& leaving, std::ostream* out) { *out << leaving.name; }

class AnnexedHeadCases : public AnnexedHead, public ::testing::WithParamInterface<Leaving> {};

TEST_P(AnnexedHeadCases, TheAgentsEndWithTheirCountry) {
  // B is allied with a third computer-run country; B's fleet (no ships, so no head takes it as
  // its own) stands in a sea.
  constexpr int Ally = 3;
  Computer(Ally);
  Sea(7);
  CVXNavalUnit& fleet = Fleet(B, 7);
  auto* league = new CVXAlliance;
  league->Init();
  league->Create();
  league->AddParticipant(B);
  league->AddParticipant(Ally);
  gGlobal.m_Alliances.AddTail(league);
  C(B).m_pAlliance = C(Ally).m_pAlliance = league;
  BuildAreas();
  C(A).Init();
  C(B).Init();
  C(Ally).Init();
  const CAIAgent* admiral = CAIAdmiral::Of(B);
  ASSERT_EQ(fleet.agent, admiral) << "the admiral took the fleet at the start";
  CVXLandUnit& army = Army(B, 5, 2);
  King(B).AssignArmy(army);
  ASSERT_NE(CAIAdmiral::Of(B), nullptr);
  ASSERT_NE(CAIAirMarshal::Of(B), nullptr);
  ASSERT_EQ(army.agent, &King(B));
  const int ownAgents = King(A).GetSubAgents().GetSize();
  ASSERT_EQ(QueuedKills(), 0);
  const DynamicID armyId = army.GetID();
  if (GetParam().unitsGoWithIt) Release(army);

  GetParam().leave();

  EXPECT_EQ(CVXCountry::Get(B), nullptr);
  // The admiral and the marshal were deleted while their country still stood.
  EXPECT_EQ(CAIAdmiral::Of(B), nullptr);
  EXPECT_EQ(CAIAirMarshal::Of(B), nullptr);
  EXPECT_EQ(QueuedKills(), 0) << "no kill event is left for an agent that is gone";
  // The army goes off the map; it is deleted with its country or let go by its agents.
  EXPECT_EQ(P(5).GetUnitList().GetSize(), 0);
  CVXDynamicObject* left = CVXDynamicObject::GetObjectFromID(armyId);
  if (GetParam().unitsGoWithIt) {
    EXPECT_EQ(left, nullptr);
  } else {
    ASSERT_EQ(left, &army);
    EXPECT_EQ(army.agent, nullptr);
  }
  // An annexed country's fleet goes to its ally; none keeps an agent that is gone.
  if (GetParam().unitsGoWithIt) {
    EXPECT_EQ(fleet.GetCountry(), &C(Ally));
  }
  EXPECT_NE(fleet.agent, admiral);
  if (GetParam().unitsGoWithIt) {
    // Its deletion tells its agent, if any: none that is gone.
    Release(fleet);
    C(Ally).DeleteUnit(fleet.GetID());
  }
  gEventScheduler.ProcessAll();
  // The other computer player goes on with all its agents.
  EXPECT_TRUE(King(A).IsActive());
  EXPECT_EQ(King(A).GetSubAgents().GetSize(), ownAgents);
  EXPECT_NE(CAIAdmiral::Of(A), nullptr);
  EXPECT_NE(CAIAirMarshal::Of(A), nullptr);
  C(Ally).Shutdown();
}

INSTANTIATE_TEST_SUITE_P(
    AnnexedOrDropped, AnnexedHeadCases,
    ::testing::Values(Leaving{"Annexed", [] { CVXCountry::Get(1)->Annex(2, false, false); }, true},
                      Leaving{"Dropped", [] { CVXCountry::Get(2)->Drop(); }, false}),
    [](const ::testing::TestParamInfo<Leaving>& info) { return info.param.name; });

}  // namespace
