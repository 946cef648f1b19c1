// Division and brigade upgrades reaching a country: its divisions and its upgrade records, the
// events that are dropped, and the order of reinforcement.
#include "military/LandUnit.h"
#include "tests/military/MilitaryFixture.h"

namespace {

// Sends upgrade events to a country through its Update and checks what they leave on divisions and
// on the country's upgrade records. The fixture supplies an infantry model and an artillery
// brigade with known base values, and countries 3 and 5; Send packs one change into an event. A
// record starts at 0 and sums the changes alone, while a division holds the model's value plus the
// changes that reached it.
constexpr int kSpeed = 17;

class CountryUpgrades : public MilitaryFixture {
 protected:
  void SetUp() override {
    MilitaryFixture::SetUp();
    model_ = AddModel<CLandDivisionTemplate>(DIV_INFANTRY);
    model_->buildtime = 150;
    model_->cost = 9.0f;
    model_->maxspeed = 1.0f;
    model_->softattack = 6.0f;
    model_->toughness = 1.0f;
    AddBrigade<CLandDivisionTemplate>(EXTRA_NONE);
    artillery_ = AddBrigade<CLandDivisionTemplate>(EXTRA_ARTILLERY);
    artillery_->buildtime = 90;
    // The ids matter: tests write 3 or 5 into a unit's originalOwner to say which of the two
    // raised it.
    us_ = &Make(3);
    them_ = &Make(5);
  }
  // The unit lists hold addresses of units local to a test body, which has ended by now, so the
  // lists are emptied before the base fixture takes its world apart.
  void TearDown() override {
    us_->m_Units.RemoveAll();
    them_->m_Units.RemoveAll();
    us_->m_ForcePool.RemoveAll();
    MilitaryFixture::TearDown();
  }

  // Here which is the division type or brigade kind, and kind is the number of the value to
  // change: 0 soft attack, 8 toughness, 14 build time, 15 cost, 17 speed. With when set, existing
  // divisions are passed over and only the record changes; with percent set, change is a
  // percentage of the model's own value. The result is whatever Update returns.
  int Send(CVXCountry& c, unsigned type, int which, int kind, float change, bool when = false,
           bool percent = false) {
    CVXUpdateDivisionEvent event(type, CVXID(ID_COUNTRY, static_cast<uint32_t>(c.GetCountryID())));
    event.GetBlock()->value = change;
    event.GetBlock()->val1 = when ? 1 : 0;
    event.GetBlock()->val2 = which;
    event.GetBlock()->val3 = kind;
    event.GetBlock()->flag = percent ? 1 : 0;
    return c.Update(&event);
  }

  // A division of the infantry model; one given a unit is in the unit's list, which owns it.
  CLandDivision* Infantry(CVXCountry* owner, CVXUnit* unit) {
    CLandDivision* d = unit ? new CLandDivision : New<CLandDivision>(owner);
    // The country is set before Init because a new division also starts with its owner's recorded
    // gains.
    d->SetCountry(owner);
    d->Init(model_);
    if (unit) {
      unit->AddTail(d);
      d->SetUnit(unit);
    }
    return d;
  }

  // Gives the live record, not a copy, so a reference kept from here shows the effect of later
  // events.
  CLandDivisionTemplate& Record(CVXCountry& c) {
    return *static_cast<CLandDivisionTemplate*>(c.FindUpgradeTemplate(DIV_INFANTRY));
  }

  CLandDivisionTemplate* model_ = nullptr;
  CLandDivisionTemplate* artillery_ = nullptr;
  CVXCountry* us_ = nullptr;
  CVXCountry* them_ = nullptr;
};

}  // namespace

// The unit's originalOwner has to be 3 for the event to country 3 to find its division. The record
// goes from 0 to -2 without a floor.
TEST_F(CountryUpgrades, SpeedStopsAtZeroOnDivisionsButNotOnTheRecord) {
  CVXLandUnit army;
  army.originalOwner = 3;
  us_->m_Units.AddTail(&army);
  CLandDivision* d = Infantry(us_, &army);
  EXPECT_EQ(Send(*us_, _CVXEVT_UPDATE_DIVISION_VALUE_, DIV_INFANTRY, kSpeed, -2.0f), 3);
  EXPECT_FLOAT_EQ(d->maxspeed, 0.0f) << "1 - 2 stops at 0";
  EXPECT_FLOAT_EQ(Record(*us_).maxspeed, -2.0f);
}

