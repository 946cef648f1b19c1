// Fleets on the small world of the unit tests: when a fleet may look for convoys to raid.
#include "military/NavalUnit.h"
#include "session/Game.h"
#include "tests/military/UnitsFixture.h"

namespace {

class NavalUnitTest : public UnitsFixture {
 protected:
  void SetUp() override {
    UnitsFixture::SetUp();
    // 1936, 3 April (day 2, month 3), 10:00.
    SetDate(CDate{10, 2, 3, 1936});
    gpGame = new CVXGame;
    gpGame->m_Started = true;
  }

  void TearDown() override {
    delete gpGame;
    gpGame = nullptr;
    UnitsFixture::TearDown();
  }

  // A raider at sea with a destroyer, its last attack long past.
  CVXNavalUnit& Raider() {
    auto& fleet = Stand<CVXNavalUnit>(own_, kSea);
    Add<CNavalDivision>(fleet, DIV_DESTROYER);
    fleet.GetMission().type = MISSION_CONVOY_RAIDING;
    fleet.nextConvoyAttack = CDate{0, 0, 0, 1936};
    return fleet;
  }
};

// Every question asked in turn: the answer is yes only when all of them are.
TEST_F(NavalUnitTest, AFleetRaidsConvoysOnlyAtSeaOnItsMissionWithWarshipsWhenDue) {
  EXPECT_TRUE(Raider().CanAttackConvoys());

  auto& patrol = Raider();
  patrol.GetMission().type = MISSION_NONE;
  EXPECT_FALSE(patrol.CanAttackConvoys());

  auto& transports = Stand<CVXNavalUnit>(own_, kSea);
  Add<CNavalDivision>(transports, DIV_TRANSPORT);
  Add<CNavalDivision>(transports, DIV_TRANSPORT);
  transports.GetMission().type = MISSION_CONVOY_RAIDING;
  EXPECT_FALSE(transports.CanAttackConvoys());
  // One warship among the transports is enough.
  Add<CNavalDivision>(transports, DIV_SUBMARINE);
  EXPECT_TRUE(transports.CanAttackConvoys());

  auto& inPort = Stand<CVXNavalUnit>(own_, kBorder);
  Add<CNavalDivision>(inPort, DIV_DESTROYER);
  inPort.GetMission().type = MISSION_CONVOY_RAIDING;
  EXPECT_FALSE(inPort.CanAttackConvoys());

  auto& empty = Stand<CVXNavalUnit>(own_, kSea);
  empty.GetMission().type = MISSION_CONVOY_RAIDING;
  EXPECT_FALSE(empty.CanAttackConvoys());
}

// The next attack is due an hour after the date set: 09:00 is due at 10:00, 10:00 at 11:00.
TEST_F(NavalUnitTest, ARaiderWaitsAnHourPastItsNextAttack) {
  struct {
    CDate next;
    bool can;
  } cases[] = {
      {CDate{8, 2, 3, 1936}, true},    // due at 09:00
      {CDate{9, 2, 3, 1936}, true},    // due at 10:00: now
      {CDate{10, 2, 3, 1936}, false},  // due at 11:00
      {CDate{23, 1, 3, 1936}, true},   // due at midnight, the day before
      {CDate{9, 2, 3, 1937}, false},   // a year on
  };
  for (const auto& c : cases) {
    auto& fleet = Raider();
    fleet.nextConvoyAttack = c.next;
    EXPECT_EQ(fleet.CanAttackConvoys(), c.can) << int(c.next.hour) << " " << int(c.next.day);
  }
}

// Before the game starts, or without one, no fleet raids.
TEST_F(NavalUnitTest, NoRaidsOutsideAStartedGame) {
  auto& fleet = Raider();
  gpGame->m_Started = false;
  EXPECT_FALSE(fleet.CanAttackConvoys());
  delete gpGame;
  gpGame = nullptr;
  EXPECT_FALSE(fleet.CanAttackConvoys());
}

}  // namespace
