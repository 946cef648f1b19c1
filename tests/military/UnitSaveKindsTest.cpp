// The unit kinds in saved games: a country's armies, fleets and air units read into real units in
// their places, with what they carry and their paths under way, written back to the same text;
// the statements only scenarios give; and units that take no id of the machine.
#include <string>
#include <vector>

#include "core/Point.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "session/EventClasses.h"
#include "session/Global.h"
#include "session/WorldLinks.h"
#include "tests/savefiles/SavedObjectsFixture.h"

namespace {

class UnitSaveKinds : public SavedObjects {
 protected:
  void SetUp() override {
    SavedObjects::SetUp();
    SetDate(1936);
  }

  template <class Kind>
  Kind* Find(uint32_t number) {
    return dynamic_cast<Kind*>(CVXDynamicObject::GetObjectFromID(CVXID(4712, number)));
  }
};

// The mission and the unit date every block below carries.
constexpr const char* kCommon =
    "mission = { type = none target = 0 percentage = 0.0000 night = yes day = yes } "
    "date = { year = 1936 month = january day = 0 hour = 0 } development = no ";
constexpr const char* kAttack = "attack = { year = 1936 month = april day = 1 hour = 0 } ";

std::string Id(int number) { return "id = { type = 4712 id = " + std::to_string(number) + " } "; }

}  // namespace

// A fleet with an army and an air unit aboard, an army on the march, and an air unit carrying
// paratroopers, in the order and form the writer gives them.
TEST_F(UnitSaveKinds, ACountrysUnitsAreReadInTheirPlacesAndWrittenBackAsTheyWere) {
  const std::string fleet =
      "navalunit = { " + Id(500) + "name = \"Fleet\" location = 4 " + kCommon +
      "morale = 0.5000 patrol = yes landunit = { " + Id(501) + "name = \"Marines\" location = 0 " +
      kCommon + "morale = 0.0000 dig_in = 0.0000 " + kAttack + "} airunit = { " + Id(502) +
      "name = \"Wing\" location = 0 base = 4 " + kCommon + "morale = 0.0000 } } ";
  const std::string army = "landunit = { " + Id(503) + "name = \"Army\" location = 1 home = 1 " +
                           kCommon +
                           "morale = 0.7500 paratrooper = yes "
                           "movetime = { year = 1936 month = january day = 2 hour = 5 } "
                           "movement = { 2 3 } dig_in = 2.5000 " +
                           kAttack + "invasion = yes target = 3 staging_province = 2 } ";
  const std::string drop = "airunit = { " + Id(504) + "name = \"Drop\" location = 2 base = 2 " +
                           kCommon + "morale = 0.0000 landunit = { " + Id(505) +
                           "name = \"Para\" location = 0 " + kCommon +
                           "morale = 0.0000 dig_in = 0.0000 " + kAttack + "} } ";
  const CVXID counter = CIdentity::CurrentID;
  ReadCountryStatements(fleet + army + drop, *owner_);

  // Units read with their ids take none of the machine's: a game loaded and saved again records
  // the same highest id.
  EXPECT_EQ(CIdentity::CurrentID, counter);
  CVXID highest[1];
  CIdentity::GetMaxID(highest, 1);
  EXPECT_EQ(highest[0], CVXID(4712, 505));

  EXPECT_EQ(WrittenKeys(*owner_, {KW_LANDUNIT, KW_NAVALUNIT, KW_AIRUNIT}),
            Squashed("{ " + fleet + army + drop + "}"));
  // Every unit is the country's, the carried ones too; each carried unit is aboard, off the map.
  EXPECT_EQ(owner_->m_Units.GetSize(), 6);
  auto* navy = Find<CVXNavalUnit>(500);
  auto* marines = Find<CVXLandUnit>(501);
  auto* wing = Find<CVXAirUnit>(502);
  auto* marching = Find<CVXLandUnit>(503);
  auto* transport = Find<CVXAirUnit>(504);
  auto* para = Find<CVXLandUnit>(505);
  for (CVXUnit* unit :
       std::initializer_list<CVXUnit*>{navy, marines, wing, marching, transport, para}) {
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(owner_->m_Units.Contains(unit)) << unit->GetName();
    EXPECT_EQ(unit->GetCountry(), owner_);
  }
  EXPECT_TRUE(P(4).GetUnitList().Contains(navy));
  EXPECT_TRUE(P(1).GetUnitList().Contains(marching));
  EXPECT_TRUE(P(2).GetUnitList().Contains(transport));
  EXPECT_EQ(marines->carryingFleet, navy);
  EXPECT_TRUE(navy->carriedLand.Contains(marines));
  EXPECT_EQ(wing->carrier, navy);
  EXPECT_EQ(wing->carrierId, navy->GetID());
  EXPECT_EQ(wing->GetBase(), 4);
  EXPECT_EQ(para->carryingAir, transport);
  EXPECT_TRUE(transport->paratroopers.Contains(para));
  for (CVXUnit* aboard : std::initializer_list<CVXUnit*>{marines, wing, para}) {
    EXPECT_EQ(aboard->GetLocation(), 0) << aboard->GetName();
    for (int province : {1, 2, 4})
      EXPECT_FALSE(P(province).GetUnitList().Contains(aboard)) << aboard->GetName();
  }

  // The army's own statements, and its path under way: the unit server is asked at the move
  // time for the first province of the path.
  EXPECT_FLOAT_EQ(marching->digIn, 2.5f);
  EXPECT_FLOAT_EQ(marching->retreatMorale, 0.75f);
  EXPECT_TRUE(marching->hasJustDropped);
  EXPECT_TRUE(marching->invasion);
  EXPECT_EQ(marching->attackTarget, 3);
  EXPECT_EQ(marching->stagingProvince, 2);
  EXPECT_EQ(marching->lastAttackDate.month, 3);
  EXPECT_TRUE(marching->stateFunction == &CVXUnit::MoveUpdateState);
  auto* update = static_cast<CVXUnitServerMoveUpdateEvent*>(marching->scheduledServerUpdate);
  ASSERT_NE(update, nullptr);
  EXPECT_EQ(update->GetType(), static_cast<unsigned>(_CVXEVT_UNITSERVERUPDATE_));
  EXPECT_EQ(update->GetBlock()->unit, marching->GetID());
  EXPECT_EQ(update->GetBlock()->province, 2);
  EXPECT_EQ(update->GetDate().day, 2);
  EXPECT_EQ(update->GetDate().hour, 5);
  EXPECT_EQ(gEventScheduler.PeekHeap(), update);
}

