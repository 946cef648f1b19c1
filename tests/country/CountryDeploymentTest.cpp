// How finished production and the force pool change a country's forces, event by event: series
// deployed to the pool and into units, divisions moved, killed and split from their brigades,
// buildings raised step by step and ships turned into convoys.
#include <cstring>
#include <string>
#include <vector>

#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "politics/Building.h"
#include "politics/Development.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Scheduler.h"
#include "tests/military/UnitsFixture.h"

namespace {

// Shared ground for the tests: one supplied home province, one infantry model and one artillery
// brigade model, and helpers that fill an event block and hand it straight to the country's
// Update. No scheduler lies between, so the effect of a helper can be checked on the next line.
// Objects are named in events by their ids, which is why the helpers give each object an id before
// using it.
class DeploymentTest : public UnitsFixture {
 protected:
  void SetUp() override {
    UnitsFixture::SetUp();
    InstallMilitaryLinks();
    // The province is its own supplier and holds stock, so divisions here count as in supply; the
    // kill cases set kEnemy against it.
    P(kHome).SetOwner(own_);
    P(kHome).SetSupplier(kHome);
    P(kHome).SetPool(CProvince::POOL_SUPPLIES, 100.0f);
    // Waiting dates are set relative to the current date, so the tests begin from a fixed one.
    SetDate(CDate{0, 0, 0, 1938});
    infantry_ = AddModel<CLandDivisionTemplate>(DIV_INFANTRY);
    // The manpower refunds in the kill cases are worked from this 10. What a series charges is its
    // own m_Manpower and not this figure.
    infantry_->manpower = 10.0f;
    artillery_ = AddBrigade<CLandDivisionTemplate>(EXTRA_ARTILLERY);
    artillery_->manpower = 2.0f;
    own_->m_BrigadeModels[EXTRA_ARTILLERY].AddTail(0);
  }