TEST_F(CountryUpgrades, BuildTimeAndCostByDaysOrPercent) {
  // The record is still 0 here, so the 15 can only come from the model's 150. The plain 10 days
  // sent next are added to it, giving 25.
  Send(*us_, _CVXEVT_UPDATE_DIVISION_VALUE_, DIV_INFANTRY, 14, 10.0f, false, true);
  EXPECT_EQ(Record(*us_).buildtime, 15) << "10 % of 150 days";
  Send(*us_, _CVXEVT_UPDATE_DIVISION_VALUE_, DIV_INFANTRY, 14, 10.0f);
  EXPECT_EQ(Record(*us_).buildtime, 25);
  Send(*us_, _CVXEVT_UPDATE_DIVISION_VALUE_, DIV_INFANTRY, 15, 10.0f, false, true);
  EXPECT_FLOAT_EQ(Record(*us_).cost, 0.9f);
  auto& brigade = *static_cast<CLandDivisionTemplate*>(us_->FindUpgradeExtra(EXTRA_ARTILLERY));
  Send(*us_, _CVXEVT_UPDATE_EXTRA_VALUE_, EXTRA_ARTILLERY, 14, 20.0f, false, true);
  EXPECT_EQ(brigade.buildtime, 18) << "20 % of the brigade's 90 days";
}

TEST_F(CountryUpgrades, TheOriginalOwnersDivisionsAndThePoolReceiveIt) {
  CVXLandUnit lent, hosted;
  lent.originalOwner = 3;    // commanded by 5, raised by 3
  hosted.originalOwner = 5;  // in 3's list, raised by 5
  them_->m_Units.AddTail(&lent);
  us_->m_Units.AddTail(&hosted);
  // This division stands in country 5's list and still gains, 6 + 2 = 8, while the one in country
  // 3's own list stays at 6. What counts is who raised it, not whose list holds the unit.
  CLandDivision* ours = Infantry(us_, &lent);
  CLandDivision* theirs = Infantry(them_, &hosted);
  // Without a unit, this division can be reached only through the force pool.
  CLandDivision* pooled = Infantry(us_, nullptr);
  us_->m_ForcePool.AddTail(pooled);
  Send(*us_, _CVXEVT_UPDATE_DIVISION_VALUE_, DIV_INFANTRY, 0, 2.0f);
  EXPECT_FLOAT_EQ(ours->softattack, 8.0f);
  EXPECT_FLOAT_EQ(theirs->softattack, 6.0f);
  EXPECT_FLOAT_EQ(pooled->softattack, 8.0f);
  EXPECT_FLOAT_EQ(Record(*us_).softattack, 2.0f);
  // With the command's "when" set only divisions built later gain.
  Send(*us_, _CVXEVT_UPDATE_DIVISION_VALUE_, DIV_INFANTRY, 0, 1.0f, true);
  EXPECT_FLOAT_EQ(ours->softattack, 8.0f);
  EXPECT_FLOAT_EQ(Record(*us_).softattack, 3.0f);
  // Built after both events, it takes the model's 6 plus the recorded 2 + 1, including the 1 that
  // existing divisions did not get.
  CLandDivision* fresh = Infantry(us_, nullptr);
  EXPECT_FLOAT_EQ(fresh->softattack, 9.0f);
}

TEST_F(CountryUpgrades, FloorsAndKindsThatChangeNothing) {
  Send(*us_, _CVXEVT_UPDATE_DIVISION_VALUE_, DIV_INFANTRY, 8, -5.0f);
  EXPECT_FLOAT_EQ(Record(*us_).toughness, 0.0f) << "toughness records stop at 0";
  Send(*us_, _CVXEVT_UPDATE_DIVISION_VALUE_, DIV_INFANTRY, 0, -5.0f);
  EXPECT_FLOAT_EQ(Record(*us_).softattack, -5.0f) << "soft attack records do not";
  // Has to be a copy: a reference would follow the record and compare it with itself.
  const CLandDivisionTemplate before = Record(*us_);
  Send(*us_, _CVXEVT_UPDATE_DIVISION_VALUE_, DIV_INFANTRY, 27, 5.0f);  // aircraft capacity
  Send(*us_, _CVXEVT_UPDATE_DIVISION_VALUE_, DIV_INFANTRY, 3, 5.0f);   // ships only
  const CLandDivisionTemplate& after = Record(*us_);
  EXPECT_EQ(after.buildtime, before.buildtime);
  EXPECT_FLOAT_EQ(after.softattack, before.softattack);
  EXPECT_FLOAT_EQ(after.toughness, before.toughness);
}

