// The air order of battle: a wing's value in a task-force kind, the composition each kind picks,
// the desired task forces built from the country's wings, the kind of a unit, and the rebuild.
#include <functional>
#include <vector>

#include "ai/AirOob.h"
#include "ai/Preferences.h"
#include "military/AirUnit.h"
#include "tests/military/UnitsFixture.h"

namespace {

class AirOobTest : public UnitsFixture {
 protected:
  void SetUp() override {
    UnitsFixture::SetUp();
    savedLimit_ = gGlobal.m_CombatVars[41];
    gGlobal.m_CombatVars[41] = 2.0f;  // two wings to an air unit
    // Losing a wing costs nothing: its vulnerabilities are 0.
    own_->m_pPreferences->m_AirMarshal.m_ICxDaysCostFactor = 0.0f;
    own_->m_pPreferences->m_AirMarshal.m_ManpowerCostFactor = 0.0f;
    SetDate(CDate{0, 0, 0, 1939});
  }
  void TearDown() override {
    gGlobal.m_CombatVars[41] = savedLimit_;
    UnitsFixture::TearDown();
  }
  // A wing of full strength.
  static CAirDivision& Wing(CVXUnit& unit, float air, float transport, float range = 500.0f) {
    auto& wing = Add<CAirDivision>(unit, air > 0.0f ? DIV_INTERCEPTOR : DIV_TRANSPORT_PLANE);
    wing.CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
    wing.SetCountry(unit.GetCountry());
    wing.airattack = air;
    wing.transportcapability = transport;
    wing.range = range;
    return wing;
  }
  CAirTaskForceType* Kind(CAirOob& oob, const char* name) {
    for (auto it = oob.GetTypes().Head(); !it.IsNone(); it = it.Next())
      if (std::string(it.Get()->GetName()) == name) return it.Get();
    return nullptr;
  }
  // Three air units at home, each with a wing of its own, the first with a loose one too.
  struct SThreeUnits {
    CVXAirUnit& first;
    CAirDivision& a;
    CAirDivision& loose;
    CVXAirUnit& second;
    CAirDivision& b;
    CVXAirUnit& third;
    CAirDivision& c;
  };
  SThreeUnits ThreeUnits() {
    auto& first = Unit<CVXAirUnit>(own_, kHome);
    CAirDivision& a = Wing(first, 2.0f, 0.0f);
    CAirDivision& loose = Wing(first, 2.0f, 0.0f);
    auto& second = Unit<CVXAirUnit>(own_, kHome);
    CAirDivision& b = Wing(second, 2.0f, 0.0f);
    auto& third = Unit<CVXAirUnit>(own_, kHome);
    return {first, a, loose, second, b, third, Wing(third, 2.0f, 0.0f)};
  }
  // A change to a desired task force's wings or the registry, then the primary unit asked and
  // the wings the force still holds.
  struct SPrimaryStep {
    const char* what;
    std::function<void()> change;
    CVXAirUnit* primary;
    int wings;
  };
  static void Follow(CDesiredAirTaskForce& force, std::initializer_list<SPrimaryStep> steps) {
    for (const SPrimaryStep& step : steps) {
      step.change();
      EXPECT_EQ(force.GetPrimaryUnit(), step.primary) << step.what;
      EXPECT_EQ(force.GetSize(), step.wings) << step.what;
    }
  }
  float savedLimit_ = 0.0f;
};

TEST_F(AirOobTest, AWingIsWorthItsRangeAndItsWeightedSample) {
  auto& air = Unit<CVXAirUnit>(own_, kHome);
  CAirDivision& fighter = Wing(air, 2.0f, 0.0f);
  CAirOob oob(own_);
  // Air Superiority: 500 x 10 + 2000 x 2; Soft Bombing: 500 x 10 only.
  EXPECT_FLOAT_EQ(Kind(oob, "Air Superiority")->GetDivisionValue(&fighter, 500.0f, 1.0f), 9000.0f);
  EXPECT_FLOAT_EQ(Kind(oob, "Soft Bombing")->GetDivisionValue(&fighter, 300.0f, 1.0f), 3000.0f);
  // A transport wing is worth a million less everywhere but in the airlift.
  CAirDivision& plane = Wing(air, 0.0f, 3.0f);
  EXPECT_FLOAT_EQ(Kind(oob, "Air Superiority")->GetDivisionValue(&plane, 500.0f, 1.0f),
                  5000.0f - 3000000.0f);
  EXPECT_FLOAT_EQ(Kind(oob, "Airlift")->GetDivisionValue(&plane, 500.0f, 1.0f), 3005000.0f);
}

TEST_F(AirOobTest, ACountryWithoutWingsHasAnEmptyOrderOfBattle) {
  CAirOob oob(own_);
  oob.Init(own_);
  EXPECT_EQ(oob.GetNoOfDivisions(), 0);
  EXPECT_TRUE(oob.GetDesired().IsEmpty());
  EXPECT_FLOAT_EQ(oob.GetRatio(Kind(oob, "Airlift")), 0.0f);
  float sum = 0.0f;
  for (auto it = oob.GetTypes().Head(); !it.IsNone(); it = it.Next())
    sum += it.Get()->GetDesiredRatio();
  EXPECT_FLOAT_EQ(sum, 1.0f) << "the copied kinds' desired ratios are normalised";
}

// Two fighters (9000 each as Air Superiority, 5000 elsewhere) and a transport wing (3005000 in the
// Airlift, 5000 - 3000000 elsewhere), two wings to a unit: the Airlift takes the transport and the
// first fighter (average 1505000), then Air Superiority the other fighter (9000 against 5000).
TEST_F(AirOobTest, TheDesiredTaskForcesAreBuiltKindByKind) {
  auto& first = Unit<CVXAirUnit>(own_, kHome);
  CAirDivision& fighterA = Wing(first, 2.0f, 0.0f);
  CAirDivision& fighterB = Wing(first, 2.0f, 0.0f);
  auto& second = Unit<CVXAirUnit>(own_, kHome);
  CAirDivision& plane = Wing(second, 0.0f, 3.0f);
  CAirOob oob(own_);
  oob.Init(own_);
  ASSERT_EQ(oob.GetDesired().GetSize(), 2);
  CDesiredAirTaskForce* airlift = oob.GetDesired().Head().Get();
  CDesiredAirTaskForce* fighters = oob.GetDesired().Tail().Get();
  EXPECT_STREQ(airlift->GetType()->GetName(), "Airlift");
  EXPECT_TRUE(airlift->Contain(plane.GetID()) && airlift->Contain(fighterA.GetID()));
  EXPECT_STREQ(fighters->GetType()->GetName(), "Air Superiority");
  EXPECT_TRUE(fighters->Contain(fighterB.GetID()));
  EXPECT_EQ(fighterA.GetDesiredTaskforce(), airlift);
  EXPECT_EQ(fighterB.GetDesiredTaskforce(), fighters);
  EXPECT_EQ(oob.GetNoOfUnallocatedDivs(), 0);
  EXPECT_FLOAT_EQ(oob.GetRatio(Kind(oob, "Airlift")), 0.5f);
  // The unit of two fighters is Air Superiority: 18000 against 10000 anywhere else.
  EXPECT_STREQ(oob.DetermineType(&first)->GetName(), "Air Superiority");
  // As it stands the first unit holds wings of two task forces.
  EXPECT_FALSE(CActualAirTaskForce(&first).IsPartOfDesired());
  EXPECT_TRUE(CActualAirTaskForce(&second).IsPartOfDesired());
  EXPECT_EQ(fighters->GetPrimaryUnit(), nullptr) << "no unit holds only that task force";
}

// A unit's value in a kind is its wings' at the lowest range among them: two fighters of ranges
// 500 and 300 are worth 2 x (300 x 10 + 2000 x 2) = 14000 as Air Superiority and 2 x 300 x 10 =
// 6000 as Soft Bombing or Airlift; a unit without divisions is worth -999999 and has no kind.
TEST_F(AirOobTest, AUnitIsWorthItsWingsAtTheirLowestRange) {
  auto& pair = Unit<CVXAirUnit>(own_, kHome);
  Wing(pair, 2.0f, 0.0f, 500.0f);
  Wing(pair, 2.0f, 0.0f, 300.0f);
  auto& none = Unit<CVXAirUnit>(own_, kHome);
  CAirOob oob(own_);
  const struct {
    const char* kind;
    float pair;
  } cases[] = {{"Air Superiority", 14000.0f}, {"Soft Bombing", 6000.0f}, {"Airlift", 6000.0f}};
  for (const auto& c : cases) {
    CAirTaskForceType* kind = Kind(oob, c.kind);
    ASSERT_NE(kind, nullptr) << c.kind;
    EXPECT_FLOAT_EQ(kind->GetUnitValue(&pair), c.pair) << c.kind;
    EXPECT_FLOAT_EQ(kind->GetUnitValue(&none), -999999.0f) << c.kind;
  }
  EXPECT_STREQ(oob.DetermineType(&pair)->GetName(), "Air Superiority");
  EXPECT_EQ(oob.DetermineType(&none), nullptr);
}

TEST_F(AirOobTest, AFullTaskForceTakesNoFurtherWing) {
  auto& air = Unit<CVXAirUnit>(own_, kHome);
  CAirDivision& a = Wing(air, 2.0f, 0.0f);
  CAirDivision& b = Wing(air, 2.0f, 0.0f);
  CAirDivision& c = Wing(air, 2.0f, 0.0f);
  CAirOob oob(own_);
  CDesiredAirTaskForce force(Kind(oob, "Air Superiority"));
  EXPECT_FLOAT_EQ(force.GetValue(), -999999.0f) << "an empty task force";
  force.AddDivision(a.GetID());
  force.AddDivision(b.GetID());
  EXPECT_FLOAT_EQ(force.GetValueWith(&c), -9999999.0f);
  EXPECT_FLOAT_EQ(force.GetAverage(), 9000.0f);
  // A short-ranged wing lowers the value of the others: 3 x (100 x 10 + 4000).
  gGlobal.m_CombatVars[41] = 3.0f;
  c.range = 100.0f;
  EXPECT_FLOAT_EQ(force.GetValueWith(&c), 15000.0f);
}

TEST_F(AirOobTest, ARefreshRebuildsOnlyWhenTheWingsOrKindsChange) {
  auto& air = Unit<CVXAirUnit>(own_, kHome);
  Wing(air, 2.0f, 0.0f);
  CAirOob oob(own_);
  oob.Init(own_);
  CDesiredAirTaskForce* before = oob.GetDesired().Head().Get();
  oob.Refresh(own_);
  EXPECT_EQ(oob.GetDesired().Head().Get(), before) << "nothing changed";
  Wing(air, 2.0f, 0.0f);
  oob.Refresh(own_);
  EXPECT_EQ(oob.GetNoOfDivisions(), 2);
  // Preferences read again bring their own kinds.
  CVXAirMarshalPrefs& prefs = own_->m_pPreferences->m_AirMarshal;
  prefs.Cleanup();
  auto* only = new CAirTaskForceType;
  only->m_AirKillWeight = 1.0f;
  only->m_Flags[0] = true;
  prefs.m_TaskForceTypes.AddTail(only);
  prefs.m_TaskForceDate = CDate{1, 0, 0, 1939};
  oob.Refresh(own_);
  ASSERT_EQ(oob.GetTypes().GetSize(), 1);
  EXPECT_STREQ(oob.GetTypes().Head().Get()->GetName(), "Unnamed type");
}

// The wings a desired task force finds are looked up again once an object entered or left the
// registry, or its ids changed; which unit holds them and what they want are asked anew each time.
TEST_F(AirOobTest, ThePrimaryUnitFollowsTheRegistryAndTheIds) {
  auto [first, a, loose, second, b, third, late] = ThreeUnits();
  const DynamicID thirdID = third.GetID();
  const DynamicID lateID = late.GetID();
  late.CVXDynamicObject::Destroy();
  CAirOob oob(own_);
  CDesiredAirTaskForce force(Kind(oob, "Air Superiority"));
  force.AddDivision(a.GetID());
  force.AddDivision(b.GetID());
  for (CAirDivision* wing : {&a, &loose, &b, &late}) wing->SetDesiredTaskforce(&force);
  Follow(
      force,
      {
          {"both wings found: the first unit", [] {}, &first, 2},
          {"asked again", [] {}, &first, 2},
          {"the first unit mixed", [&] { loose.SetDesiredTaskforce(nullptr); }, &second, 2},
          {"the second unit's wing gone", [&] { b.CVXDynamicObject::Destroy(); }, nullptr, 1},
          {"an id whose wing is not there", [&] { force.AddDivision(lateID); }, nullptr, 1},
          {"the mixing undone", [&] { loose.SetDesiredTaskforce(&force); }, &first, 1},
          {"the late wing registered", [&] { late.CVXDynamicObject::Create(lateID); }, &first, 1},
          {"its id put first", [&] { force.GetWings().AddHead(lateID); }, &third, 2},
          // The late wing's unit found by its id no more: the first unit's wings all want the
          // force.
          {"the third unit unregistered", [&] { third.CVXDynamicObject::Destroy(); }, &first, 2},
          {"the third unit registered", [&] { third.CVXDynamicObject::Create(thirdID); }, &third,
           2},
          // Nothing entered or left the registry: the late wing's new unit is asked.
          {"the late wing moved to the second unit",
           [&] {
             third.Remove(static_cast<CDivision*>(&late));
             late.SetUnit(&second);
             second.AddTail(&late);
           },
           &second, 2},
      });
}

// Found anew once the registry changed, a desired task force's ids find the wings they name now:
// the same wings, another wing under a gone one's id, and no wing where a unit took a wing's id.
// The first unit is mixed, so the primary unit is that of the second wing found.
TEST_F(AirOobTest, TheWingsFoundAnewAreThoseTheIdsNameNow) {
  auto [first, a, loose, second, b, third, c] = ThreeUnits();
  c.CVXDynamicObject::Destroy();
  auto& fourth = Unit<CVXAirUnit>(own_, kHome);
  const DynamicID aID = a.GetID(), bID = b.GetID(), looseID = loose.GetID();
  CAirOob oob(own_);
  CDesiredAirTaskForce force(Kind(oob, "Air Superiority"));
  force.AddDivision(aID);
  force.AddDivision(bID);
  for (CAirDivision* wing : {&a, &b, &c}) wing->SetDesiredTaskforce(&force);
  Follow(force, {
                    {"both wings found", [] {}, &second, 2},
                    {"the registry changed, the wings stay",
                     [&] {
                       loose.CVXDynamicObject::Destroy();
                       loose.CVXDynamicObject::Create(looseID);
                     },
                     &second, 2},
                    {"another wing under the second's id",
                     [&] {
                       b.CVXDynamicObject::Destroy();
                       c.CVXDynamicObject::Create(bID);
                     },
                     &third, 2},
                    {"a unit under the first's id",
                     [&] {
                       a.CVXDynamicObject::Destroy();
                       fourth.CVXDynamicObject::Destroy();
                       fourth.CVXDynamicObject::Create(aID);
                     },
                     &third, 1},
                });
}

// Objects come and go under ids of the wings' and the units' id groups and of others, wings and
// units leave the registry and come back, and wings move: a desired task force that keeps its
// finding from asking to asking answers as a copy of it that finds everything afresh.
TEST_F(AirOobTest, AKeptFindingOfWingsAnswersAsAFreshOne) {
  auto [first, a, loose, second, b, third, c] = ThreeUnits();
  const DynamicID aID = a.GetID(), bID = b.GetID(), cID = c.GetID();
  const DynamicID secondID = second.GetID(), thirdID = third.GetID();
  auto& spare = Unit<CVXAirUnit>(own_, kHome);
  CAirDivision& mover = Wing(spare, 2.0f, 0.0f);
  const DynamicID moverID = mover.GetID();
  CAirOob oob(own_);
  CDesiredAirTaskForce force(Kind(oob, "Air Superiority"));
  for (const DynamicID& id : {aID, bID, cID}) force.AddDivision(id);
  for (CAirDivision* wing : {&a, &loose, &b, &c}) wing->SetDesiredTaskforce(&force);
  const auto near = [](const DynamicID& id, uint32_t step) {
    return DynamicID(id.type, id.number + step);
  };
  const auto check = [&](const char* what) {
    CDesiredAirTaskForce fresh(force);
    ASSERT_EQ(force.GetPrimaryUnit(), fresh.GetPrimaryUnit()) << what;
    ASSERT_EQ(force.GetSize(), fresh.GetSize()) << what;
    ASSERT_EQ(force.GetPrimaryUnit(), fresh.GetPrimaryUnit()) << what << ", asked again";
  };
  check("as made");
  // The ids given out and changed after a finding, as many as before: an object elsewhere then
  // comes, and the ids are found again.
  CList<DynamicID>& given = force.GetWings();
  check("the ids given out");
  given.RemoveAll();
  for (const DynamicID& id : {cID, bID, aID}) given.AddTail(id);
  mover.CVXDynamicObject::Create(near(cID, 1000033));
  check("the ids changed where given out");
  // 256 numbers on, an id falls in the same group.
  mover.CVXDynamicObject::Create(near(aID, 256));
  check("an object in the first wing's group");
  mover.CVXDynamicObject::Create(near(secondID, 512));
  check("an object in the second unit's group");
  mover.CVXDynamicObject::Create(near(aID, 1000003));
  check("an object in another group");
  loose.SetDesiredTaskforce(nullptr);
  check("the first unit mixed");
  second.CVXDynamicObject::Destroy();
  check("the second unit unregistered");
  mover.CVXDynamicObject::Create(near(bID, 768));
  check("an object in the second wing's group");
  second.CVXDynamicObject::Create(secondID);
  check("the second unit back");
  third.CVXDynamicObject::Destroy();
  spare.CVXDynamicObject::Destroy();
  spare.CVXDynamicObject::Create(thirdID);
  check("another unit under the third's id");
  b.CVXDynamicObject::Destroy();
  check("the second wing gone");
  mover.CVXDynamicObject::Create(bID);
  check("another wing under the second wing's id");
  second.Remove(static_cast<CDivision*>(&b));
  b.SetUnit(&first);
  first.AddTail(&b);
  b.CVXDynamicObject::Create(near(bID, 99));
  check("the wing moved and under a new id");
  third.Remove(static_cast<CDivision*>(&c));
  c.SetUnit(&second);
  second.AddTail(&c);
  check("the third wing moved to the second unit");
  for (uint32_t step = 1; step <= 300; step += 11) {
    mover.CVXDynamicObject::Create(near(step % 2 == 0 ? cID : secondID, 256 * step));
    check("an object moved on");
  }
  mover.CVXDynamicObject::Create(moverID);
  check("the object back under its id");
}

// A task force finds its unit by id, looked up again once the registry changed: gone, back, or
// another kind of object under the id.
TEST_F(AirOobTest, AnActualTaskForceFindsItsUnitByIdAsTheRegistryChanges) {
  auto& air = Unit<CVXAirUnit>(own_, kHome);
  auto& other = Unit<CVXAirUnit>(own_, kHome);
  CAirDivision& wing = Wing(other, 2.0f, 0.0f);
  const DynamicID id = air.GetID();
  const DynamicID wingID = wing.GetID();
  CActualAirTaskForce force(&air);
  struct Step {
    const char* what;
    std::function<void()> change;
    CVXAirUnit* found;
  };
  const Step steps[] = {
      {"the unit made from", [] {}, &air},
      {"the unit unregistered", [&] { air.CVXDynamicObject::Destroy(); }, nullptr},
      {"the unit back under its id", [&] { air.CVXDynamicObject::Create(id); }, &air},
      {"a wing under the unit's id",
       [&] {
         air.CVXDynamicObject::Destroy();
         wing.CVXDynamicObject::Create(id);
       },
       nullptr},
      {"the wing gone, another unit under the id",
       [&] {
         wing.CVXDynamicObject::Create(wingID);
         other.CVXDynamicObject::Create(id);
       },
       &other},
  };
  for (const Step& step : steps) {
    step.change();
    EXPECT_EQ(force.GetUnit(), step.found) << step.what;
    const CActualAirTaskForce copy = force;
    EXPECT_EQ(copy.GetUnit(), step.found) << step.what << ", copied";
  }
  EXPECT_EQ(CActualAirTaskForce().GetUnit(), nullptr) << "made from no unit";
}

// Objects come and go under ids close to the units' (some sharing their ids' groups in the
// registry, some not) between askings: each task force answers as a look-up of its id does.
TEST_F(AirOobTest, AnActualTaskForceAnswersAsALookUpWhileOtherIdsComeAndGo) {
  constexpr int kUnits = 4;
  CVXAirUnit* units[kUnits];
  DynamicID ids[kUnits];
  std::vector<CActualAirTaskForce> forces;
  for (int n = 0; n < kUnits; ++n) {
    units[n] = &Unit<CVXAirUnit>(own_, kHome);
    ids[n] = units[n]->GetID();
    forces.emplace_back(units[n]);
  }
  // A wing moved from id to id: 256 numbers on, an id falls in the same group as the first's.
  CAirDivision& mover = Wing(*units[kUnits - 1], 2.0f, 0.0f);
  const DynamicID moverID = mover.GetID();
  const auto near = [&](int n, uint32_t step) {
    return DynamicID(ids[n].type, ids[n].number + step);
  };
  const auto plain = [](const CActualAirTaskForce& force) {
    return dynamic_cast<CVXAirUnit*>(CVXDynamicObject::GetObjectFromID(force.GetUnitID()));
  };
  const auto check = [&](const char* what) {
    for (int n = 0; n < kUnits; ++n) {
      ASSERT_EQ(forces[n].GetUnit(), plain(forces[n])) << what << ", unit " << n;
      const CActualAirTaskForce copy = forces[n];
      ASSERT_EQ(copy.GetUnit(), plain(copy)) << what << ", unit " << n << ", copied";
    }
  };
  check("as made");
  mover.CVXDynamicObject::Create(near(0, 256));
  check("a wing under an id of the first's group");
  mover.CVXDynamicObject::Create(near(0, 1000003));
  check("the wing under an id of another group");
  units[0]->CVXDynamicObject::Destroy();
  check("the first unit unregistered");
  mover.CVXDynamicObject::Create(ids[0]);
  check("the wing under the first unit's id");
  mover.CVXDynamicObject::Create(near(1, 512));
  check("the wing under an id of the second's group");
  units[0]->CVXDynamicObject::Create(ids[0]);
  check("the first unit back");
  units[1]->CVXDynamicObject::Destroy();
  units[2]->CVXDynamicObject::Destroy();
  units[1]->CVXDynamicObject::Create(ids[2]);
  check("the second unit under the third's id");
  units[2]->CVXDynamicObject::Create(ids[1]);
  check("the third unit under the second's id");
  for (uint32_t step = 1; step <= 600; step += 7) {
    mover.CVXDynamicObject::Create(near(step % kUnits, 5000 + step));
    check("the wing moved on");
  }
  mover.CVXDynamicObject::Create(moverID);
  check("the wing back");
}

}  // namespace