  // The lists hold plain pointers to objects made with new, so the objects still listed are
  // deleted here and the lists emptied before the base takes the world down. A division that has
  // joined a unit is off the pool by then and is not deleted by this loop.
  void TearDown() override {
    for (auto it = own_->m_ForcePool.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
    own_->m_ForcePool.RemoveAll();
    for (auto it = own_->m_Developments.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
    own_->m_Developments.RemoveAll();
    // This list is global and outlives the test: ships left in it would still be there for the
    // next one.
    for (auto it = gGlobal.m_SunkShips.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
    gGlobal.m_SunkShips.RemoveAll();
    UnitsFixture::TearDown();
  }

  // A series of the country's lines under a new id.
  template <class Line>
  Line& Series(int size, float manpower) {
    // The event finds the line by its id among the country's developments, so it needs both the id
    // and the place in the list. The manpower is per unit of the series, not for the whole of it.
    auto* line = new Line;
    line->CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
    line->m_Size = size;
    line->m_Manpower = manpower;
    line->m_pOwner = own_;
    own_->m_Developments.AddTail(line);
    return *line;
  }

  void Deploy(unsigned type, CDevelopment& line, int province, const CVXID& object = NOID,
              const CVXID& unit = NOID) {
    // The order of the ids is fixed: country, line, the object to be made, the unit to receive it.
    // The province travels separately in value.
    CVXDeployDevelopmentEvent event(type, own_->GetID());
    event.GetBlock()->ids[0] = own_->GetID();
    event.GetBlock()->ids[1] = line.GetID();
    // Without a given id the new object gets a fresh one, so deploying the same series twice makes
    // two objects that can be told apart.
    event.GetBlock()->ids[2] =
        object == NOID ? CVXID(CVXDynamicObject::GetUniqueDynamicID()) : object;
    event.GetBlock()->ids[3] = unit;
    event.GetBlock()->value = static_cast<uint32_t>(province);
    own_->Update(&event);
  }

  // The two ids change their meaning with the event type: unit and division for adding a division,
  // new brigade id and division for taking a brigade off, division and brigade for putting it on.
  // The calls in this file leave value at 0 and days at -1, and with those a returned division
  // waits 7 days.
  void Move(unsigned type, const CVXID& first, const CVXID& second, int value = 0, int days = -1) {
    CVXAddDivisionEvent event(type, own_->GetID());
    event.GetBlock()->unit = DynamicID(first);
    event.GetBlock()->division = DynamicID(second);
    event.GetBlock()->value = static_cast<uint16_t>(value);
    event.GetBlock()->minusOne = days;
    own_->Update(&event);
  }

  // The manpower given back depends on the disbanded flag: a division disbanded returns twice what
  // one lost does.
  void Kill(CDivision& division, bool disbanded) {
    CVXKillDivisionEvent event(_CVXEVT_KILL_DIVISION_, own_->GetID());
    event.GetBlock()->division = division.GetID();
    event.GetBlock()->cause = NOID;
    event.GetBlock()->disbanded = disbanded ? 1 : 0;
    own_->Update(&event);
  }

  // A division of the unit that events can name.
  template <class Division = CLandDivision>
  Division& Named(CVXUnit& unit, VLTDivisionType type, float strength = 100.0f) {
    // Add alone only places the division in the unit. The country and a dynamic id are set
    // afterwards, as the kill, move and convoy events carry nothing but the id.
    Division& d = Add<Division>(unit, type, strength);
    d.SetCountry(own_);
    d.CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
    return d;
  }

  // The division belongs to no unit, only to the pool's list. If it is still there at the end of
  // the test, TearDown deletes it.
  CDivision* Pooled(VLTDivisionType type, float organisation) {
    auto* d = new CLandDivision;
    d->type = type;
    d->organisation = organisation;
    d->SetCountry(own_);
    d->CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
    own_->m_ForcePool.AddTail(d);
    return d;
  }

  static int DaysFromNow(const CDate& date) {
    // Part days are dropped: a date 167 hours ahead gives 6, one 168 hours ahead gives 7.
    return (date.GetHours() - CVXGame::GetCurrentDate().GetHours()) / 24;
  }

  CLandDivisionTemplate* infantry_ = nullptr;
  CLandDivisionTemplate* artillery_ = nullptr;
};

// Deploying a unit charges for the one after it, not for itself. With 12 manpower and 2 units at 5
// each, the first deployment leaves 12 - 5 = 7; the second has no successor, so 7 stays.
TEST_F(DeploymentTest, ASeriesFillsThePoolChargingEachNextUnitUntilItsLast) {
  own_->m_ManPower = 12.0f;
  auto& series = Series<CDivisionDevelopment>(2, 5.0f);
  series.SetName("Rifles");
  series.m_Type = DIV_INFANTRY;
  series.m_Extra = EXTRA_ARTILLERY;
  series.m_BrigadeModel = 0;
  Deploy(_CVXEVT_DEPLOY_TO_POOL_, series, kHome);
  ASSERT_EQ(own_->m_ForcePool.GetSize(), 1);
  CDivision* first = own_->m_ForcePool.Head().Get();
  EXPECT_STREQ(first->GetName(), "Rifles");
  EXPECT_EQ(first->extra, EXTRA_ARTILLERY) << "the pool path keeps the series' brigade";
  // A finished division enters the pool at full strength but with no organisation.
  EXPECT_EQ(first->organisation, 0.0f);
  EXPECT_EQ(first->strength, 100.0f);
  EXPECT_EQ(series.m_Done, 1);
  EXPECT_FLOAT_EQ(own_->GetManPower(), 7.0f) << "the second unit is paid for";
  Deploy(_CVXEVT_DEPLOY_TO_POOL_, series, kHome);
  EXPECT_EQ(own_->m_ForcePool.GetSize(), 2);
  EXPECT_TRUE(own_->m_Developments.IsEmpty()) << "the last unit ends the series";
  EXPECT_FLOAT_EQ(own_->GetManPower(), 7.0f) << "nothing after the last";

  // Three units at 10 each: the first is still delivered, but 7 does not cover the second, so the
  // series halts. Nothing is taken in part, and the 7 remains.
  auto& dear = Series<CDivisionDevelopment>(3, 10.0f);
  dear.SetName("Guards");
  dear.m_Type = DIV_INFANTRY;
  Deploy(_CVXEVT_DEPLOY_TO_POOL_, dear, kHome);
  EXPECT_TRUE(dear.m_bHalted) << "7 manpower does not pay for 10";
  EXPECT_FLOAT_EQ(own_->GetManPower(), 7.0f);
}

// Here the unit id in the event belongs to no unit yet, so the country makes a land unit under
// that id in the province and puts the division in it.
TEST_F(DeploymentTest, ADivisionSeriesDeployedIntoANewUnitComesWithoutItsBrigadeModel) {
  auto& series = Series<CDivisionDevelopment>(1, 0.0f);
  series.SetName("Grenadiers");
  series.m_Type = DIV_INFANTRY;
  series.m_Extra = EXTRA_ARTILLERY;
  // A number other than 0, so that the 0 expected below shows it was not carried over to the
  // division. The pool path in the test before takes its brigade from the same fields.
  series.m_BrigadeModel = 3;
  const DynamicID armyId = CVXDynamicObject::GetUniqueDynamicID();
  // The fixture may have given the country units already, so the count is compared with this and
  // not with 0.
  const int before = own_->GetUnits().GetSize();
  Deploy(_CVXEVT_DEPLOY_DEVELOPMENT_, series, kHome, NOID, armyId);
  ASSERT_EQ(own_->GetUnits().GetSize(), before + 1);
  CVXUnit* army = own_->GetUnit(armyId);
  ASSERT_NE(army, nullptr);
  EXPECT_TRUE(army->isLandUnit());
  EXPECT_EQ(army->GetLocation(), kHome);
  ASSERT_EQ(army->GetSize(), 1);
  EXPECT_EQ(army->Head().Get()->brigade_model, 0);
  // The link must hold both ways: the unit lists the division and the division points back to its
  // unit.
  EXPECT_EQ(army->Head().Get()->GetUnit(), army);
  EXPECT_TRUE(own_->m_Developments.IsEmpty());
}

// The base is manpower times strength, 10 x 0.5 = 5. A disbanded division returns all of it and a
// lost one half, 2.5; out of supply a quarter of either is left, 1.25 and 0.625.
TEST_F(DeploymentTest, KilledDivisionsGiveBackManpowerByCases) {
  struct Case {
    const char* name;
    int province;
    bool disbanded;
    float expected;  // 10 manpower, half strength
  };
  const std::vector<Case> cases = {
      {"lost in battle", kHome, false, 2.5f},
      {"disbanded", kHome, true, 5.0f},
      {"lost out of supply", kEnemy, false, 0.625f},
      {"disbanded out of supply", kEnemy, true, 1.25f},
  };
  for (const Case& c : cases) {
    // Set back to 0 for each case, so that the total read below is the refund of this one
    // division.
    own_->m_ManPower = 0.0f;
    CVXUnit& army = Unit<CVXLandUnit>(own_, c.province);
    Add(army, DIV_INFANTRY);  // keeps the army standing
    CDivision& d = Named(army, DIV_INFANTRY, 50.0f);
    Kill(d, c.disbanded);
    EXPECT_FLOAT_EQ(own_->GetManPower(), c.expected) << c.name;
    EXPECT_EQ(army.GetSize(), 1) << c.name;
  }
}

// Only leaving the pool costs organisation: 40 becomes 20 on joining the first army, and the later
// moves between units leave it at 20.
TEST_F(DeploymentTest, PooledDivisionsJoinWithHalfTheirOrganisationAndMovesKeepIt) {
  CVXUnit& army = Unit<CVXLandUnit>(own_, kHome);
  CVXUnit& other = Unit<CVXLandUnit>(own_, kHome);
  CDivision* pooled = Pooled(DIV_INFANTRY, 40.0f);
  Move(_CVXEVT_ADD_DIVISION_, army.GetID(), pooled->GetID());
  EXPECT_EQ(pooled->GetUnit(), &army);
  EXPECT_FALSE(own_->m_ForcePool.Contains(pooled));
  EXPECT_FLOAT_EQ(pooled->organisation, 20.0f);
  // The same event type serves for a transfer. The division is now in a unit and not in the pool,
  // so it is taken from there, provided both units stand in one province.
  Move(_CVXEVT_ADD_DIVISION_, other.GetID(), pooled->GetID());
  EXPECT_EQ(pooled->GetUnit(), &other);
  EXPECT_FLOAT_EQ(pooled->organisation, 20.0f) << "a move within the province";
  EXPECT_TRUE(army.IsEmpty());
  // From a unit elsewhere nothing moves.
  CVXUnit& far = Unit<CVXLandUnit>(own_, kBorder);
  // The target army stands in kBorder and the division in kHome, so the order is ignored and the
  // division stays where it was.
  Move(_CVXEVT_ADD_DIVISION_, far.GetID(), pooled->GetID());
  EXPECT_EQ(pooled->GetUnit(), &other);
  // Into the unit it serves in: nothing changes.
  Move(_CVXEVT_ADD_DIVISION_, other.GetID(), pooled->GetID());
  EXPECT_EQ(pooled->GetUnit(), &other);
  // A size of 1 shows that the division was not listed a second time in its own unit.
  EXPECT_EQ(other.GetSize(), 1);
  EXPECT_FLOAT_EQ(pooled->organisation, 20.0f);

  // Back to the pool: it waits 7 days, or the days of a redeployment.
  Move(_CVXEVT_REMOVE_DIVISION_, pooled->GetID(), pooled->GetID());
  EXPECT_TRUE(own_->m_ForcePool.Contains(pooled));
  EXPECT_EQ(pooled->GetUnit(), nullptr);
  // The pool has no place of its own, so the division remembers the province of the unit it left.
  EXPECT_EQ(pooled->location, kHome);
  EXPECT_EQ(DaysFromNow(pooled->date), 7);
  // Checked once at the end, so the figure covers all the moves above together.
  EXPECT_EQ(own_->m_TransportCapacityUsed, 2);
}

// A brigade on its own is an ordinary division object with type DIV_NONE, its kind kept in extra.
// Taking one off makes such an object in the pool and sets the division's extra to EXTRA_NONE;
// putting it on does the reverse and costs the division a tenth of its organisation.
TEST_F(DeploymentTest, BrigadesComeOffIntoThePoolAndGoBackOn) {
  CVXUnit& army = Unit<CVXLandUnit>(own_, kHome);
  CDivision& d = Named(army, DIV_INFANTRY);
  d.extra = EXTRA_ARTILLERY;
  d.brigade_model = 0;
  d.organisation = 50.0f;
  // The id is chosen by the sender, so the brigade can be named in the next event without
  // searching for it.
  const DynamicID brigadeId = CVXDynamicObject::GetUniqueDynamicID();
  Move(_CVXEVT_REMOVE_BRIGADE_, brigadeId, d.GetID());
  EXPECT_EQ(d.extra, EXTRA_NONE);
  ASSERT_EQ(own_->m_ForcePool.GetSize(), 1);
  CDivision* brigade = own_->m_ForcePool.Head().Get();
  EXPECT_EQ(brigade->GetID(), brigadeId);
  EXPECT_EQ(brigade->type, DIV_NONE);
  EXPECT_EQ(brigade->extra, EXTRA_ARTILLERY);
  EXPECT_EQ(brigade->location, kHome);
  EXPECT_EQ(DaysFromNow(brigade->date), 7) << "a land brigade";
  // The division now stands in the first place and the brigade in the second, the other way round
  // from the removal.
  Move(_CVXEVT_ADD_BRIGADE_, d.GetID(), brigadeId);
  EXPECT_EQ(d.extra, EXTRA_ARTILLERY);
  EXPECT_TRUE(own_->m_ForcePool.IsEmpty());
  EXPECT_FLOAT_EQ(d.organisation, 45.0f) << "nine tenths of 50";
}

TEST_F(DeploymentTest, IndustryRisesByItsStepUpToTheCap) {
  // The table of steps is static and shared by all buildings, so the old step is kept and put back
  // at the end.
  const float savedStep = CBuilding::_BuildSizes[PROJECT_INDUSTRY];
  CBuilding::_BuildSizes[PROJECT_INDUSTRY] = 10.0f;
  auto* factory = new CBuilding(PROJECT_INDUSTRY, kHome, 95.0f);
  P(kHome).SetBuilding(PROJECT_INDUSTRY, factory);
  // Three units are ordered so that the series outlives both deployments and its fields can still
  // be read.
  auto& series = Series<CProvinceDevelopment>(3, 0.0f);
  series.m_Type = PROJECT_INDUSTRY;
  series.m_Location = kHome;
  Deploy(_CVXEVT_DEPLOY_DEVELOPMENT_, series, kHome);
  // 95 + 10 would be 105 and is held at 100. A step cut short still counts as one unit done.
  EXPECT_FLOAT_EQ(factory->GetSize(), 100.0f) << "95 takes only 5 more";
  EXPECT_EQ(series.m_Done, 1);
  EXPECT_EQ(series.m_Location, kHome);
  Deploy(_CVXEVT_DEPLOY_DEVELOPMENT_, series, kHome);
  EXPECT_FLOAT_EQ(factory->GetSize(), 100.0f);
  EXPECT_EQ(series.m_Done, 1) << "nothing added, nothing counted";
  EXPECT_EQ(series.m_Location, 0) << "the rest waits to be placed by hand";
  CBuilding::_BuildSizes[PROJECT_INDUSTRY] = savedStep;
}

// A finished air or naval base line in a province without one makes a base of its own kind, which
// keeps the ids of the units based there.
TEST_F(DeploymentTest, ANewBaseIsMadeAsItsOwnKind) {
  // The two base kinds have classes of their own with extra data, so the size alone would not show
  // a base made as a plain building; the casts below do.
  for (const VLTProvinceProject kind : {PROJECT_AIR_BASE, PROJECT_NAVAL_BASE}) {
    P(kHome).SetBuilding(kind, nullptr);
    const float savedStep = CBuilding::_BuildSizes[kind];
    CBuilding::_BuildSizes[kind] = 1.0f;
    auto& series = Series<CProvinceDevelopment>(1, 0.0f);
    series.m_Type = kind;
    series.m_Location = kHome;
    Deploy(_CVXEVT_DEPLOY_DEVELOPMENT_, series, kHome);
    CBuilding* base = P(kHome).GetBuilding(kind);
    ASSERT_FALSE(base->IsEmpty()) << kind;
    if (kind == PROJECT_AIR_BASE) {
      EXPECT_NE(dynamic_cast<CAirBase*>(base), nullptr);
    } else {
      EXPECT_NE(dynamic_cast<CNavalBase*>(base), nullptr);
    }
    EXPECT_FLOAT_EQ(base->GetSize(), 1.0f) << "one step on an empty base";
    CBuilding::_BuildSizes[kind] = savedStep;
  }
}

TEST_F(DeploymentTest, ShipsSentToConvoysByType) {
  auto& fleet = Unit<CVXNavalUnit>(own_, kHome);
  CDivision& cruiser = Named<CNavalDivision>(fleet, DIV_LIGHT_CRUISER);
  CDivision& transport = Named<CNavalDivision>(fleet, DIV_TRANSPORT);
  // Both start at 0, so what is read later comes from the two events alone.
  own_->m_Transports = 0.0f;
  own_->m_Escorts = 0.0f;
  CVXSendToConvoysEvent send(_CVXEVT_SEND_TO_CONVOYS_, own_->GetID());
  send.GetBlock()->division = cruiser.GetID();
  own_->Update(&send);
  EXPECT_EQ(own_->m_Transports, 0.0f);
  EXPECT_EQ(own_->m_Escorts, 0.0f);
  // A light cruiser adds neither transports nor escorts, yet it leaves the fleet; a transport adds
  // 20 transports.
  EXPECT_EQ(fleet.GetSize(), 1) << "the cruiser is gone all the same";
  EXPECT_FALSE(fleet.isBeingDeleted);
  send.GetBlock()->division = transport.GetID();
  own_->Update(&send);
  EXPECT_EQ(own_->m_Transports, 20.0f);
  EXPECT_TRUE(fleet.IsEmpty());
  // The empty fleet is only marked and not destroyed at once, so it can still be read here.
  EXPECT_TRUE(fleet.isBeingDeleted) << "an empty fleet is on its way out";
}

TEST_F(DeploymentTest, BuiltUnitsStandWhereTheEventSays) {
  const DynamicID id = CVXDynamicObject::GetUniqueDynamicID();
  CVXBuildFleetEvent build(_CVXEVT_CREATE_FLEET_, own_->GetID());
  build.GetBlock()->province = kHome;
  build.GetBlock()->agent = NOID;
  build.GetBlock()->unit = id;
  build.GetBlock()->leader = NOID;
  // The whole field is filled, so there is no zero to stop at: the name has to end after 64
  // characters and not run on into the data behind it.
  std::memset(build.GetBlock()->name, 'x', sizeof build.GetBlock()->name);  // no terminator
  own_->Update(&build);
  CVXUnit* fleet = own_->GetUnit(id);
  ASSERT_NE(fleet, nullptr);
  EXPECT_TRUE(fleet->isNavalUnit());
  EXPECT_EQ(fleet->GetLocation(), kHome);
  EXPECT_EQ(std::string(fleet->GetName()), std::string(64, 'x')) << "cut at its field's end";
  // A province outside the map builds nothing.
  build.GetBlock()->province = 60000;
  // A fresh id, as the first fleet would be found under the old one and hide the result.
  build.GetBlock()->unit = CVXDynamicObject::GetUniqueDynamicID();
  own_->Update(&build);
  EXPECT_EQ(own_->GetUnit(build.GetBlock()->unit), nullptr);
}

// The day's step for pooled divisions with a return order: where each goes and what it joins.
class ReturnTest : public DeploymentTest {
 protected:
  // A pooled division ordered back to the province by the day, with a fallback and a unit name.
  CDivision& Returning(int province, int days, int fallback = 0, const char* unit = "Home Army",
                       int lentBy = 1) {
    // The whole return order is kept in the division itself: target, day due, unit name and
    // leader. While it waits, location serves as the fallback province, with 0 for none.
    CDivision* d = Pooled(DIV_INFANTRY, 30.0f);
    d->redep_target = province;
    d->date = CVXGame::GetCurrentDate();
    d->date.AddDays(days);
    d->location = fallback;
    d->SetRedepUnitName(unit);
    // Any id but NOID will do; it is there so that clearing the order can be seen.
    d->redep_unit_leader = CVXID(3, 7);
    // This overrides the country set by Pooled. The division lies in own_'s pool but may be lent
    // by another country, which becomes the original owner of the unit it ends in.
    d->country = lentBy;
    return *d;
  }

  // This hides the base fixture's Named: in this class the name makes a unit with a name, not a
  // division with an id.
  template <class Kind>
  Kind& Named(CVXCountry* owner, int province, const char* name) {
    Kind& unit = Stand<Kind>(owner, province);
    unit.SetName(name);
    return unit;
  }

  // The day's returns, then the events they posted, as the queue meets them after the hour.
  void Return() {
    // This call only posts events. The queue is then run until empty, so events posted by a
    // handler are carried out too.
    own_->ReturnDivisions(CVXGame::GetCurrentDate());
    while (!gEventScheduler.IsQueueEmpty()) gEventScheduler.ProcessNext();
  }

  static void ExpectOrderCleared(const CDivision& d) {
    EXPECT_EQ(d.redep_target, 0);
    EXPECT_EQ(d.redep_unit_leader, NOID);
    EXPECT_STREQ(d.GetRedepUnitName(), "");
  }

  // The country's land unit of the name in the province, the last one listed.
  CVXUnit* ArmyIn(int province, const char* name) {
    // The search runs on after a hit, so the last match wins, as it does when a returning division
    // looks for its unit. The comparison here heeds case, unlike that one. Null if there is none.
    CVXUnit* found = nullptr;
    for (auto it = own_->GetUnits().Head(); !it.IsNone(); it = it.Next())
      if (it.Get()->isLandUnit() && it.Get()->GetLocation() == province &&
          std::strcmp(it.Get()->GetName(), name) == 0)
        found = it.Get();
    return found;
  }
};

TEST_F(ReturnTest, ADivisionDueHomeJoinsTheLastOwnUnitOfItsNameAndKind) {
  Named<CVXLandUnit>(own_, kHome, "Home Army");
  // Differs from the division's unit name in case only and still matches; being listed after the
  // first army, it is the one joined.
  CVXUnit& last = Named<CVXLandUnit>(own_, kHome, "HOME army");
  Named<CVXAirUnit>(own_, kHome, "Home Army");   // not of the division's kind
  Named<CVXLandUnit>(foe_, kHome, "Home Army");  // not the country's
  CDivision& d = Returning(kHome, 0);
  // Called directly and not through Return, to look at the state between posting the event and
  // carrying it out.
  own_->ReturnDivisions(CVXGame::GetCurrentDate());
  // Nothing changes within the hour: every machine meets the return in the same place.
  EXPECT_EQ(d.GetUnit(), nullptr);
  EXPECT_TRUE(own_->m_ForcePool.Contains(&d));
  EXPECT_EQ(d.redep_target, kHome);
  while (!gEventScheduler.IsQueueEmpty()) gEventScheduler.ProcessNext();
  EXPECT_EQ(d.GetUnit(), &last);
  EXPECT_FALSE(own_->m_ForcePool.Contains(&d));
  ExpectOrderCleared(d);
  EXPECT_EQ(last.GetOriginalOwner(), own_) << "the country's own division";
}

TEST_F(ReturnTest, ADivisionNotDueWaitsWhileItsProvinceIsOpen) {
  // Three days are left and the target is the country's own, so the day's step leaves division and
  // order untouched.
  CDivision& d = Returning(kHome, 3);
  Return();
  EXPECT_TRUE(own_->m_ForcePool.Contains(&d));
  EXPECT_EQ(d.redep_target, kHome);
  EXPECT_STREQ(d.GetRedepUnitName(), "Home Army");
}

// The enemy's province is closed to the country: the order looks elsewhere.
TEST_F(ReturnTest, AClosedProvinceSendsTheDivisionToANeighbourItsFallbackOrTheCapital) {
  P(kHome).SetOwner(own_);
  P(kBorder).SetOwner(own_);
  P(kEnemy).SetOwner(foe_);
  own_->m_ActingCapital = kHome;
  // The neighbour is tried only when the division is due. Otherwise the fallback is taken, and
  // without one the acting capital.
  struct Case {
    const char* what;
    int days;
    int fallback;
    int lentBy;
    int expected;  // the province of the army it joins; 0: it is deleted
  } cases[] = {
      {"due: the enemy province's open land neighbour", 0, 0, 1, kBorder},
      {"not due: no neighbour, the fallback", 2, kHome, 1, kHome},
      {"due, a fallback as well: the neighbour first", 0, kHome, 1, kBorder},
      {"not due, no fallback: the acting capital", 2, 0, 1, kHome},
      {"lent by the other country: it stays the unit's original owner", 0, 0, 2, kBorder},
  };
  for (const Case& c : cases) {
    // The text of the case is also the unit name, so no army of an earlier case matches and each
    // division gets an army of its own.
    CDivision& d = Returning(kEnemy, c.days, c.fallback, c.what, c.lentBy);
    Return();
    CVXUnit* army = ArmyIn(c.expected, c.what);
    ASSERT_NE(army, nullptr) << c.what;
    EXPECT_EQ(d.GetUnit(), army) << c.what;
    EXPECT_FALSE(own_->m_ForcePool.Contains(&d)) << c.what;
    ExpectOrderCleared(d);
    EXPECT_EQ(army->GetOriginalOwner(), CVXCountry::Get(c.lentBy)) << c.what;
  }
  // Nowhere to go: no open neighbour, fallback or controlled capital.
  P(kBorder).InitController(foe_);
  P(kBorder).SetOwner(foe_);
  // With the border lost, no fallback given and the capital in the enemy's province, each way out
  // is closed.
  own_->m_ActingCapital = kEnemy;
  const size_t before = own_->m_ForcePool.GetSize();
  const int units = own_->GetUnits().GetSize();
  // The result is not kept: the division is deleted during Return and must not be read after it.
  // The count was taken before it was added, so an equal count means it is gone.
  Returning(kEnemy, 0);
  Return();
  EXPECT_EQ(static_cast<size_t>(own_->m_ForcePool.GetSize()), before) << "deleted";
  EXPECT_EQ(own_->GetUnits().GetSize(), units) << "no unit made";
}

}  // namespace