TEST_F(CountryUpgrades, EventsOutsideTheirTablesAreDropped) {
  CVXLandUnit army;
  army.originalOwner = 3;
  us_->m_Units.AddTail(&army);
  CLandDivision* d = Infantry(us_, &army);
  // The first two events have a valid division type and a bad kind of value; the next three have
  // kind 0, which is valid, and a type or brigade number outside the table.
  EXPECT_EQ(Send(*us_, _CVXEVT_UPDATE_DIVISION_VALUE_, DIV_INFANTRY, 33, 5.0f), 3);
  EXPECT_EQ(Send(*us_, _CVXEVT_UPDATE_DIVISION_VALUE_, DIV_INFANTRY, -1, 5.0f), 3);
  EXPECT_EQ(Send(*us_, _CVXEVT_UPDATE_DIVISION_VALUE_, 30, 0, 5.0f), 3);
  EXPECT_EQ(Send(*us_, _CVXEVT_UPDATE_DIVISION_VALUE_, 1000000, 0, 5.0f), 3);
  EXPECT_EQ(Send(*us_, _CVXEVT_UPDATE_EXTRA_VALUE_, 15, 0, 5.0f), 3);
  // An applied event returns 3 as well, so the untouched 6 and 0 are what show that the events
  // were dropped.
  EXPECT_FLOAT_EQ(d->softattack, 6.0f);
  EXPECT_FLOAT_EQ(Record(*us_).softattack, 0.0f);
}

TEST_F(CountryUpgrades, BrigadeUpgradesReachDivisionsCarryingTheKind) {
  CVXLandUnit army;
  us_->m_Units.AddTail(&army);
  // The unit's originalOwner is left as constructed here; the unit is in country 3's list and its
  // divisions have 3 as their country.
  CLandDivision* gunners = Infantry(us_, &army);
  gunners->AddExtra(EXTRA_ARTILLERY, 0);
  CLandDivision* plain = Infantry(us_, &army);
  Send(*us_, _CVXEVT_UPDATE_EXTRA_VALUE_, EXTRA_ARTILLERY, 0, 1.5f);
  // The model's 6 plus 1.5, for the division that carries the brigade; the other one has none and
  // keeps 6.
  EXPECT_FLOAT_EQ(gunners->softattack, 7.5f);
  EXPECT_FLOAT_EQ(plain->softattack, 6.0f);
  // Brigades have no speed caps of their own: kinds above 28 are ignored.
  Send(*us_, _CVXEVT_UPDATE_EXTRA_VALUE_, EXTRA_ARTILLERY, 29, 3.0f);
  auto& brigade = *static_cast<CLandDivisionTemplate*>(us_->FindUpgradeExtra(EXTRA_ARTILLERY));
  EXPECT_FLOAT_EQ(brigade.speed_cap_art, 0.0f);
  EXPECT_FLOAT_EQ(brigade.softattack, 1.5f);
}

TEST_F(CountryUpgrades, ReinforcementOrderByPriority) {
  CVXLandUnit favoured, ordinary;
  favoured.isPrioritized = true;
  auto* militia = New<CLandDivision>(us_);
  militia->type = DIV_MILITIA;
  militia->SetUnit(&favoured);
  // One armor division is in a unit without priority and the other in no unit at all, and both
  // score 250, so an ordinary unit adds nothing.
  auto* armor = New<CLandDivision>(us_);
  armor->type = DIV_ARMOR;
  armor->SetUnit(&ordinary);
  auto* wing = New<CAirDivision>(us_);
  wing->type = DIV_INTERCEPTOR;
  wing->experience = 100.0f;
  auto* ship = New<CNavalDivision>(us_);
  ship->type = DIV_DESTROYER;
  auto* second = New<CLandDivision>(us_);
  second->type = DIV_ARMOR;
  CList<CDivision*> list;
  // The ship, lowest of all, goes in first, so each later division has to be placed ahead of it
  // and appending would fail.
  for (CDivision* d : {static_cast<CDivision*>(ship), static_cast<CDivision*>(armor),
                       static_cast<CDivision*>(wing), static_cast<CDivision*>(militia),
                       static_cast<CDivision*>(second)})
    us_->ReinfPrioAdd(d, &list);
  // militia 1000 + 200 - 210 = 990; armor 250, twice, in insertion order; wing 100 + 100; ship 0.
  const CDivision* expected[] = {militia, armor, second, wing, ship};
  int i = 0;
  for (auto it = list.Head(); !it.IsNone(); it = it.Next(), ++i) {
    // Stops the test before expected is read past its five entries; the count after the loop
    // catches a list that is too short.
    ASSERT_LT(i, 5);
    EXPECT_EQ(it.Get(), expected[i]) << i;
  }
  EXPECT_EQ(i, 5);
}
