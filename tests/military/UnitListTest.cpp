// Unit lists (totals, questions, selection) and the port marker.
#include <bitset>
#include <functional>
#include <vector>

#include "military/Port.h"
#include "military/UnitList.h"
#include "tests/military/UnitsFixture.h"

namespace {

// Adds nothing to the shared fixture: own_ is country 1, foe_ is country 2, and units come from
// Unit<T>() and Add. A list holds pointers to those units, so a unit moved or changed after
// AddTail shows its new state in the list's next answer.
class UnitListTest : public UnitsFixture {};

TEST_F(UnitListTest, AnEmptyListAnswersZeroAndNeverDividesByZero) {
  CVXUnitList list;
  EXPECT_FLOAT_EQ(list.GetAverageOrganisation(), 0.0f);
  EXPECT_FLOAT_EQ(list.GetAverageSpeed(), 0.0f);
  EXPECT_FLOAT_EQ(list.GetMorale(), 0.0f);
  EXPECT_EQ(list.GetProvince(), nullptr);
  EXPECT_EQ(list.GetLargestCountry(), nullptr);
  EXPECT_EQ(list.GetHighestRankingLeader(), nullptr);
  // An empty list counts as pure submarine because no unit in it contradicts that. A caller that
  // needs actual submarines has to rule out the empty list itself.
  EXPECT_TRUE(list.IsPureSubmarine());
  EXPECT_FALSE(list.IsEnemy(own_));
  EXPECT_FALSE(list.InCombat());
}

TEST_F(UnitListTest, TotalsAveragesAndTheLargestCountry) {
  auto& a = Unit<TestArmy>(own_, kBorder);
  // The three numbers are strength, organisation and speed: 3*100 + 3*50 gives the 450 below, and
  // (3*30 + 3*10) / 6 the 20. With three divisions in each army, averages over units and over
  // divisions agree.
  for (int i = 0; i < 3; ++i) Add(a, DIV_INFANTRY, 100, 30, 3);
  auto& b = Unit<TestArmy>(foe_, kBorder);
  for (int i = 0; i < 3; ++i) Add(b, DIV_INFANTRY, 50, 10, 5);
  a.retreatMorale = 0.5f;
  b.retreatMorale = 1.0f;
  CVXUnitList list;
  list.AddTail(&a);
  list.AddTail(&b);
  EXPECT_FLOAT_EQ(list.GetTotalStrength(), 450.0f);
  EXPECT_FLOAT_EQ(list.GetAverageOrganisation(), 20.0f);
  EXPECT_FLOAT_EQ(list.GetAverageSpeed(), 4.0f);
  EXPECT_FLOAT_EQ(list.GetMorale(), 0.75f);
  EXPECT_EQ(list.GetLargestCountry(), own_);  // a tie keeps the earlier leader
  // Sizes count divisions, not units: each side has one army of three.
  EXPECT_EQ(list.GetMyUnitSize(*own_), 3);
  EXPECT_EQ(list.GetEnemyUnitSize(*own_), 3);
  EXPECT_EQ(list.GetEnemyPower(*own_), 3);
  EXPECT_EQ(list.GetProvince(), &P(kBorder));
  // One unit standing elsewhere is enough to leave the list without a common province.
  b.SetLocation(kEnemy);
  EXPECT_EQ(list.GetProvince(), nullptr);
  EXPECT_TRUE(list.IsParticipating(foe_));
  // False even though foe_'s army, which GetEnemyUnitSize counted above, is in the list too.
  EXPECT_FALSE(list.IsEnemy(own_));  // own_'s unit is no enemy of own_
  // The morale is written through to the units themselves; the list keeps no value of its own to
  // be read back.
  list.SetMorale(0.25f);
  EXPECT_FLOAT_EQ(b.retreatMorale, 0.25f);
}

TEST_F(UnitListTest, FleetCompositionFactor) {
  // The factors fit escorts per battleship, capped at 1: one destroyer for two battleships gives
  // 0.5, and no battleship at all gives 1. Transports and submarines do not serve as escorts, so
  // the last case stays at 0.
  const struct {
    std::vector<VLTDivisionType> ships;
    float factor;
  } cases[] = {
      {{DIV_DESTROYER, DIV_DESTROYER, DIV_DESTROYER}, 1.0f},
      {{DIV_BATTLESHIP, DIV_BATTLESHIP, DIV_DESTROYER}, 0.5f},
      {{DIV_BATTLESHIP, DIV_BATTLESHIP}, 0.0f},
      {{DIV_BATTLESHIP, DIV_TRANSPORT, DIV_TRANSPORT, DIV_SUBMARINE}, 0.0f},
  };
  for (const auto& c : cases) {
    CVXUnitList list;
    // Each ship gets a fleet of its own, so the factor has to be taken over the whole list and not
    // within one fleet.
    for (VLTDivisionType type : c.ships) {
      auto& fleet = Unit<TestFleet>(own_, kSea);
      Add<CNavalDivision>(fleet, type);
      list.AddTail(&fleet);
    }
    EXPECT_FLOAT_EQ(list.GetFleetCompositionFactor(), c.factor);
  }
}

TEST_F(UnitListTest, SelectionRules) {
  auto& army = Unit<TestArmy>(own_);
  auto& fleet = Unit<TestFleet>(own_, kSea);
  auto& foreign = Unit<TestArmy>(foe_);
  CVXSelectedUnitList selection;
  EXPECT_FALSE(selection.CanSelect(&foreign, own_, false));
  // The permission sits with the country that owns the unit and is indexed by the id of the one
  // selecting, here own_'s 1.
  foe_->m_MilitaryControl[1] = true;
  EXPECT_TRUE(selection.CanSelect(&foreign, own_, false));
  // Selecting marks the unit as well as adding it to the list, so units must leave through
  // DeSelectUnit or DeSelectAll to have the mark cleared.
  selection.SelectUnit(&fleet);
  EXPECT_TRUE(fleet.isSelected);
  // A drag box that started on a fleet adds no armies; a plain click is accepted.
  EXPECT_FALSE(selection.CanSelect(&army, own_, true));
  EXPECT_TRUE(selection.CanSelect(&army, own_, false));
  selection.SelectUnit(&army);
  EXPECT_FALSE(selection.InSameProvince());
  selection.DeSelectUnit(&fleet);
  EXPECT_FALSE(fleet.isSelected);
  EXPECT_TRUE(selection.InSameProvince());
  EXPECT_TRUE(selection.CanReorganise());
  // A single province left on the path is enough to rule out reorganising.
  army.path.AddTail(kBorder);
  EXPECT_FALSE(selection.CanReorganise());
  army.path.RemoveAll();
  selection.DeSelectAll();
  EXPECT_FALSE(army.isSelected);
  EXPECT_TRUE(selection.IsEmpty());
}

TEST_F(UnitListTest, APortListsItsFleetsOwnFirst) {
  gCountryControl[1] = CONTROL_LOCAL;
  auto& mine = Unit<TestFleet>(own_, kSea);
  auto& theirs = Unit<TestFleet>(foe_, kSea);
  CVXPort port;
  EXPECT_EQ(port.GetLevel(), CVXPort::LEVEL_EMPTY);
  // The foreign fleet enters first on purpose: the own fleet must still end up at the head.
  port.Enter(&theirs);
  port.Enter(&mine);
  // Entering twice adds no second entry, so one Leave is enough to take the fleet out.
  port.Enter(&mine);
  EXPECT_EQ(port.units.GetSize(), 2);
  EXPECT_EQ(port.units.Head().Get(), &mine);
  EXPECT_EQ(port.GetLevel(), CVXPort::LEVEL_OCCUPIED);
  port.Leave(&mine);
  EXPECT_EQ(port.GetLevel(), CVXPort::LEVEL_OCCUPIED);
  port.Leave(&theirs);
  EXPECT_EQ(port.GetLevel(), CVXPort::LEVEL_EMPTY);
  port.SetHighlight();
  port.Draw();
  EXPECT_EQ(port.highlight, 0);  // the highlight lasts one drawing
}

// The countries of a port's ships follow every way a fleet comes, goes or changes hands, as a
// walk of the list finds them: a fleet that leaves while the list is locked counts until the list
// is unlocked.
TEST_F(UnitListTest, APortsShipCountriesFollowItsFleets) {
  CVXCountry* third = &Make(3);
  auto& a = Unit<TestFleet>(own_, kSea);
  auto& b = Unit<TestFleet>(foe_, kSea);
  auto& c = Unit<TestFleet>(foe_, kSea);
  CVXPort port;
  // A unit changes hands as the game hands it over: out of one country's list, into the other's.
  auto handOver = [](CVXUnit& unit, CVXCountry* from, CVXCountry* to) {
    from->GetUnits().Remove(&unit);
    unit.SetCountry(to);
    to->GetUnits().AddTail(&unit);
  };
  // Each step starts from the port as the step before left it, so their order matters. The
  // countries are the ids expected after the change.
  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<int> countries;
  };
  const std::vector<Step> steps = {
      {"empty", [] {}, {}},
      {"the enemy's fleet comes", [&] { port.Enter(&b); }, {2}},
      {"an own fleet comes", [&] { port.Enter(&a); }, {1, 2}},
      {"the same fleet again", [&] { port.Enter(&a); }, {1, 2}},
      {"the enemy's fleet goes", [&] { port.Leave(&b); }, {1}},
      {"the own fleet changes hands", [&] { handOver(a, own_, third); }, {3}},
      {"a fleet away changes hands", [&] { handOver(b, foe_, own_); }, {3}},
      {"two of the enemy's come",
       [&] {
         // Only c is still foe_'s: b was handed to own_ while away and comes back as country 1.
         // With a, now of country 3, that makes {1, 2, 3}.
         port.Enter(&c);
         port.Enter(&b);
       },
       {1, 2, 3}},
      {"the list locked, one goes",
       [&] {
         port.units.Lock();
         port.Leave(&a);
       },
       {1, 2, 3}},
      {"the list unlocked", [&] { port.units.Unlock(); }, {1, 2}},
      {"the rest go",
       [&] {
         port.Leave(&b);
         port.Leave(&c);
       },
       {}},
  };
  for (const Step& step : steps) {
    step.change();
    // Nothing changes between the two questions, so an answer kept from the first must equal one
    // counted afresh.
    for (int asked = 0; asked < 2; ++asked) {
      const std::bitset<MAP_COUNTRY_COUNT>* found = port.GetShipCountries();
      ASSERT_NE(found, nullptr) << step.what;
      std::bitset<MAP_COUNTRY_COUNT> expected;
      // The bit position is the country id; set() throws for an id outside the bitset.
      for (int id : step.countries) expected.set(static_cast<size_t>(id));
      EXPECT_EQ(*found, expected) << step.what << (asked ? ", asked again" : "");
    }
  }
}

}  // namespace
