// The air marshal and its plans: the first tick, plans given to the units it holds, the cover
// requests and their tables, bases to leave, paratroop wishes, and the values of the plans that
// work at a base.
#include <bit>
#include <bitset>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WindowsCompat/Random.h"
#include "ai/AI.h"
#include "ai/AIKing.h"
#include "ai/AirAiPlotMap.h"
#include "ai/AirMarshal.h"
#include "ai/AirOob.h"
#include "ai/AirPlan.h"
#include "ai/AirTargetPlan.h"
#include "combat/Combat.h"
#include "core/Random.h"
#include "country/CountryEnemies.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/NavalUnit.h"
#include "military/Port.h"
#include "session/Game.h"
#include "session/Global.h"
#include "tests/military/UnitsFixture.h"

namespace {

class AirMarshalTest : public UnitsFixture {
 protected:
  // A test's candidate plans and the plot map it gave the world go, and the world has none.
  static void Release(CList<CAIAirProvinceTargetPlan*>& plans, CAirAiPlotMap* plots) {
    for (auto it = plans.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
    delete plots;
    gGlobal.m_pAirPlotMap = nullptr;
  }

  // The first country is computer-run: it has a king.
  CVXCountry& MakeOwn() override {
    gCountryControl[1] = CONTROL_COMPUTER;
    CVXCountry::ConstructCountry(1);
    return *CVXCountry::Get(1);
  }
  void SetUp() override {
    UnitsFixture::SetUp();
    ai_ = dynamic_cast<CVXAI*>(own_);
    ASSERT_NE(ai_, nullptr);
    king_ = ai_->GetKing();
    SetDate(CDate{0, 10, 5, 1939});
    P(kHome).SetBuilding(PROJECT_AIR_BASE, CBuilding::Make(PROJECT_AIR_BASE, kHome));
    base_ = dynamic_cast<CAirBase*>(P(kHome).GetAirBase());
    base_->SetSize(2.0f);
    own_->GetControlledProvinces().AddTail(kHome);
    own_->GetControlledProvinces().AddTail(kBorder);
    for (int p = 0; p <= kSea; ++p) P(p).SetPoints(CMapPoint{100 * p, 0}, CMapPoint{100 * p, 0});
  }
  void TearDown() override {
    // The marshal and its plans go while the bases they count on still stand.
    if (marshal_ != nullptr) {
      king_->RemoveAgent(*marshal_);
      delete marshal_;
    }
    for (int p = 0; p <= kSea; ++p) P(p).GetUnitList().RemoveAll();
    UnitsFixture::TearDown();
  }
  CAIAirMarshal& Marshal() {
    marshal_ = CAIAirMarshal::CreateFor(*king_);
    return *marshal_;
  }
  CVXAirUnit& Wing(int province, int base) {
    auto& air = Stand<CVXAirUnit>(own_, province);
    auto& wing = Add<CAirDivision>(air, DIV_INTERCEPTOR, 100.0f, 30.0f);
    wing.CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
    wing.SetCountry(own_);
    wing.airattack = 2.0f;
    wing.range = 500.0f;
    air.SetBase(base);
    return air;
  }
  // A unit of one wing at home, the wing wanting a task force that holds it and one wing gone, of
  // a kind that weighs air kills 10. The test leaves the wing wanting none.
  CAirDivision& WingWantingATaskForce(CVXAirUnit*& unit) {
    unit = &Wing(kHome, kHome);
    auto* wing = static_cast<CAirDivision*>(unit->Head().Get());
    kind_.m_AirKillWeight = 10.0f;
    desired_ = std::make_unique<CDesiredAirTaskForce>(&kind_);
    desired_->AddDivision(wing->GetID());
    desired_->AddDivision(CVXDynamicObject::GetUniqueDynamicID());  // never made: gone
    wing->SetDesiredTaskforce(desired_.get());
    return *wing;
  }
  CAirBase* BaseAt(int province) {
    P(province).SetBuilding(PROJECT_AIR_BASE, CBuilding::Make(PROJECT_AIR_BASE, province));
    return dynamic_cast<CAirBase*>(P(province).GetAirBase());
  }
  // The world's plot map, the enemy's forces at the border and in its own province as fixed
  // samples: land forces, and with air one aircraft of its own too.
  CAirAiPlotMap& EnemyPlots(bool air) {
    auto* plots = gGlobal.m_pAirPlotMap = new CAirAiPlotMap;
    for (int target : {kBorder, kEnemy}) {
      CAirAiSample enemy;
      enemy.country = foe_->GetCountryID();
      enemy.location = target;
      if (air) {
        enemy.totals[CAirAiSample::AIR_KILL] = 1.0f;
        enemy.totals[CAirAiSample::AIR_COUNT] = 1.0f;
      }
      enemy.totals[CAirAiSample::AIR_VULNERABILITY] = 3.0f;
      enemy.totals[CAirAiSample::SOFT_VULNERABILITY] = 2.0f;
      enemy.totals[CAirAiSample::LAND_COUNT] = 2.0f;
      plots->AddFixedSample(enemy);
    }
    return *plots;
  }
  // The world's plot map with something of the enemy's air seen over the border as a fixed
  // sample, and an enemy army standing there.
  CAirAiPlotMap& EnemyAirSeenAtTheBorder() {
    auto* plots = gGlobal.m_pAirPlotMap = new CAirAiPlotMap;
    CAirAiSample seen;
    seen.country = foe_->GetCountryID();
    seen.location = kBorder;
    seen.totals[CAirAiSample::AIR_VULNERABILITY] = 3.0f;
    seen.totals[CAirAiSample::AIR_COUNT] = 1.0f;
    plots->AddFixedSample(seen);
    Add(Stand<CVXLandUnit>(foe_, kBorder), DIV_INFANTRY);
    return *plots;
  }
  // The best plan that asking fresh candidates of every kind the unit's kind allows finds over
  // every target in range of every base: its type, target and base (-1 each for none).
  struct SPlainBest {
    int type = -1;
    int target = -1;
    int base = -1;
  };
  SPlainBest AskEveryCandidate(CAIAirMarshal& marshal, CVXAirUnit& air) {
    CActualAirTaskForce asked(&air);
    CList<CAIAirProvinceTargetPlan*> plans;
    MakeProvincePlans(*king_, plans);
    if (CAirTaskForceType* type = asked.GetType()) type->RemoveUnsuited(plans);
    CList<CAirBase*> bases;
    marshal.CollectBases(bases);
    SPlainBest found;
    float best = 0.0f;
    for (auto b = bases.Head(); !b.IsNone(); b = b.Next()) {
      int count = 0;
      const int32_t* inRange = b.Get()->GetProvincesInRange(asked.GetRange(), count);
      for (int i = 0; i < count; ++i)
        for (auto it = plans.Head(); !it.IsNone(); it = it.Next()) {
          it.Get()->SetOperationalParams(asked, b.Get(), &P(inRange[i]));
          const float value = it.Get()->GetValue();
          if (value > best) {
            best = value;
            found = {static_cast<int>(it.Get()->GetPlanType()), inRange[i], b.Get()->GetLocation()};
          }
        }
    }
    for (auto it = plans.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
    return found;
  }
  CVXAI* ai_ = nullptr;
  CAIKing* king_ = nullptr;
  CAirBase* base_ = nullptr;
  CAIAirMarshal* marshal_ = nullptr;
  CAirTaskForceType kind_;
  std::unique_ptr<CDesiredAirTaskForce> desired_;
};

TEST_F(AirMarshalTest, TheFirstTickOnlyRefreshesTheOrderOfBattle) {
  CAIAirMarshal& marshal = Marshal();
  CVXAirUnit& air = Wing(kHome, kHome);
  air.SetAgent(king_);
  EXPECT_EQ(CAIAirMarshal::Of(1), &marshal);
  EXPECT_TRUE(marshal.IsFirstTick());
  marshal.NotifyTick(0);
  EXPECT_FALSE(marshal.IsFirstTick());
  EXPECT_EQ(air.agent, king_) << "no unit taken at the first tick";
  EXPECT_EQ(marshal.GetOob()->GetNoOfDivisions(), 1) << "the refresh saw the new wing";
  marshal.NotifyTick(0);
  // Taken over, and with the evaluations of province plans not built, an idle plan at its base.
  CAIAirPlan* plan = air.GetCurrentAirPlan();
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(plan->GetPlanType(), 68);
  EXPECT_EQ(air.agent, plan);
  EXPECT_TRUE(marshal.GetAirList()->IsEmpty());
  // At its base, lightly used: 0.1 / 0.5 x 10000 / 10000.
  EXPECT_FLOAT_EQ(plan->GetValue(), 0.2f);
  EXPECT_TRUE(base_->m_Plans.Contains(plan));
}

// The units with wings are reconsidered as they stand at each hour's tick: a wing that moved to
// another unit since the last tick (no object came or went) takes the reconsidering with it. A
// unit carrying paratroopers is worth an assault at 110000 to the search, well over the bar of 1
// for a unit with no plan; it is due when its number and the hour are a multiple of 168 apart.
TEST_F(AirMarshalTest, TheReconsideringGoesThroughTheUnitsWithWingsOfTheHour) {
  CAIAirMarshal& marshal = Marshal();
  CVXAirUnit& first = Stand<CVXAirUnit>(own_, kHome);
  CVXAirUnit& second = Stand<CVXAirUnit>(own_, kHome);
  first.SetBase(kHome);
  second.SetBase(kHome);
  auto& wing = Add<CAirDivision>(first, DIV_TRANSPORT_PLANE);
  wing.CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
  wing.SetCountry(own_);
  wing.range = 500.0f;
  wing.transportcapability = 10.0f;
  CVXLandUnit& troopsA = Unit<CVXLandUnit>(own_, kHome);
  CVXLandUnit& troopsB = Unit<CVXLandUnit>(own_, kHome);
  first.paratroopers.AddTail(&troopsA);
  second.paratroopers.AddTail(&troopsB);
  marshal.NotifyTick(0);  // the first tick
  // The wing goes over to the second unit.
  first.Remove(static_cast<CDivision*>(&wing));
  wing.SetUnit(&second);
  second.AddTail(&wing);
  const CDate start = CVXGame::GetCurrentDate();
  auto dueAt = [&](const CVXAirUnit& unit) {
    const auto hours = [](const CDate& d) {
      return static_cast<uint32_t>(d.year) * 8640u + static_cast<uint32_t>(d.month) * 720u +
             static_cast<uint32_t>(d.day) * 24u + static_cast<uint32_t>(d.hour);
    };
    CDate due = start;
    due.AddHours(static_cast<int>((168u - (hours(start) + unit.GetID().number) % 168u) % 168u));
    EXPECT_EQ((hours(due) + unit.GetID().number) % 168u, 0u);
    return due;
  };
  struct Step {
    const CVXAirUnit* due;
    bool firstPrepared;
    bool secondPrepared;
  };
  const Step steps[] = {
      {&first, false, false},  // the first unit is due, but has no wing left
      {&second, false, true},  // the second unit is due, with the wing
  };
  for (const Step& step : steps) {
    // The other unit is not due in the same hour.
    ASSERT_NE(first.GetID().number % 168u, second.GetID().number % 168u);
    SetDate(dueAt(*step.due));
    marshal.NotifyTick(0);
    EXPECT_EQ(first.GetNewAirPlan() != nullptr, step.firstPrepared);
    EXPECT_EQ(second.GetNewAirPlan() != nullptr, step.secondPrepared);
  }
  ASSERT_NE(second.GetNewAirPlan(), nullptr);
  EXPECT_GE(second.GetNewAirPlan()->GetValue(), 110000.0f);
  delete second.GetNewAirPlan();
  second.SetNewAirPlan(nullptr);
  first.paratroopers.RemoveAll();
  second.paratroopers.RemoveAll();
}

TEST_F(AirMarshalTest, WithoutABaseInUseNoPlanIsFound) {
  CAIAirMarshal& marshal = Marshal();
  base_->m_bEvacuate = 1;
  CVXAirUnit& air = Wing(kHome, kHome);
  CActualAirTaskForce force(&air);
  EXPECT_EQ(marshal.CreateBestPlan(&force), nullptr);
  base_->m_bEvacuate = 0;
  CAIAirPlan* plan = marshal.CreateBestPlan(&force);
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(plan->GetAirbase(), base_);
  delete plan;
}

// The idle search tells what its winner is worth, as the winner's own value tells it: a wing
// resting at its own unused base rests there, worth 0.1 / 0.5 (the least use counted) x 1 (no
// way to go), as nothing regroups and no drop is wished for.
TEST_F(AirMarshalTest, TheIdleSearchTellsWhatItsWinnerIsWorth) {
  CAIAirMarshal& marshal = Marshal();
  CVXAirUnit& air = Wing(kHome, kHome);
  CActualAirTaskForce force(&air);
  float value = -1.0f;
  CAIAirPlan* plan = marshal.CreateBestIdlePlan(&force, value);
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(static_cast<int>(plan->GetPlanType()), 68);
  EXPECT_EQ(plan->GetAirbase(), base_);
  EXPECT_FLOAT_EQ(value, 0.2f);
  EXPECT_EQ(std::bit_cast<uint32_t>(value), std::bit_cast<uint32_t>(plan->GetValue()))
      << "the same to the bit";
  delete plan;
  // No base in use: nothing wins, and the value told is 0.
  base_->m_bEvacuate = 1;
  value = -1.0f;
  EXPECT_EQ(marshal.CreateBestIdlePlan(&force, value), nullptr);
  EXPECT_EQ(value, 0.0f);
  base_->m_bEvacuate = 0;
}

TEST_F(AirMarshalTest, CoverRequestsApplyFromTheirStartDayToTheirEndDay) {
  CAIAirMarshal& marshal = Marshal();
  const CDate today = CVXGame::GetCurrentDate();
  CDate yesterday = today, tomorrow = today;
  yesterday.AddDays(-1);
  tomorrow.AddDays(1);
  marshal.AddNavalStrikeRequest(kSea, yesterday, today, 2.0f, 5.0f);
  marshal.AddNavalStrikeRequest(kSea, today, tomorrow, 3.0f, 1.0f);
  marshal.AddNavalStrikeRequest(kSea, tomorrow, tomorrow, 7.0f, 7.0f);      // not yet
  marshal.AddNavalStrikeRequest(kEnemy, yesterday, yesterday, 9.0f, 9.0f);  // over
  marshal.RefreshTargets();
  EXPECT_FLOAT_EQ(marshal.GetNavalStrikeModifier(kSea).factor, 6.0f);
  EXPECT_FLOAT_EQ(marshal.GetNavalStrikeModifier(kSea).bonus, 6.0f);
  EXPECT_FLOAT_EQ(marshal.GetNavalStrikeModifier(kEnemy).factor, 1.0f);
  EXPECT_EQ(marshal.GetNavalStrikeRequests().GetSize(), 3) << "the ended request is gone";
  for (int i = 0; i < 20; ++i) marshal.AddAirSuperiorityRequest(kHome, today, today, 1.0f, 1.0f);
  marshal.AddAirSuperiorityRequest(kBorder, today, today, 1.0f, 1.0f);
  EXPECT_EQ(marshal.GetAirSuperiorityRequests().GetSize(), 20) << "the oldest gave way";
  marshal.RefreshTargets();
  EXPECT_FLOAT_EQ(marshal.GetAirSuperiorityModifier(kHome).bonus, 19.0f);
  EXPECT_FLOAT_EQ(marshal.GetAirSuperiorityModifier(kBorder).bonus, 1.0f);
}

// A refresh clears what the last one wrote: requests that have ended leave their provinces at
// no factor and no bonus.
TEST_F(AirMarshalTest, ARefreshClearsWhatTheLastOneWrote) {
  CAIAirMarshal& marshal = Marshal();
  const CDate today = CVXGame::GetCurrentDate();
  marshal.AddNavalStrikeRequest(kSea, today, today, 3.0f, 1.0f);
  marshal.AddAirSuperiorityRequest(kBorder, today, today, 2.0f, 4.0f);
  marshal.RefreshTargets();
  EXPECT_FLOAT_EQ(marshal.GetNavalStrikeModifier(kSea).factor, 3.0f);
  EXPECT_FLOAT_EQ(marshal.GetAirSuperiorityModifier(kBorder).bonus, 4.0f);
  CDate tomorrow = today;
  tomorrow.AddDays(1);
  SetDate(tomorrow);
  marshal.RefreshTargets();
  EXPECT_TRUE(marshal.GetNavalStrikeRequests().IsEmpty());
  EXPECT_FLOAT_EQ(marshal.GetNavalStrikeModifier(kSea).factor, 1.0f);
  EXPECT_FLOAT_EQ(marshal.GetNavalStrikeModifier(kSea).bonus, 0.0f);
  EXPECT_FLOAT_EQ(marshal.GetAirSuperiorityModifier(kBorder).factor, 1.0f);
  EXPECT_FLOAT_EQ(marshal.GetAirSuperiorityModifier(kBorder).bonus, 0.0f);
}

// The marked provinces change from refresh to refresh: each answers what the refresh it is asked
// after wrote, a province no longer marked the neutral entry, a newly marked one its request.
TEST_F(AirMarshalTest, TheModifiersFollowTheMarksOfTheLastRefresh) {
  CAIAirMarshal& marshal = Marshal();
  const CDate today = CVXGame::GetCurrentDate();
  CDate tomorrow = today;
  tomorrow.AddDays(1);
  marshal.AddNavalStrikeRequest(kSea, today, today, 3.0f, 1.0f);            // today only
  marshal.AddAirSuperiorityRequest(kBorder, today, tomorrow, 2.0f, 4.0f);   // both days
  marshal.AddAirSuperiorityRequest(kHome, tomorrow, tomorrow, 5.0f, 2.0f);  // tomorrow only
  marshal.AddNavalStrikeRequest(kBorder, tomorrow, tomorrow, 7.0f, 6.0f);   // tomorrow only
  struct Case {
    int province;
    bool naval;
    float factor;
    float bonus;
  };
  const Case first[] = {
      {kSea, true, 3.0f, 1.0f},    {kBorder, false, 2.0f, 4.0f}, {kHome, false, 1.0f, 0.0f},
      {kBorder, true, 1.0f, 0.0f}, {kEnemy, false, 1.0f, 0.0f},
  };
  const Case second[] = {
      {kSea, true, 1.0f, 0.0f},    {kBorder, false, 2.0f, 4.0f}, {kHome, false, 5.0f, 2.0f},
      {kBorder, true, 7.0f, 6.0f}, {kEnemy, false, 1.0f, 0.0f},
  };
  auto check = [&](const Case& c, const char* day) {
    const CAIAirMarshal::SModifier& m = c.naval ? marshal.GetNavalStrikeModifier(c.province)
                                                : marshal.GetAirSuperiorityModifier(c.province);
    EXPECT_EQ(m.factor, c.factor) << day << " " << c.province << (c.naval ? " naval" : " air");
    EXPECT_EQ(m.bonus, c.bonus) << day << " " << c.province << (c.naval ? " naval" : " air");
  };
  marshal.RefreshTargets();
  for (const Case& c : first) check(c, "today");
  SetDate(tomorrow);
  marshal.RefreshTargets();
  for (const Case& c : second) check(c, "tomorrow");
  // Out of the map's range, the first slot answers, neutral here.
  EXPECT_EQ(marshal.GetAirSuperiorityModifier(-1).factor, 1.0f);
  EXPECT_FALSE(marshal.HasBombRequest(kBorder)) << "no front asked for bombs";
}

// The search asks the base's factors once and shares a quiet target's picture: every candidate
// is worth there exactly what it is worth on its own, the unit at its base or away from it.
TEST_F(AirMarshalTest, TheSearchValuesEachCandidateAsItsOwnValue) {
  Marshal();
  ASSERT_EQ(gGlobal.m_pAirPlotMap, nullptr);
  // The enemy's land forces stand in the plots as their fixed samples.
  CAirAiPlotMap* plots = &EnemyPlots(false);
  CList<CAIAirProvinceTargetPlan*> plans;
  MakeProvincePlans(*king_, plans);
  int valued = 0;
  for (int at : {kHome, kBorder}) {
    CVXAirUnit& air = Wing(at, kHome);
    const CActualAirTaskForce force(&air);
    const float baseFactor = CAIAirPlan::BaseFactorAt(base_);
    const float distanceFactor = CAIAirPlan::DistanceFactorAt(base_, &air);
    for (int target : {kHome, kBorder, kEnemy, kSea}) {
      const CAirAiProvincePlot* plot = plots->GetPlot(target);
      ASSERT_EQ(plot->GetQueuedCount(), 0);
      const CAirAiCombat quiet = plot->GetRandomCombat(*ai_);
      const CAirAiSample sample = air.GetSample();
      // One view serves all the candidates, as in the search.
      CAirTargetView view(*ai_, sample, P(target), &quiet);
      for (auto it = plans.Head(); !it.IsNone(); it = it.Next()) {
        it.Get()->SetOperationalParams(force, base_, &P(target));
        vxagentsrand(7);
        const float own = it.Get()->GetValue();
        vxagentsrand(7);
        EXPECT_EQ(it.Get()->GetValueAt(view, baseFactor, distanceFactor), own)
            << it.Get()->GetName() << " at " << at << " against " << target;
        // Drawing each picture anew from the quiet plot is worth the same.
        CAirTargetView drawing(*ai_, sample, P(target), nullptr);
        vxagentsrand(7);
        EXPECT_EQ(it.Get()->GetValueAt(drawing, baseFactor, distanceFactor), own)
            << it.Get()->GetName() << " at " << at << " against " << target << ", drawing";
        if (own != 0.0f) ++valued;
      }
    }
  }
  EXPECT_GT(valued, 0) << "some candidate is worth something";
  Release(plans, plots);
}

// The search leaves a candidate unasked over a quiet target only where it is surely worth
// nothing: its own value there is then not above 0.
TEST_F(AirMarshalTest, ACandidateLeftUnaskedIsWorthNothing) {
  Marshal();
  ASSERT_EQ(gGlobal.m_pAirPlotMap, nullptr);
  // Something of the enemy's was seen over the border, and an enemy army stands there.
  CAirAiPlotMap* plots = &EnemyAirSeenAtTheBorder();
  // An enemy army stands in its own province too, where nothing was seen.
  Add(Stand<CVXLandUnit>(foe_, kEnemy), DIV_INFANTRY);
  // Ports: at home one of the own ships, at the border none, in the enemy's province one of
  // the enemy's; the sea has none.
  CVXPort ports[3];
  P(kHome).InitPort(&ports[0]);
  P(kBorder).InitPort(&ports[1]);
  P(kEnemy).InitPort(&ports[2]);
  // The provinces let go of the ports however the test ends.
  struct Unport {
    ~Unport() {
      for (int p : {kHome, kBorder, kEnemy}) CProvince::GetProvince(p)->InitPort(nullptr);
    }
  } unport;
  ports[0].Enter(&Unit<CVXNavalUnit>(own_, kHome));
  ports[2].Enter(&Unit<CVXNavalUnit>(foe_, kEnemy));
  CVXAirUnit& air = Wing(kHome, kHome);
  const CActualAirTaskForce force(&air);
  struct Case {
    int type;
    int target;
    bool asked;
    bool met;  // the target meets the kind's need (a need met is not enough to be asked)
  };
  // Plan types: 71 air superiority, 72 interdiction, 73 ground attack, 74 logistical strike,
  // 75 runway cratering, 76 strategic strike, 77 installation strike, 78 naval strike, 79 port
  // strike, 80 convoy bombing, 82 air supply.
  const Case cases[] = {
      {73, kHome, false, false},    // no enemy stands at home, nothing of the enemy's seen
      {72, kHome, false, false},    // the same for an interdiction
      {73, kBorder, true, true},    // the enemy army, and the enemy's air seen
      {72, kBorder, true, true},    // the same for an interdiction
      {73, kEnemy, false, false},   // an army, but an empty enemy side of the picture
      {72, kEnemy, false, false},   // the same for an interdiction
      {76, kHome, false, false},    // not hostile, nothing of the enemy's seen
      {75, kHome, false, false},    // the same for a runway cratering
      {77, kHome, false, false},    // the same for an installation strike
      {74, kHome, false, false},    // the same for a logistical strike
      {74, kBorder, true, true},    // not hostile, but the enemy's air was seen there
      {76, kEnemy, true, true},     // the enemy's own province
      {78, kHome, false, false},    // land
      {78, kBorder, false, false},  // land
      {78, kSea, true, true},       // the sea
      {82, kHome, false, true},     // the interceptor lifts nothing: no need of the target's
      {80, kSea, false, true},      // a convoy bombing is worth nothing anywhere, as above
      {80, kHome, false, true},     // the same at home
      {71, kHome, true, true},      // air superiority always draws
      {79, kHome, false, true},     // a port, but only an own ship, nothing of the enemy's seen
      {79, kBorder, true, true},    // an empty port, but the enemy's air was seen there
      {79, kEnemy, true, true},     // an enemy ship in the port
      {79, kSea, false, false},     // no port
  };
  CList<CAIAirProvinceTargetPlan*> plans;
  MakeProvincePlans(*king_, plans);
  const CAirAiSample sample = air.GetSample();
  for (const Case& c : cases) {
    CAIAirProvinceTargetPlan* plan = nullptr;
    for (auto it = plans.Head(); !it.IsNone(); it = it.Next())
      if (static_cast<int>(it.Get()->GetPlanType()) == c.type) plan = it.Get();
    ASSERT_NE(plan, nullptr) << c.type;
    const CAirAiProvincePlot* plot = plots->GetPlot(c.target);
    ASSERT_EQ(plot->GetQueuedCount(), 0);
    const CAirAiCombat quiet = plot->GetRandomCombat(*ai_);
    CAirTargetView view(*ai_, sample, P(c.target), &quiet);
    plan->SetOperationalParams(force, base_, &P(c.target));
    EXPECT_EQ(plan->MayBeWorthSomething(view), c.asked)
        << plan->GetName() << " against " << c.target;
    // A search's view, told the enemy side by the plot's brief and drawing the picture only
    // when asked for it, answers the same.
    CAirTargetView briefed(*ai_, sample, P(c.target), plot, *plots->GetBrief(c.target));
    EXPECT_EQ(plan->MayBeWorthSomething(briefed), c.asked)
        << plan->GetName() << " against " << c.target << ", told by the brief";
    // Given the enemies of the unit's country read once, as a search gives them, the same.
    const std::bitset<COUNTRY_COUNT> enemies = EnemiesOf(*CVXCountry::Get(sample.country));
    CAirTargetView given(*ai_, sample, P(c.target), plot, *plots->GetBrief(c.target));
    given.SetOwnEnemies(&enemies);
    EXPECT_EQ(plan->MayBeWorthSomething(given), c.asked)
        << plan->GetName() << " against " << c.target << ", given the enemies";
    // The kind's need, as a search asks it of a target before the kind's own test.
    const unsigned need = plan->QuietNeeds();
    EXPECT_EQ(CAIAirProvinceTargetPlan::MetQuietNeeds(need, view, P(c.target)) != 0, c.met)
        << plan->GetName() << " against " << c.target;
    CAirTargetView asked(*ai_, sample, P(c.target), plot, *plots->GetBrief(c.target));
    asked.SetOwnEnemies(&enemies);
    asked.SetFacts(AirTargetFacts(c.target));
    EXPECT_EQ(CAIAirProvinceTargetPlan::MetQuietNeeds(need, asked, P(c.target)), c.met ? need : 0u)
        << plan->GetName() << " against " << c.target << ", as a search asks";
    // Told by the facts and the brief, without a view, the same.
    EXPECT_EQ(CAIAirProvinceTargetPlan::MetQuietNeeds(need, *ai_, *plots->GetBrief(c.target),
                                                      *AirTargetFacts(c.target), P(c.target),
                                                      CVXCountry::Get(sample.country), &enemies),
              c.met ? need : 0u)
        << plan->GetName() << " against " << c.target << ", told";
    EXPECT_EQ(CAIAirProvinceTargetPlan::MetQuietNeeds(need, *ai_, *plots->GetBrief(c.target),
                                                      *AirTargetFacts(c.target), P(c.target),
                                                      CVXCountry::Get(sample.country), nullptr),
              c.met ? need : 0u)
        << plan->GetName() << " against " << c.target << ", told without the enemies";
    // Asked with every need at once, the kind's need is among those met as it is alone.
    constexpr unsigned kEvery = 31;
    EXPECT_EQ((CAIAirProvinceTargetPlan::MetQuietNeeds(kEvery, view, P(c.target)) & need) != 0,
              c.met)
        << plan->GetName() << " against " << c.target << ", with every need";
    // The set is what is asked: told of no enemy, the enemy's province and its ship in port are
    // nothing to strike.
    if (c.target == kEnemy && (c.type == 76 || c.type == 79)) {
      const std::bitset<COUNTRY_COUNT> none;
      CAirTargetView peaceful(*ai_, sample, P(c.target), plot, *plots->GetBrief(c.target));
      peaceful.SetOwnEnemies(&none);
      EXPECT_FALSE(plan->MayBeWorthSomething(peaceful)) << plan->GetName() << ", told of none";
    }
    // A kind the search values over every quiet target is asked wherever its target is quiet.
    if (plan->IsValuedOverAnyQuietTarget()) {
      EXPECT_TRUE(c.asked) << plan->GetName() << " against " << c.target;
    }
    if (!c.asked) {
      EXPECT_FALSE(plan->GetValue() > 0.0f) << plan->GetName() << " against " << c.target;
      // The view answers again as it did the first time.
      EXPECT_FALSE(plan->MayBeWorthSomething(view));
    }
  }
  // Only air superiority has no test of its own: every other kind may be worth nothing somewhere.
  for (auto it = plans.Head(); !it.IsNone(); it = it.Next())
    EXPECT_EQ(it.Get()->IsValuedOverAnyQuietTarget(),
              static_cast<int>(it.Get()->GetPlanType()) == 71)
        << it.Get()->GetName();
  Release(plans, plots);
}

// Telling a quiet target by its facts and brief works out its enemy side, and its hostility
// where that side is empty and a need reads it; a view given those answers tests every kind as a
// view that works them out itself.
TEST_F(AirMarshalTest, AToldTargetsAnswersServeItsView) {
  Marshal();
  ASSERT_EQ(gGlobal.m_pAirPlotMap, nullptr);
  // The enemy's air was seen over the border, and an army of its stands there; nothing anywhere
  // else.
  CAirAiPlotMap* plots = &EnemyAirSeenAtTheBorder();
  CVXAirUnit& air = Wing(kHome, kHome);
  const CActualAirTaskForce force(&air);
  const CAirAiSample sample = air.GetSample();
  const std::bitset<COUNTRY_COUNT> enemies = EnemiesOf(*CVXCountry::Get(sample.country));
  using Plan = CAIAirProvinceTargetPlan;
  struct Case {
    unsigned needs;
    int target;
    unsigned met;
    int enemyEmpty;  // -1: not worked out
    int hostile;
  };
  const Case cases[] = {
      {Plan::QUIET_ENEMY, kBorder, Plan::QUIET_ENEMY, 0, -1},  // the enemy's air seen
      {Plan::QUIET_ENEMY, kHome, 0, 1, -1},                    // hostility is no need of it
      {Plan::QUIET_ENEMY_OR_HOSTILE, kHome, 0, 1, 0},          // empty, and the own province
      {Plan::QUIET_ENEMY_OR_HOSTILE, kEnemy, Plan::QUIET_ENEMY_OR_HOSTILE, 1, 1},
      {Plan::QUIET_ENEMY_OR_HOSTILE, kBorder, Plan::QUIET_ENEMY_OR_HOSTILE, 0, -1},
      {Plan::QUIET_WATER, kSea, Plan::QUIET_WATER, -1, -1},  // no enemy need: nothing asked
      {Plan::QUIET_WATER | Plan::QUIET_ENEMY, kSea, Plan::QUIET_WATER, 1, -1},
      {Plan::QUIET_ALWAYS | Plan::QUIET_ENEMY_OR_HOSTILE, kEnemy,
       Plan::QUIET_ALWAYS | Plan::QUIET_ENEMY_OR_HOSTILE, 1, 1},
      {Plan::QUIET_ALWAYS, kHome, Plan::QUIET_ALWAYS, -1, -1},
  };
  CList<CAIAirProvinceTargetPlan*> plans;
  MakeProvincePlans(*king_, plans);
  for (const Case& c : cases) {
    Plan::SQuietAnswers told;
    told.enemyEmpty = 7;  // each is written, worked out or not
    told.hostile = 7;
    EXPECT_EQ(
        Plan::MetQuietNeeds(c.needs, *ai_, *plots->GetBrief(c.target), *AirTargetFacts(c.target),
                            P(c.target), CVXCountry::Get(sample.country), &enemies, &told),
        c.met)
        << c.needs << " at " << c.target;
    EXPECT_EQ(told.enemyEmpty, c.enemyEmpty) << c.needs << " at " << c.target;
    EXPECT_EQ(told.hostile, c.hostile) << c.needs << " at " << c.target;
    const auto view = [&] {
      auto made = std::make_unique<CAirTargetView>(
          *ai_, sample, P(c.target), plots->GetPlot(c.target), *plots->GetBrief(c.target));
      made->SetOwnEnemies(&enemies);
      made->SetFacts(AirTargetFacts(c.target));
      return made;
    };
    for (auto it = plans.Head(); !it.IsNone(); it = it.Next()) {
      it.Get()->SetOperationalParams(force, base_, &P(c.target));
      const auto plain = view();
      const auto given = view();
      given->SetQuietAnswers(told.enemyEmpty, told.hostile);
      EXPECT_EQ(it.Get()->MayBeWorthSomething(*given), it.Get()->MayBeWorthSomething(*plain))
          << it.Get()->GetName() << " at " << c.target << ", needs " << c.needs;
      EXPECT_EQ(given->IsQuietEnemyEmpty(), plain->IsQuietEnemyEmpty()) << c.target;
      EXPECT_EQ(given->IsHostile(), plain->IsHostile()) << c.target;
    }
  }
  Release(plans, plots);
}

// The map's table of target facts follows every change of a port: a table kept from before one
// would tell the province as it was.
TEST_F(AirMarshalTest, TheTargetFactsFollowThePortsOfTheMap) {
  CVXPort port;
  const CAirAiSample own;
  struct Unport {
    ~Unport() { CProvince::GetProvince(kBorder)->InitPort(nullptr); }
  } unport;
  const struct {
    const char* change;
    std::function<void()> apply;
    bool port;
  } steps[] = {
      {"no port yet", [] {}, false},
      {"a port", [&] { P(kBorder).InitPort(&port); }, true},
      {"the port gone", [&] { P(kBorder).InitPort(nullptr); }, false},
      {"a port again", [&] { P(kBorder).InitPort(&port); }, true},
  };
  for (const auto& step : steps) {
    step.apply();
    const SAirTargetFacts* border = AirTargetFacts(kBorder);
    ASSERT_NE(border, nullptr) << step.change;
    EXPECT_EQ(border->number, kBorder) << step.change;
    EXPECT_FALSE(border->water) << step.change;
    EXPECT_EQ(border->port, step.port) << step.change;
    EXPECT_TRUE(AirTargetFacts(kSea)->water) << step.change;
    EXPECT_FALSE(AirTargetFacts(kSea)->port) << step.change;
    // The whole table, as a search asks it once, holds each slot's facts where they lie.
    const SAirTargetFacts* table = AirTargetFactsTable();
    ASSERT_NE(table, nullptr) << step.change;
    EXPECT_EQ(&table[kBorder], AirTargetFacts(kBorder)) << step.change;
    EXPECT_EQ(table[kBorder].number, kBorder) << step.change;
    EXPECT_EQ(table[kBorder].port, step.port) << step.change;
    EXPECT_TRUE(table[kSea].water) << step.change;
    // A view told the facts answers from them as the province would.
    CAirTargetView view(*ai_, own, P(kBorder), nullptr);
    view.SetFacts(border);
    EXPECT_EQ(view.PortOf(P(kBorder)), step.port ? &port : nullptr) << step.change;
    EXPECT_FALSE(view.IsWaterAt(P(kBorder))) << step.change;
    EXPECT_TRUE(view.IsWaterAt(P(kSea))) << step.change << ", another province";
  }
  // The sea made land, and land sea: the table follows the terrain too.
  P(kSea).SetTerrain(TERRAIN_PLAINS);
  EXPECT_FALSE(AirTargetFactsTable()[kSea].water) << "the table asked first after the change";
  EXPECT_FALSE(AirTargetFacts(kSea)->water);
  P(kSea).SetTerrain(TERRAIN_RIVER);
  EXPECT_TRUE(AirTargetFacts(kSea)->water);
  P(kSea).SetTerrain(TERRAIN_OCEAN);
  EXPECT_EQ(AirTargetFacts(-1), nullptr);
  EXPECT_EQ(AirTargetFacts(MAP_PROVINCE_SLOTS), nullptr);
}

// The map's table of the controllers' ids follows every change of hands: each slot tells what
// its province's controller tells, and the hostility told by it is the province's own.
TEST_F(AirMarshalTest, TheControllersTableFollowsEveryChangeOfHands) {
  struct Restore {
    CVXCountry* own;
    CVXCountry* foe;
    ~Restore() {
      P(kBorder).InitController(own);
      P(kEnemy).InitController(foe);
      P(kSea).InitController(nullptr);
    }
  } restore{own_, foe_};
  const std::bitset<COUNTRY_COUNT> enemies = EnemiesOf(*own_);
  const struct {
    const char* change;
    std::function<void()> apply;
  } steps[] = {
      {"as made", [] {}},
      {"the border taken", [&] { P(kBorder).InitController(foe_); }},
      {"the enemy's province taken", [&] { P(kEnemy).InitController(own_); }},
      {"the sea held", [&] { P(kSea).InitController(foe_); }},
      {"the sea let go", [&] { P(kSea).InitController(nullptr); }},
      {"the border back", [&] { P(kBorder).InitController(own_); }},
      {"home owned by the enemy", [&] { P(kHome).SetOwner(foe_); }},
      {"home owned again", [&] { P(kHome).SetOwner(own_); }},
  };
  for (const auto& step : steps) {
    step.apply();
    const uint8_t* table = AirTargetControllersTable();
    ASSERT_NE(table, nullptr) << step.change;
    for (int s = 0; s < MAP_PROVINCE_SLOTS; ++s) {
      const CVXCountry* controller = CProvince::GetProvince(s)->GetController();
      ASSERT_EQ(table[s], controller == nullptr ? AIR_TARGET_NO_CONTROLLER
                                                : static_cast<uint8_t>(controller->GetCountryID()))
          << step.change << " at " << s;
    }
    for (int p = kHome; p <= kSea; ++p)
      for (const std::bitset<COUNTRY_COUNT>* given :
           {&enemies, static_cast<decltype(&enemies)>(nullptr)}) {
        EXPECT_EQ(CAirTargetView::IsHostileTo(P(p), table[p], own_, given),
                  CAirTargetView::IsHostileTo(P(p), own_, given))
            << step.change << " at " << p;
        EXPECT_FALSE(CAirTargetView::IsHostileTo(P(p), table[p], nullptr, given));
      }
  }
  EXPECT_TRUE(CAirTargetView::IsHostileTo(P(kEnemy), foe_->GetCountryID(), own_, &enemies));
  EXPECT_FALSE(CAirTargetView::IsHostileTo(P(kHome), AIR_TARGET_NO_CONTROLLER, own_, &enemies));
  // An entry that asks the province answers as the province.
  EXPECT_EQ(CAirTargetView::IsHostileTo(P(kEnemy), AIR_TARGET_ASK_CONTROLLER, own_, &enemies),
            CAirTargetView::IsHostileTo(P(kEnemy), own_, &enemies));
}

// A quiet target's enemy side as the brief of its plot tells it, against the picture's: the fixed
// sample joins the enemy side only when its country is the viewer's enemy and not its ally, and
// a sample with a vulnerability but no count of it adds nothing to a side.
TEST_F(AirMarshalTest, TheBriefTellsTheQuietEnemySideAsThePictureShowsIt) {
  Relation(1, 5).m_bAllied = true;
  const struct {
    int country;
    float antiAir;
    float vulnerability;
    float airCount;
    bool empty;
    const char* what;
  } cases[] = {
      {2, 4.0f, 0.0f, 0.0f, false, "the enemy's anti-air"},
      {2, 0.0f, 3.0f, 1.0f, false, "an enemy wing"},
      {2, 0.0f, 3.0f, 0.0f, true, "a vulnerability of no wing"},
      {2, 0.0f, 0.0f, 0.0f, true, "the enemy's, holding nothing"},
      {3, 4.0f, 0.0f, 0.0f, true, "a neutral's"},
      {5, 4.0f, 0.0f, 0.0f, true, "an ally's"},
      {164, 0.0f, 0.0f, 0.0f, true, "nothing at all"},
      {164, 4.0f, 0.0f, 0.0f, true, "of no country, which is no enemy"},
  };
  const CAirAiSample own;
  for (const auto& c : cases) {
    // On the heap: the plots of every province take nearly 300 KB.
    const auto plots = std::make_unique<CAirAiPlotMap>();
    CAirAiSample fixed;
    fixed.country = c.country;
    fixed.location = kBorder;
    fixed.totals[CAirAiSample::ANTI_AIR] = c.antiAir;
    fixed.totals[CAirAiSample::AIR_VULNERABILITY] = c.vulnerability;
    fixed.totals[CAirAiSample::AIR_COUNT] = c.airCount;
    plots->AddFixedSample(fixed);
    const CAirAiProvincePlot* plot = plots->GetPlot(kBorder);
    CAirTargetView briefed(*ai_, own, P(kBorder), plot, *plots->GetBrief(kBorder));
    EXPECT_EQ(briefed.IsQuietEnemyEmpty(), c.empty) << c.what;
    const std::bitset<COUNTRY_COUNT> enemies = EnemiesOf(*ai_);
    EXPECT_EQ(CAirTargetView::IsBriefEnemyEmpty(*ai_, *plots->GetBrief(kBorder), &enemies), c.empty)
        << c.what << ", the viewer's enemies given as a set";
    const CAirAiCombat quiet = plot->GetRandomCombat(*ai_);
    CAirTargetView drawn(*ai_, own, P(kBorder), &quiet);
    EXPECT_EQ(drawn.IsQuietEnemyEmpty(), c.empty) << c.what << ", from the picture";
    // The picture drawn when asked is the one drawn before.
    ASSERT_NE(briefed.GetQuiet(), nullptr);
    EXPECT_EQ(briefed.GetQuiet()->enemy.totals[CAirAiSample::ANTI_AIR],
              quiet.enemy.totals[CAirAiSample::ANTI_AIR])
        << c.what;
  }
  // With the viewer's enemies as a set, a brief of any country answers as asking the viewer
  // does: the rebels, the viewer itself, an ally, and numbers outside the set.
  const std::bitset<COUNTRY_COUNT> enemies = EnemiesOf(*ai_);
  for (const int id : {-1, 0, 1, 2, 3, 5, 164, REBEL_COUNTRY, COUNTRY_COUNT, 999}) {
    CAirAiPlotMap::SBrief brief;
    brief.fixedCountry = id;
    brief.nothing = false;
    brief.sideEmpty = false;
    EXPECT_EQ(CAirTargetView::IsBriefEnemyEmpty(*ai_, brief, &enemies),
              CAirTargetView::IsBriefEnemyEmpty(*ai_, brief))
        << "country " << id;
  }
  // A plot with a queued sample is not quiet: no picture serves its draws.
  const auto plots = std::make_unique<CAirAiPlotMap>();
  CAirAiSample* seen = new CAirAiSample;
  seen->country = 2;
  seen->location = kBorder;
  seen->date = CVXGame::GetCurrentDate();
  plots->AddSample(seen);
  CAirTargetView drawing(*ai_, own, P(kBorder), nullptr, *plots->GetBrief(kBorder));
  EXPECT_FALSE(drawing.IsQuiet());
  EXPECT_EQ(drawing.GetQuiet(), nullptr);
  EXPECT_FALSE(drawing.IsQuietEnemyEmpty());
  Relation(1, 5).m_bAllied = false;
}

// The search, which leaves some candidates unasked and shares what it can, finds the plan that
// asking every candidate's own value over every target in range finds, draws included.
TEST_F(AirMarshalTest, TheSearchFindsWhatAskingEveryCandidateFinds) {
  CAIAirMarshal& marshal = Marshal();
  ASSERT_EQ(gGlobal.m_pAirPlotMap, nullptr);
  CAirAiPlotMap* plots = &EnemyPlots(true);
  Add(Stand<CVXLandUnit>(foe_, kBorder), DIV_INFANTRY);
  // A fighter's kind flies air superiority, a ground attacker's strikes on the ground.
  for (const float softAttack : {0.0f, 3.0f}) {
    CVXAirUnit& air = Wing(kHome, kHome);
    static_cast<CAirDivision*>(air.Head().Get())->softattack = softAttack;
    CActualAirTaskForce force(&air);
    vxagentsrand(11);
    CAIAirPlan* found = marshal.CreateBestProvincePlan(&force);
    vxagentsrand(11);
    const SPlainBest plain = AskEveryCandidate(marshal, air);
    ASSERT_GE(plain.type, 0) << "something is worth flying, soft attack " << softAttack;
    ASSERT_NE(found, nullptr);
    auto* plan = dynamic_cast<CAIAirProvinceTargetPlan*>(found);
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(static_cast<int>(plan->GetPlanType()), plain.type) << softAttack;
    EXPECT_EQ(plan->GetTargetProvince()->GetNumber(), plain.target) << softAttack;
    // Both drew the same numbers: the stream stands at the same place after either.
    const int next = vxagentrand();
    vxagentsrand(11);
    delete marshal.CreateBestProvincePlan(&force);
    EXPECT_EQ(vxagentrand(), next) << softAttack;
    delete found;
  }
  delete plots;
  gGlobal.m_pAirPlotMap = nullptr;
}

// With ports along the targets (ships of the enemy's in one) and the enemy's air seen at some,
// the search, which looks each target's facts up once and asks only the candidates whose needs
// a target meets, finds what asking every candidate over every target finds, draws included.
TEST_F(AirMarshalTest, TheSearchAmongPortsFindsWhatAskingEveryCandidateFinds) {
  CAIAirMarshal& marshal = Marshal();
  ASSERT_EQ(gGlobal.m_pAirPlotMap, nullptr);
  CAirAiPlotMap* plots = &EnemyPlots(false);
  CVXPort ports[2];
  P(kHome).InitPort(&ports[0]);
  P(kEnemy).InitPort(&ports[1]);
  struct Unport {
    ~Unport() {
      for (int p : {kHome, kEnemy}) CProvince::GetProvince(p)->InitPort(nullptr);
    }
  } unport;
  ports[1].Enter(&Unit<CVXNavalUnit>(foe_, kEnemy));
  // Without an army of the enemy's, then with one at the border.
  for (const bool army : {false, true}) {
    if (army) Add(Stand<CVXLandUnit>(foe_, kBorder), DIV_INFANTRY);
    for (const float softAttack : {0.0f, 3.0f}) {
      CVXAirUnit& air = Wing(kHome, kHome);
      static_cast<CAirDivision*>(air.Head().Get())->softattack = softAttack;
      CActualAirTaskForce force(&air);
      vxagentsrand(5);
      CAIAirPlan* found = marshal.CreateBestProvincePlan(&force);
      const int after = vxagentrand();
      vxagentsrand(5);
      const SPlainBest plain = AskEveryCandidate(marshal, air);
      EXPECT_EQ(vxagentrand(), after) << "the same draws, soft attack " << softAttack;
      auto* plan = dynamic_cast<CAIAirProvinceTargetPlan*>(found);
      EXPECT_EQ(plan != nullptr, plain.type >= 0) << softAttack << " " << army;
      if (plan != nullptr) {
        EXPECT_EQ(static_cast<int>(plan->GetPlanType()), plain.type) << softAttack << " " << army;
        EXPECT_EQ(plan->GetTargetProvince()->GetNumber(), plain.target) << softAttack;
        EXPECT_EQ(plan->GetAirbase()->GetLocation(), plain.base) << softAttack;
      }
      delete found;
    }
  }
  delete plots;
  gGlobal.m_pAirPlotMap = nullptr;
}

// The search tells every quiet target of a base first and then comes only to those that meet a
// need and to those that draw, in their order: with samples queued at the sea and at home
// (each picture of theirs draws) among quiet targets that meet no need of a ground attacker,
// from two bases, it finds what asking every candidate over every target finds, and draws the
// same numbers of both streams.
TEST_F(AirMarshalTest, TargetsToldFirstAreStillValuedInTheirOrderWithTheirDraws) {
  CAIAirMarshal& marshal = Marshal();
  ASSERT_EQ(gGlobal.m_pAirPlotMap, nullptr);
  CAirAiPlotMap* plots = &EnemyPlots(false);
  for (int at : {kSea, kHome}) {
    auto* seen = new CAirAiSample;
    seen->country = foe_->GetCountryID();
    seen->location = at;
    seen->date = CVXGame::GetCurrentDate();
    seen->totals[CAirAiSample::AIR_VULNERABILITY] = 1.0f;
    seen->totals[CAirAiSample::AIR_COUNT] = 1.0f;
    plots->AddSample(seen);
  }
  ASSERT_TRUE(plots->GetBrief(kSea)->queued);
  ASSERT_FALSE(plots->GetBrief(kEnemy)->queued);
  CBuilding* border = CBuilding::Make(PROJECT_AIR_BASE, kBorder);
  P(kBorder).SetBuilding(PROJECT_AIR_BASE, border);
  static_cast<CAirBase*>(border)->SetSize(2.0f);
  for (const float softAttack : {0.0f, 3.0f}) {
    CVXAirUnit& air = Wing(kHome, kHome);
    static_cast<CAirDivision*>(air.Head().Get())->softattack = softAttack;
    CActualAirTaskForce force(&air);
    vxagentsrand(7);
    Windows::SetRandomSeed(99);
    CAIAirPlan* found = marshal.CreateBestProvincePlan(&force);
    const int after = vxagentrand();
    const int16_t afterSystem = Windows::Random();
    vxagentsrand(7);
    Windows::SetRandomSeed(99);
    const SPlainBest plain = AskEveryCandidate(marshal, air);
    EXPECT_EQ(vxagentrand(), after) << "the same draws, soft attack " << softAttack;
    EXPECT_EQ(Windows::Random(), afterSystem) << "the same draws, soft attack " << softAttack;
    auto* plan = dynamic_cast<CAIAirProvinceTargetPlan*>(found);
    EXPECT_EQ(plan != nullptr, plain.type >= 0) << softAttack;
    if (plan != nullptr) {
      EXPECT_EQ(static_cast<int>(plan->GetPlanType()), plain.type) << softAttack;
      EXPECT_EQ(plan->GetTargetProvince()->GetNumber(), plain.target) << softAttack;
      EXPECT_EQ(plan->GetAirbase()->GetLocation(), plain.base) << softAttack;
    }
    delete found;
  }
  P(kBorder).SetBuilding(PROJECT_AIR_BASE, nullptr);
  delete border;
  delete plots;
  gGlobal.m_pAirPlotMap = nullptr;
}

// A port's ships join the enemy side of the unit's country where their country is its enemy:
// told with the enemies as a set or by asking the country, alike; a unit of no country sees
// none, and a port of the own country's ships alone holds no enemy ship.
TEST_F(AirMarshalTest, APortsEnemyShipsAreToldWithOrWithoutTheEnemiesAsASet) {
  CVXPort ports[2];
  ports[0].Enter(&Unit<CVXNavalUnit>(own_, kHome));
  ports[1].Enter(&Unit<CVXNavalUnit>(foe_, kEnemy));
  ports[1].Enter(&Unit<CVXNavalUnit>(own_, kEnemy));
  const std::bitset<COUNTRY_COUNT> enemies = EnemiesOf(*own_);
  ASSERT_TRUE(enemies.test(static_cast<size_t>(foe_->GetCountryID())));
  const std::bitset<COUNTRY_COUNT> none;
  for (const std::bitset<COUNTRY_COUNT>* given :
       {&enemies, static_cast<decltype(&enemies)>(nullptr)}) {
    EXPECT_FALSE(CAirTargetView::HasEnemyShipsOf(ports[0], own_, given));
    EXPECT_TRUE(CAirTargetView::HasEnemyShipsOf(ports[1], own_, given));
    EXPECT_FALSE(CAirTargetView::HasEnemyShipsOf(ports[1], nullptr, given));
  }
  // The set given is what is asked: with no enemies in it, none.
  EXPECT_FALSE(CAirTargetView::HasEnemyShipsOf(ports[1], own_, &none));
  // A view of the unit's sample answers as the telling does.
  CAirAiSample sample;
  sample.country = own_->GetCountryID();
  CAirTargetView view(*ai_, sample, P(kEnemy), static_cast<const CAirAiCombat*>(nullptr));
  EXPECT_TRUE(view.HasEnemyShipsIn(ports[1]));
  EXPECT_FALSE(view.HasEnemyShipsIn(ports[0]));
  view.SetOwnEnemies(&enemies);
  EXPECT_TRUE(view.HasEnemyShipsIn(ports[1]));
  for (CVXPort& port : ports)
    while (!port.GetUnits().IsEmpty()) port.Leave(port.GetUnits().Head().Get());
}

// The marshal keeps its candidates from one search to the next: each search finds what asking
// fresh candidates of every kind finds, whatever the searches before it valued, gave out or took
// back, and a base that went between two searches is neither asked nor held by a kept candidate
// (the sanitizer sees a freed base read, and the marshal's end deletes the candidates it keeps).
TEST_F(AirMarshalTest, KeptCandidatesFindWhatFreshOnesFindSearchAfterSearch) {
  CAIAirMarshal& marshal = Marshal();
  ASSERT_EQ(gGlobal.m_pAirPlotMap, nullptr);
  CAirAiPlotMap* plots = &EnemyPlots(true);
  Add(Stand<CVXLandUnit>(foe_, kBorder), DIV_INFANTRY);
  // A second base, at the border, nearer the enemy; it goes before the third search.
  CBuilding* border = CBuilding::Make(PROJECT_AIR_BASE, kBorder);
  P(kBorder).SetBuilding(PROJECT_AIR_BASE, border);
  static_cast<CAirBase*>(border)->SetSize(2.0f);
  const struct {
    float softAttack;  // 0: a fighter's kind, 3: a ground attacker's
    bool borderBase;   // the border's base still stands
    bool takenBack;    // the plan found goes back to the marshal, else it is deleted
  } cases[] = {
      {0.0f, true, true},
      {3.0f, true, false},
      {3.0f, true, true},
      // The fighter's search after the base went leaves the ground attacker's kinds unasked.
      {0.0f, false, true},
      {0.0f, false, false},
  };
  for (const auto& c : cases) {
    // An hour later, so that the country's bases are gathered again.
    CDate next = CVXGame::GetCurrentDate();
    next.AddHours(1);
    SetDate(next);
    if (!c.borderBase && border != nullptr) {
      P(kBorder).SetBuilding(PROJECT_AIR_BASE, nullptr);
      delete border;
      border = nullptr;
    }
    CVXAirUnit& air = Wing(kHome, kHome);
    static_cast<CAirDivision*>(air.Head().Get())->softattack = c.softAttack;
    CActualAirTaskForce force(&air);
    vxagentsrand(11);
    CAIAirPlan* found = marshal.CreateBestProvincePlan(&force);
    const int after = vxagentrand();
    CList<CAirBase*> bases;
    marshal.CollectBases(bases);
    bool borderAsked = false;
    for (auto b = bases.Head(); !b.IsNone(); b = b.Next())
      borderAsked = borderAsked || b.Get()->GetLocation() == kBorder;
    EXPECT_EQ(borderAsked, c.borderBase);
    // Fresh candidates of the kinds the unit's kind allows, each asked its own value.
    vxagentsrand(11);
    const SPlainBest plain = AskEveryCandidate(marshal, air);
    EXPECT_EQ(vxagentrand(), after) << "both drew the same numbers, soft attack " << c.softAttack;
    ASSERT_GE(plain.type, 0) << "something is worth flying, soft attack " << c.softAttack;
    auto* plan = dynamic_cast<CAIAirProvinceTargetPlan*>(found);
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(static_cast<int>(plan->GetPlanType()), plain.type) << c.softAttack;
    EXPECT_EQ(plan->GetTargetProvince()->GetNumber(), plain.target) << c.softAttack;
    ASSERT_NE(plan->GetAirbase(), nullptr);
    EXPECT_EQ(plan->GetAirbase()->GetLocation(), plain.base) << c.softAttack;
    EXPECT_EQ(plan->GetTaskforce().GetUnit(), &air);
    if (c.takenBack)
      marshal.Recycle(found);
    else
      delete found;
  }
  // The marshal goes with the candidates it keeps, the ground attacker's among them.
  king_->RemoveAgent(*marshal_);
  delete marshal_;
  marshal_ = nullptr;
  delete plots;
  gGlobal.m_pAirPlotMap = nullptr;
}

// A view's tests of a target's enemies follow the war: whose the province is, enemy armies
// there, enemy ships in its port, at war and after the peace.
TEST_F(AirMarshalTest, AViewsEnemyTestsFollowTheWar) {
  Marshal();
  // An enemy army at the border, an own army at home; an own ship in the home port and an
  // enemy's in the enemy's port.
  Add(Stand<CVXLandUnit>(foe_, kBorder), DIV_INFANTRY);
  Add(Stand<CVXLandUnit>(own_, kHome), DIV_INFANTRY);
  CVXPort ports[2];
  P(kHome).InitPort(&ports[0]);
  P(kEnemy).InitPort(&ports[1]);
  struct Unport {
    ~Unport() {
      for (int p : {kHome, kEnemy}) CProvince::GetProvince(p)->InitPort(nullptr);
    }
  } unport;
  ports[0].Enter(&Unit<CVXNavalUnit>(own_, kHome));
  ports[1].Enter(&Unit<CVXNavalUnit>(foe_, kEnemy));
  CVXAirUnit& air = Wing(kHome, kHome);
  const CAirAiSample sample = air.GetSample();
  ASSERT_EQ(sample.country, own_->GetCountryID());
  struct Case {
    int target;
    bool hostile;  // the enemy controls it
    bool power;    // enemy land units stand there
    bool ships;    // an enemy ship lies in its port (only where a port stands)
  };
  const Case atWar[] = {{kHome, false, false, false},
                        {kBorder, false, true, false},
                        {kEnemy, true, false, true},
                        {kSea, false, false, false}};
  const Case atPeace[] = {{kHome, false, false, false},
                          {kBorder, false, false, false},
                          {kEnemy, false, false, false},
                          {kSea, false, false, false}};
  auto check = [&](const Case* cases, const char* when) {
    for (int n = 0; n < 4; ++n) {
      const Case& c = cases[n];
      CAirTargetView asking(*ai_, sample, P(c.target), nullptr);
      EXPECT_EQ(asking.IsHostile(), c.hostile) << when << " " << c.target;
      EXPECT_EQ(asking.HasEnemyPower(), c.power) << when << " " << c.target;
      if (CVXPort* port = P(c.target).GetPort()) {
        EXPECT_EQ(asking.HasEnemyShipsIn(*port), c.ships) << when << " " << c.target;
      }
    }
  };
  check(atWar, "at war");
  own_->m_pDiplomacy->GetRelation(foe_->GetCountryID())->m_bAtWar = false;
  foe_->m_pDiplomacy->GetRelation(own_->GetCountryID())->m_bAtWar = false;
  check(atPeace, "at peace");
}

TEST_F(AirMarshalTest, BasesAreLeftBeforeABattleIsLostOrEnemiesArrive) {
  CAIAirMarshal& marshal = Marshal();
  marshal.MarkAirbasesToEvacuate();
  EXPECT_EQ(base_->m_bEvacuate, 0);
  // An enemy army next door marching on the base.
  CVXLandUnit& army = Stand<CVXLandUnit>(foe_, kBorder);
  Add(army, DIV_INFANTRY);
  army.path.AddTail(kHome);
  marshal.MarkAirbasesToEvacuate();
  EXPECT_EQ(base_->m_bEvacuate, 1);
  army.path.RemoveAll();
  marshal.MarkAirbasesToEvacuate();
  EXPECT_EQ(base_->m_bEvacuate, 0);
}

TEST_F(AirMarshalTest, AProvinceHasOneParadropWishAtATime) {
  CAIAirMarshal& marshal = Marshal();
  const CDate today = CVXGame::GetCurrentDate();
  marshal.SetParadropWish(kEnemy, today);
  marshal.SetParadropWish(kBorder, today);
  marshal.SetParadropWish(kEnemy, today);
  EXPECT_EQ(marshal.GetParadropWishes().GetSize(), 2);
  EXPECT_EQ(marshal.GetBestUnallocatedParadropWish()->GetDropProvinceId(), kBorder)
      << "the oldest free wish";
  marshal.CancelParadropWish(kBorder);
  EXPECT_EQ(marshal.GetParadropWish(kBorder), nullptr);
  EXPECT_EQ(marshal.GetBestUnallocatedParadropWish()->GetDropProvinceId(), kEnemy);
}

TEST_F(AirMarshalTest, PlannedUtilisationIsThePlannedDivisionsPerLevel) {
  Marshal();
  std::vector<CVXAirUnit*> units;
  auto plan = [&](int wings) {
    CVXAirUnit& air = Wing(kHome, kHome);
    units.push_back(&air);
    for (int w = 1; w < wings; ++w) Add<CAirDivision>(air, DIV_INTERCEPTOR);
    auto* idle = new CAIIdlePlan(*king_);
    idle->Create(*king_);
    idle->AssignAir(air);
    return idle;
  };
  CAIAirPlan* a = plan(4);
  CAIAirPlan* b = plan(2);
  CAirBase base(4, 3.0f);
  EXPECT_FLOAT_EQ(base.GetPlannedUtilization(), 0.0f) << "no planned missions";
  base.AddPlan(a);
  base.AddPlan(b);
  EXPECT_FLOAT_EQ(base.GetPlannedUtilization(), 2.0f);
  base.RemovePlan(a);
  EXPECT_FLOAT_EQ(base.GetPlannedUtilization(), 2.0f / 3.0f);
  // A base without level is overloaded by any planned division.
  base.SetSize(0.0f);
  EXPECT_TRUE(std::isinf(base.GetPlannedUtilization()));
  base.RemovePlan(b);
  EXPECT_FLOAT_EQ(base.GetPlannedUtilization(), 0.0f);
  for (CVXAirUnit* air : units) air->SetAgent(nullptr);
  delete a;
  delete b;
}

TEST_F(AirMarshalTest, AnIdlePlanRebasesItsUnitAndThenRests) {
  Marshal();
  P(kBorder).SetBuilding(PROJECT_AIR_BASE, CBuilding::Make(PROJECT_AIR_BASE, kBorder));
  auto* other = dynamic_cast<CAirBase*>(P(kBorder).GetAirBase());
  CVXAirUnit& air = Wing(kHome, kHome);
  auto* idle = new CAIIdlePlan(*king_);
  idle->SetOperationalParams(CActualAirTaskForce(&air), other);
  idle->Create(*marshal_);
  idle->Start();
  marshal_->AddAgent(*idle);
  idle->AssignAir(air);
  idle->NotifyTick(0);
  EXPECT_EQ(air.GetMission().type, MISSION_REBASE);
  EXPECT_EQ(air.GetMission().target, kBorder);
  EXPECT_FLOAT_EQ(air.GetMission().percentage, 0.0f) << "the idle plan's rebase share";
  // The province plans' kinds value a convoy bombing at nothing.
  CAIConvoyBombingPlan bombing(*king_);
  bombing.SetOperationalParams(CActualAirTaskForce(&air), base_, &P(kSea));
  EXPECT_FLOAT_EQ(bombing.GetValue(), 0.0f);
}

// A plan that ends hands its units back to the marshal in their order, each no longer naming
// the plan: one unit, and more than the few it reads out onto the stack. The marshal puts each
// at the head of its list, so its list runs the other way.
TEST_F(AirMarshalTest, APlanEndingHandsItsUnitsBackInTheirOrder) {
  Marshal();
  for (const int held : {1, 6}) {
    auto* idle = new CAIIdlePlan(*king_);
    std::vector<CVXAirUnit*> units;
    for (int n = 0; n < held; ++n) units.push_back(&Wing(kHome, kHome));
    idle->SetOperationalParams(CActualAirTaskForce(units.front()), base_);
    idle->Create(*marshal_);
    idle->Start();
    marshal_->AddAgent(*idle);
    // The plan puts each at the head of its list: the last given leads.
    for (auto it = units.rbegin(); it != units.rend(); ++it) {
      idle->AssignAir(**it);
      (*it)->SetCurrentAirPlan(idle);
    }
    ASSERT_EQ(idle->GetAirList()->GetSize(), held);
    ASSERT_EQ(idle->GetAirList()->Head().Get(), units.front());
    idle->Cleanup();
    EXPECT_TRUE(idle->GetAirList()->IsEmpty()) << held;
    CVXUnitList* back = marshal_->GetAirList();
    ASSERT_EQ(back->GetSize(), held);
    auto it = back->Head();
    for (auto unit = units.rbegin(); unit != units.rend(); ++unit, it = it.Next()) {
      EXPECT_EQ(it.Get(), *unit) << held;
      EXPECT_EQ((*unit)->agent, marshal_) << held;
      EXPECT_EQ((*unit)->GetCurrentAirPlan(), nullptr) << held;
    }
    for (CVXAirUnit* unit : units) marshal_->DetachAir(*unit);
    marshal_->RemoveAgent(*idle);
    delete idle;
  }
}

// Ten air superiority scores of the same sides over a target, summed in one go, are the scores
// in turn as the country weighs each (a request on the border doubles a score and adds 5), and
// draw the same numbers.
TEST_F(AirMarshalTest, SummedAirSuperiorityScoresAreTheWeighedScoresInTurn) {
  CAIAirMarshal& marshal = Marshal();
  const CDate today = CVXGame::GetCurrentDate();
  marshal.AddAirSuperiorityRequest(kBorder, today, today, 2.0f, 5.0f);
  marshal.RefreshTargets();
  CAirAiSample own, enemy;
  own.country = 1;
  enemy.country = foe_->GetCountryID();
  own.totals[CAirAiSample::AIR_KILL] = 3.0f;
  own.totals[CAirAiSample::AIR_VULNERABILITY] = 2.0f;
  enemy.totals[CAirAiSample::AIR_KILL] = 1.0f;
  enemy.totals[CAirAiSample::AIR_VULNERABILITY] = 4.0f;
  CVXCountry& country = *ai_;
  float sums[2] = {};
  for (const int target : {kHome, kBorder}) {
    for (const int times : {1, 10}) {
      vxagentsrand(21);
      float inTurn = 0.0f;
      for (int i = 0; i < times; ++i)
        inTurn += country.EvaluateAirSuperiorityCombat(own, enemy, P(target));
      const int next = vxagentrand();
      vxagentsrand(21);
      const float sum = country.SumAirSuperiorityCombats(own, enemy, P(target), times);
      EXPECT_EQ(sum, inTurn) << target << " x" << times;
      EXPECT_EQ(vxagentrand(), next) << target << " x" << times;
      if (times == 10) sums[target == kBorder] = sum;
    }
  }
  // The same numbers drawn: the border's ten scores are each twice the home's, and 5 more.
  EXPECT_NEAR(sums[1], 2.0f * sums[0] + 50.0f, 0.01f);
}

// A regrouping plan's value at each base, read once for a search over the bases, is its value
// from each base. Two wings want one task force: the first in a unit based at the border, the
// other in the unit valued, at home; a third wing of it is gone. The task force's primary unit is
// the border's: the plan is worth something only from there.
TEST_F(AirMarshalTest, ARegroupingValuedOnceForAllBasesIsItsValueFromEach) {
  Marshal();
  P(kBorder).SetBuilding(PROJECT_AIR_BASE, CBuilding::Make(PROJECT_AIR_BASE, kBorder));
  auto* border = dynamic_cast<CAirBase*>(P(kBorder).GetAirBase());
  border->SetSize(2.0f);
  CVXAirUnit& away = Wing(kBorder, kBorder);
  CVXAirUnit& air = Wing(kHome, kHome);
  auto* awayWing = static_cast<CAirDivision*>(away.Head().Get());
  auto* wing = static_cast<CAirDivision*>(air.Head().Get());
  awayWing->range = 300.0f;
  CAirTaskForceType kind;
  kind.m_AirKillWeight = 10.0f;
  kind.m_RangeWeight = 1.0f;
  CDesiredAirTaskForce desired(&kind);
  desired.AddDivision(awayWing->GetID());
  desired.AddDivision(wing->GetID());
  desired.AddDivision(CVXDynamicObject::GetUniqueDynamicID());  // never made: gone
  awayWing->SetDesiredTaskforce(&desired);
  wing->SetDesiredTaskforce(&desired);
  CAIReorganizePlan plan(*king_);
  const CActualAirTaskForce force(&air);
  CAIReorganizePlan::SBaseless terms;
  int valued = 0;
  for (CAirBase* base : {base_, border, base_}) {
    plan.SetOperationalParams(force, base);
    const float once = plan.ValueAt(base, terms);
    plan.SetOperationalParams(force, base);
    EXPECT_EQ(once, plan.GetValue()) << base->GetLocation();
    valued += once != 0.0f;
    EXPECT_EQ(once != 0.0f, base == border) << base->GetLocation();
  }
  EXPECT_EQ(valued, 1);
  EXPECT_EQ(desired.GetSize(), 2) << "the gone wing dropped";
  awayWing->SetDesiredTaskforce(nullptr);
  wing->SetDesiredTaskforce(nullptr);
}

// Passing over a regrouping's value does what asking it does, the gone wings of the first wing's
// task force dropped, and is refused only where the asking would work out the task force's kind.
TEST_F(AirMarshalTest, APassedOverRegroupingDropsTheGoneWingsAndKeepsNoKindUnasked) {
  Marshal();
  CVXAirUnit* unit = nullptr;
  CAirDivision* wing = &WingWantingATaskForce(unit);
  CVXAirUnit& air = *unit;
  CDesiredAirTaskForce& desired = *desired_;
  CAirBase* border = BaseAt(kBorder);
  const struct {
    CAirBase* base;
    bool kindKnown;
    bool passed;
  } cases[] = {
      {border, false, true},  // the primary unit is based elsewhere: worth 0, no kind asked
      {base_, false, false},  // from the primary's base the kind would be worked out
      {base_, true, true},    // known already, it is only read
  };
  for (const auto& c : cases) {
    while (desired.GetSize() < 3) desired.AddDivision(CVXDynamicObject::GetUniqueDynamicID());
    CAIReorganizePlan plan(*king_);
    CActualAirTaskForce force(&air);
    if (c.kindKnown) force.GetType();
    plan.SetOperationalParams(force, c.base);
    ASSERT_EQ(plan.GetTaskforce().KnowsType(), c.kindKnown && force.KnowsType());
    if (c.kindKnown && !force.KnowsType()) continue;  // no kind for the unit at all
    EXPECT_EQ(plan.PassOverValue(), c.passed) << c.base->GetLocation() << " " << c.kindKnown;
    EXPECT_EQ(desired.GetSize(), 1) << c.base->GetLocation() << " " << c.kindKnown;
  }
  wing->SetDesiredTaskforce(nullptr);
}

// A wing already in its task force's unit stays where it is at a regrouping, and the order of
// battle is refreshed as the handling of an order to join that unit refreshes it: a wing came
// since the marshal last counted, so the refresh counts 1 where it had 0.
TEST_F(AirMarshalTest, ARegroupingLeavesAWingInItsTaskForcesUnitAndRefreshesTheOrderOfBattle) {
  CAIAirMarshal& marshal = Marshal();
  CAirTaskForceType kind;
  for (const bool split : {false, true}) {
    marshal.GetOob()->Init(own_);  // counted without the new wing
    ASSERT_EQ(marshal.GetOob()->GetNoOfDivisions(), split ? 1 : 0);
    CVXAirUnit& air = Wing(kHome, kHome);
    auto* wing = static_cast<CAirDivision*>(air.Head().Get());
    CDesiredAirTaskForce desired(&kind);
    desired.AddDivision(wing->GetID());
    wing->SetDesiredTaskforce(&desired);
    ASSERT_EQ(desired.GetPrimaryUnit(), &air);
    if (split) {
      CAIReorganizePlan plan(*king_);
      plan.SetOperationalParams(CActualAirTaskForce(&air), base_);
      plan.AssignAir(air);
      plan.SplitInUnitsOnLocation();
    } else {
      own_->AddDivision(&air, wing);  // the order itself
    }
    EXPECT_EQ(wing->GetUnit(), &air) << split;
    EXPECT_EQ(air.GetSize(), 1) << split;
    EXPECT_EQ(marshal.GetOob()->GetNoOfDivisions(), split ? 2 : 1) << split;
    wing->SetDesiredTaskforce(nullptr);
  }
}

// A regrouping's log line does what asking its value does: the gone wings of the first wing's
// task force dropped, and the kind worked out only where the value works it out (from the
// primary unit's base, not from another).
TEST_F(AirMarshalTest, ARegroupingsLogLineChangesWhatItsValueChanges) {
  Marshal();
  CVXAirUnit* air = nullptr;
  CAirDivision& wing = WingWantingATaskForce(air);
  CAirBase* border = BaseAt(kBorder);
  const struct {
    CAirBase* base;
    bool kindKnown;
    bool kindAfter;
  } cases[] = {
      {border, false, false},  // worth 0 from elsewhere: no kind asked
      {base_, false, true},    // from the primary's base the kind is worked out
      {base_, true, true},     // known already
  };
  for (const auto& c : cases) {
    for (const bool logged : {false, true}) {
      while (desired_->GetSize() < 3) desired_->AddDivision(CVXDynamicObject::GetUniqueDynamicID());
      CAIReorganizePlan plan(*king_);
      CActualAirTaskForce force(air);
      if (c.kindKnown) force.GetType();
      plan.SetOperationalParams(force, c.base);
      if (logged)
        plan.WriteToLog();
      else
        plan.GetValue();
      EXPECT_EQ(desired_->GetSize(), 1) << c.base->GetLocation() << " " << logged;
      EXPECT_EQ(plan.GetTaskforce().KnowsType(), c.kindAfter && force.GetType() != nullptr)
          << c.base->GetLocation() << " " << c.kindKnown << " " << logged;
    }
  }
  wing.SetDesiredTaskforce(nullptr);
}

}  // namespace

// Passing over a province plan's value draws what asking it draws, number for number, and keeps
// the unit's sample for the hour as the asking does. Over the border three samples are queued:
// each picture there draws three numbers of the system's generator. Air superiority scores ten
// pictures, each score drawing one number of the agents' generator where the country weighs its
// missions; the naval strike scores one, drawing where it is over water; the others draw no
// score. A port strike and an air supply read what is kept from their first reading in the hour,
// and are refused.
TEST_F(AirMarshalTest, APassedOverProvincePlanDrawsWhatAskingItsValueDraws) {
  Marshal();
  ASSERT_EQ(gGlobal.m_pAirPlotMap, nullptr);
  CAirAiPlotMap* plots = &EnemyPlots(true);
  for (int n = 0; n < 3; ++n) {
    auto* seen = new CAirAiSample;
    seen->country = foe_->GetCountryID();
    seen->location = kBorder;
    seen->date = CVXGame::GetCurrentDate();
    seen->totals[CAirAiSample::AIR_KILL] = 1.0f;
    seen->totals[CAirAiSample::AIR_COUNT] = 1.0f;
    plots->AddSample(seen);
  }
  ASSERT_EQ(plots->GetPlot(kBorder)->GetQueuedCount(), 3);
  CVXAirUnit& air = Wing(kHome, kHome);
  const CActualAirTaskForce force(&air);
  struct Case {
    int type;
    int target;
    bool passed;
    int drawn;   // of the system's generator
    int scored;  // of the agents' generator, the country weighing its missions
  };
  const Case cases[] = {
      {71, kHome, true, 0, 10},   {71, kBorder, true, 30, 10}, {71, kSea, true, 0, 10},
      {78, kHome, true, 0, 0},    {78, kBorder, true, 3, 0},   {78, kSea, true, 0, 1},
      {73, kHome, true, 0, 0},    {73, kBorder, true, 3, 0},   {72, kBorder, true, 3, 0},
      {74, kBorder, true, 3, 0},  {75, kEnemy, true, 0, 0},    {76, kBorder, true, 3, 0},
      {77, kEnemy, true, 0, 0},   {80, kBorder, true, 3, 0},   {80, kSea, true, 0, 0},
      {79, kBorder, false, 0, 0}, {82, kHome, false, 0, 0},
  };
  CList<CAIAirProvinceTargetPlan*> plans;
  MakeProvincePlans(*king_, plans);
  CVXPreferences* const preferences = own_->m_pPreferences;
  ASSERT_NE(preferences, nullptr);
  // The next numbers of both generators, continuing from where they stand.
  const auto next = [] {
    return std::vector<int>{Windows::Random(), Windows::Random(), vxagentrand(), vxagentrand()};
  };
  const auto seed = [] {
    Windows::SetRandomSeed(1234);
    vxagentsrand(99);
  };
  for (const bool weighs : {true, false}) {
    own_->m_pPreferences = weighs ? preferences : nullptr;
    for (const Case& c : cases) {
      CAIAirProvinceTargetPlan* plan = nullptr;
      for (auto it = plans.Head(); !it.IsNone(); it = it.Next())
        if (static_cast<int>(it.Get()->GetPlanType()) == c.type) plan = it.Get();
      ASSERT_NE(plan, nullptr) << c.type;
      plan->SetOperationalParams(force, base_, &P(c.target));
      const std::string what = std::string(plan->GetName()) + " against " +
                               std::to_string(c.target) + (weighs ? "" : ", unweighed");
      // The numbers counted by hand.
      seed();
      for (int n = 0; n < c.drawn; ++n) Windows::Random();
      for (int n = 0; n < (weighs ? c.scored : 0); ++n) vxagentrand();
      const std::vector<int> counted = next();
      seed();
      plan->GetValue();
      const std::vector<int> asked = next();
      seed();
      EXPECT_EQ(plan->PassOverValue(), c.passed) << what;
      const std::vector<int> passed = next();
      if (c.passed) {
        EXPECT_EQ(asked, counted) << what;
        EXPECT_EQ(passed, asked) << what;
      } else {
        seed();
        EXPECT_EQ(passed, next()) << what << ": nothing drawn";
      }
    }
  }
  own_->m_pPreferences = preferences;
  // In a new hour the passing over takes the unit's sample as the asking does: a wing's attack
  // that changes after it changes nothing of the sample until the next hour.
  auto* wing = static_cast<CAirDivision*>(air.Head().Get());
  CAIAirProvinceTargetPlan* superiority = plans.Head().Get();
  ASSERT_EQ(static_cast<int>(superiority->GetPlanType()), 71);
  superiority->SetOperationalParams(force, base_, &P(kBorder));
  const float before = air.GetSample().totals[CAirAiSample::AIR_KILL];
  ASSERT_GT(before, 0.0f);
  SetDate(CDate{1, 10, 5, 1939});
  EXPECT_TRUE(superiority->PassOverValue());
  wing->airattack = 4.0f;
  EXPECT_EQ(air.GetSample().totals[CAirAiSample::AIR_KILL], before);
  SetDate(CDate{2, 10, 5, 1939});
  EXPECT_EQ(air.GetSample().totals[CAirAiSample::AIR_KILL], 2.0f * before);
  Release(plans, plots);
}

// Over a quiet target whose plot holds nothing, a view given the search's pictures (the viewer's
// empty one, and that with the unit's sample added) values every kind as the plan's own value
// does, drawing the same numbers. Nothing was seen at home or at sea: both plots hold nothing.
// With the enemy's forces at the border and in its own province, the pictures there are not
// empty: a view is never given the pictures there by the search, and they are not taken here.
TEST_F(AirMarshalTest, TheEmptyPicturesOfASearchValueAQuietTargetThatHoldsNothingAsItsOwnValue) {
  Marshal();
  ASSERT_EQ(gGlobal.m_pAirPlotMap, nullptr);
  CAirAiPlotMap* plots = &EnemyPlots(true);
  CVXAirUnit& air = Wing(kHome, kHome);
  const CActualAirTaskForce force(&air);
  const CAirAiSample sample = air.GetSample();
  const CAirAiCombat empty(*ai_);
  CAirAiCombat withOwn(*ai_);
  withOwn += sample;
  const float baseFactor = CAIAirPlan::BaseFactorAt(base_);
  const float distanceFactor = CAIAirPlan::DistanceFactorAt(base_, &air);
  CList<CAIAirProvinceTargetPlan*> plans;
  MakeProvincePlans(*king_, plans);
  int valued = 0;
  for (const int target : {kHome, kBorder, kEnemy, kSea}) {
    const bool holdsNothing = target == kHome || target == kSea;
    const CAirAiProvincePlot* plot = plots->GetPlot(target);
    ASSERT_EQ(plot->HoldsNothing(), holdsNothing) << target;
    ASSERT_EQ(plots->GetBrief(target)->nothing, holdsNothing) << target;
    for (auto it = plans.Head(); !it.IsNone(); it = it.Next()) {
      it.Get()->SetOperationalParams(force, base_, &P(target));
      vxagentsrand(5);
      const float own = it.Get()->GetValue();
      const int next = vxagentrand();
      CAirTargetView view(*ai_, sample, P(target), plot, *plots->GetBrief(target));
      if (holdsNothing) view.SetNothingPictures(&empty, &withOwn);
      vxagentsrand(5);
      EXPECT_EQ(it.Get()->GetValueAt(view, baseFactor, distanceFactor), own)
          << it.Get()->GetName() << " against " << target;
      EXPECT_EQ(vxagentrand(), next) << it.Get()->GetName() << " against " << target;
      if (holdsNothing) {
        EXPECT_EQ(view.GetQuiet(), &empty) << it.Get()->GetName() << " against " << target;
        EXPECT_EQ(&view.GetQuietWithOwn(), &withOwn)
            << it.Get()->GetName() << " against " << target;
      }
      if (holdsNothing && own != 0.0f) ++valued;
    }
  }
  EXPECT_GT(valued, 0) << "some kind is worth something where nothing was seen";
  Release(plans, plots);
}