// A unit read stands its counter where an arrival puts it: the province's unit point, its strip
// at the province's counter point.
TEST_F(UnitSaveKinds, AUnitReadStandsItsCounterAtItsProvince) {
  static char counter;
  static CPoint at, strip;
  static int placed;
  placed = 0;
  gWorldLinks.MakeUnitSprite = [] { return reinterpret_cast<CUnitSprite*>(&counter); };
  gWorldLinks.DeleteUnitSprite = [](CUnitSprite*) {};
  gWorldLinks.PlaceUnitPictures = [](CVXUnit*, int x, int y, int sx, int sy) {
    at = CPoint{x, y};
    strip = CPoint{sx, sy};
    ++placed;
  };
  P(1).SetPoints(CMapPoint{700, 800}, CMapPoint{});
  P(1).SetCounterPoints(CMapPoint{710, 820}, CMapPoint{});
  ReadCountryStatements("landunit = { " + Id(510) + "name = \"Army\" location = 1 " + kCommon +
                            "morale = 0.0000 dig_in = 0.0000 " + kAttack + "} ",
                        *owner_);
  auto* army = Find<CVXLandUnit>(510);
  ASSERT_NE(army, nullptr);
  EXPECT_EQ(placed, 1);
  EXPECT_EQ(at.x, 700);
  EXPECT_EQ(at.y, 800);
  EXPECT_EQ(strip.x, 710);
  EXPECT_EQ(strip.y, 820);
  EXPECT_EQ(army->stackMode, STACK_ORDINARY);
}

// A scenario's shares and transports are taken and never written; a target that is no province
// is none, and a block in place of a number is passed over.
TEST_F(UnitSaveKinds, WhatOnlyScenariosGiveIsTakenAndNotWritten) {
  ReadCountryStatements(
      "landunit = { name = \"A\" infantry = 0.5 cavalry = 0.25 artillery = many target = 99999 "
      "staging_province = -4 dig_in = { name = \"inside\" } } "
      "navalunit = { name = \"F\" transports = 6 } ",
      *owner_);
  CVXLandUnit* army = nullptr;
  CVXNavalUnit* fleet = nullptr;
  for (auto it = owner_->m_Units.Head(); !it.IsNone(); it = it.Next()) {
    if (auto* a = dynamic_cast<CVXLandUnit*>(it.Get())) army = a;
    if (auto* f = dynamic_cast<CVXNavalUnit*>(it.Get())) fleet = f;
  }
  ASSERT_NE(army, nullptr);
  ASSERT_NE(fleet, nullptr);
  EXPECT_FLOAT_EQ(army->infantryShare, 0.5f);
  EXPECT_FLOAT_EQ(army->cavalryShare, 0.25f);
  EXPECT_FLOAT_EQ(army->artilleryShare, 0.0f) << "only a number is taken";
  EXPECT_EQ(army->attackTarget, 0);
  EXPECT_EQ(army->stagingProvince, 0);
  EXPECT_FLOAT_EQ(fleet->transports, 6.0f);
  // A block where a number belongs is passed over whole.
  EXPECT_STREQ(army->GetName(), "A");
  EXPECT_FLOAT_EQ(army->digIn, 0.0f);
  const std::string text = WrittenKeys(*owner_, {KW_LANDUNIT, KW_NAVALUNIT, KW_AIRUNIT});
  for (const char* absent : {"infantry", "cavalry", "artillery", "transports", "staging"})
    EXPECT_EQ(text.find(absent), std::string::npos) << absent;
  // The army writes its own statements with the values it was made with.
  EXPECT_NE(text.find("morale = 0.0000 dig_in = 0.0000 attack = { year = 0 month = january "
                      "day = 0 hour = 0 } }"),
            std::string::npos)
      << text;
}

// The divisions of a unit are its own and its owner's; a named leader commands it.
TEST_F(UnitSaveKinds, AUnitHoldsItsDivisionsAndItsLeader) {
  auto* leader = new CVXLeader;
  leader->Create(CVXID(ID_LEADER, 950));
  gGlobal.m_Leaders.AddTail(leader);
  ReadCountryStatements(
      "airunit = { name = \"Air\" location = 3 leader = 950 division = { type = interceptor } "
      "division = { type = interceptor } } ",
      *owner_);
  ASSERT_EQ(owner_->m_Units.GetSize(), 1);
  auto* air = dynamic_cast<CVXAirUnit*>(owner_->m_Units.Head().Get());
  ASSERT_NE(air, nullptr);
  ASSERT_EQ(air->GetSize(), 2);
  for (auto it = air->Head(); !it.IsNone(); it = it.Next()) {
    EXPECT_TRUE(it.Get()->IsAir());
    EXPECT_EQ(it.Get()->GetUnit(), air);
    EXPECT_EQ(it.Get()->GetCountry(), owner_);
  }
  EXPECT_EQ(air->GetOwnCommander(), leader);
  EXPECT_EQ(leader->GetUnit(), air);
  EXPECT_TRUE(P(3).GetUnitList().Contains(air));
}

// On the host, an air unit read with two wings more than the limit leaves those two, in their
// order, in a new air unit of its owner in the same province.
TEST_F(UnitSaveKinds, WingsBeyondTheLimitLeaveForANewAirUnit) {
  const float limit = gGlobal.m_CombatVars[41];
  gGlobal.m_CombatVars[41] = 2.0f;
  ReadCountryStatements(
      "airunit = { name = \"Air\" location = 3 division = { name = \"W1\" type = interceptor } "
      "division = { name = \"W2\" type = interceptor } division = { name = \"W3\" type = "
      "interceptor } division = { name = \"W4\" type = interceptor } } ",
      *owner_);
  gGlobal.m_CombatVars[41] = limit;
  ASSERT_EQ(owner_->m_Units.GetSize(), 2);
  // The new unit is not the one named in the block.
  CVXAirUnit* first = nullptr;
  CVXAirUnit* split = nullptr;
  for (auto it = owner_->m_Units.Head(); !it.IsNone(); it = it.Next()) {
    auto* air = dynamic_cast<CVXAirUnit*>(it.Get());
    const bool read =
        air != nullptr && air->GetName() != nullptr && std::string(air->GetName()) == "Air";
    (read ? first : split) = air;
  }
  ASSERT_NE(first, nullptr);
  ASSERT_NE(split, nullptr);
  auto names = [](CVXUnit& unit) {
    std::vector<std::string> list;
    for (auto it = unit.Head(); !it.IsNone(); it = it.Next())
      list.push_back(it.Get()->GetName() ? it.Get()->GetName() : "");
    return list;
  };
  EXPECT_EQ(names(*first), (std::vector<std::string>{"W1", "W2"}));
  EXPECT_EQ(names(*split), (std::vector<std::string>{"W3", "W4"}));
  EXPECT_EQ(split->GetLocation(), 3);
  EXPECT_EQ(split->GetCountry(), owner_);
  EXPECT_TRUE(P(3).GetUnitList().Contains(split));
}

// A unit's stand-in commander is no leader of the registry: making a unit draws no id.
TEST_F(UnitSaveKinds, AUnitMadeTakesNoIdOfTheMachine) {
  const CVXID counter = CIdentity::CurrentID;
  CVXNavalUnit fleet(owner_);
  EXPECT_EQ(CIdentity::CurrentID, counter);
  EXPECT_EQ(fleet.GetCommander(), &fleet.placeholderCommander);
  EXPECT_EQ(CVXLeader::GetLeader(fleet.GetCommander()->GetID()), nullptr);
}
