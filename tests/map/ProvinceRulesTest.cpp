// The province rules on the fixture world: buildings and stockpiles, supply and attrition,
// control and ownership, revolt risk and value, and the province's events.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "MapFixture.h"
#include "combat/Combat.h"
#include "core/Random.h"
#include "map/CountryView.h"
#include "politics/Development.h"
#include "politics/DomesticPolicy.h"
#include "script/NewText.h"
#include "session/Difficulty.h"
#include "session/EventClasses.h"
#include "session/Scheduler.h"
#include "session/WorldLinks.h"

using namespace fx;

namespace {

void AddText(const char* key, const char* text) {
  char* copy = new char[std::strlen(text) + 1];
  std::strcpy(copy, text);
  TextStrings.Add(key, copy);
}

}  // namespace

TEST_F(MapWorld, LevelsAreCappedAndEmptySlotsIgnoreSetters) {
  CProvince& p = P(A1);
  p.SetCurrentIC(150.0f);
  EXPECT_EQ(p.GetCurrentIC(), 100.0f);  // capped by the kind, not by the building's size
  p.SetMaximumIC(150.0f);
  p.SetCurrentIC(150.0f);
  EXPECT_EQ(p.GetMaximumIC(), 100.0f);
  EXPECT_EQ(p.GetCurrentIC(), 100.0f);
  p.SetInfrastructure(1.5f);
  EXPECT_EQ(p.GetInfrastructure(), 1.0f);
  p.SetLandFortressLevel(5.0f);  // the empty building takes nothing
  EXPECT_EQ(p.GetLandFortressLevel(), 0.0f);
  EXPECT_EQ(CBuilding::_Empty.GetCurrentSize(), 0.0f);
  p.SetBuilding(PROJECT_LAND_FORT, new CBuilding(PROJECT_LAND_FORT, A1, 4.0f));
  p.SetLandFortressLevel(-2.0f);
  EXPECT_EQ(p.GetLandFortressLevel(), 0.0f);
  EXPECT_EQ(p.GetAirBase(), nullptr);
  // A reset deletes the fort and puts the empty building back.
  p.InitData();
  EXPECT_TRUE(p.GetBuilding(PROJECT_LAND_FORT)->IsEmpty());
  EXPECT_EQ(p.GetLight(), 15);
}

TEST_F(MapWorld, StockpilesAndOutputsStayInTheirRanges) {
  CProvince& p = P(A1);
  p.AddToMetalPool(20000.0f, false);
  EXPECT_EQ(p.GetPool(CProvince::POOL_METAL), 9999.0f);
  p.SetPool(CProvince::POOL_METAL, 30.0f);
  p.AddToMetalPool(-50.0f, true);
  EXPECT_EQ(p.GetPool(CProvince::POOL_METAL), 0.0f);
  EXPECT_EQ(p.GetDelivery().metal, -50.0f);
  struct Case {
    float output, maximum, delta, wantOutput, wantMaximum;
  } cases[] = {{3, 4, -5, 0, 0}, {8, 4, -5, 3, 0}, {1, 2, 3, 4, 5}};
  for (const Case& c : cases) {
    p.SetOutput(CProvince::OUT_OIL, c.output, c.maximum);
    p.ChangeOil(c.delta);
    EXPECT_EQ(p.GetOutput(CProvince::OUT_OIL), c.wantOutput);
    EXPECT_EQ(p.GetOutputMax(CProvince::OUT_OIL), c.wantMaximum);
  }
}

TEST_F(MapWorld, DailyRegrowthDependsOnInfrastructure) {
  CProvince& p = P(A1);  // infrastructure 0.5
  for (int r = 0; r < 4; ++r) p.SetOutput(r, 1.0f, 5.0f);
  p.SetBuilding(PROJECT_LAND_FORT, new CBuilding(PROJECT_LAND_FORT, A1, 10.0f));
  p.SetLandFortressLevel(0.0f);
  CDate day{};
  day.day = 3;
  p.HandleDaily(day);
  for (int r = 0; r < 4; ++r) EXPECT_NEAR(p.GetOutput(r), 1.198f, 1e-5f);
  EXPECT_NEAR(p.GetLandFortressLevel(), 10.0f / 30.0f * 0.6f, 1e-5f);
  for (int i = 0; i < 60; ++i) p.HandleDaily(day);
  EXPECT_EQ(p.GetLandFortressLevel(), 10.0f);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(p.GetOutput(r), 5.0f);
  // Sea zones do not regrow.
  P(SEA_ATL1).SetOutput(0, 1.0f, 5.0f);
  P(SEA_ATL1).HandleDaily(day);
  EXPECT_EQ(P(SEA_ATL1).GetOutput(0), 1.0f);
}

TEST_F(MapWorld, DifficultyFactorOfOccupiedProvinces) {
  // Plus 20 percent on resources at the default level, for human and computer players alike.
  int16_t saved[DIFF_GROUP_COUNT][DIFF_CATEGORY_COUNT][DIFF_LEVEL_COUNT];
  std::memcpy(saved, CDifficulty::Mods, sizeof saved);
  std::memset(CDifficulty::Mods, 0, sizeof CDifficulty::Mods);
  CDifficulty::Mods[0][DIFF_RESOURCES][2] = 20;
  CDifficulty::Mods[1][DIFF_RESOURCES][2] = 20;
  C(1)->GetNationalProvinces().AddTail(A1);
  EXPECT_FLOAT_EQ(P(A1).GetDiffMod(), 1.2f);
  gCountryControl[1] = 1;  // a human player
  Hold(B3, 2, 1);
  EXPECT_FLOAT_EQ(P(B3).GetDiffMod(), 1.2f * 0.4f);
  Hold(B3, 1, 1);
  EXPECT_FLOAT_EQ(P(B3).GetDiffMod(), 1.2f * 0.5f);
  gCountryControl[1] = 0;
  EXPECT_FLOAT_EQ(P(B3).GetDiffMod(), 1.2f * 0.75f);
  std::memcpy(CDifficulty::Mods, saved, sizeof saved);
}

namespace {
CDivision* First(CVXUnit& unit) { return unit.Head().Get(); }
}  // namespace

TEST_F(MapWorld, AttritionByTerrainClimateWeatherAndSide) {
  CProvince& desert = P(A2);
  desert.SetTerrain(TERRAIN_DESERT);
  desert.SetGeography(1, 1, 3, 7);
  desert.SetInfrastructure(1.0f);
  CDivision* own = First(Army(1));
  EXPECT_EQ(desert.CalcAttrition(own), 0.0f);  // friendly, at peace
  EXPECT_STREQ(desert.GetAttritionInfo(own), "");

  CProvince& jungle = P(B3);
  jungle.SetTerrain(TERRAIN_JUNGLE);
  jungle.SetInfrastructure(0.0f);
  jungle.SetWeather(WEATHER_STORM);
  CVXLandUnit& army = Army(1);
  CDivision* enemy = First(army);
  EXPECT_NEAR(jungle.CalcAttrition(enemy), 0.3f, 1e-6f);
  enemy->fuelconsumption = 0.0f;
  EXPECT_NEAR(jungle.CalcAttrition(enemy), 0.15f, 1e-6f);
  enemy->fuelconsumption = 1.0f;

  CProvince& snow = P(B4);
  snow.SetInfrastructure(0.0f);
  snow.SetWeather(WEATHER_BLIZZARD);
  Command(army, 3).traits = (1u << TRAIT_WINTER_SPECIALIST) | (1u << TRAIT_LOGISTICS_WIZARD);
  EXPECT_NEAR(snow.CalcAttrition(enemy), 0.25f * 0.5f, 1e-6f);
  // Rebels, air-carried troops and the sea know no attrition.
  MakeCountry(185);
  CDivision* rebel = First(Army(185));
  EXPECT_EQ(snow.CalcAttrition(rebel), 0.0f);
  EXPECT_EQ(snow.GetAttritionInfo(rebel), nullptr);
  army.carryingAir = &Plane(1);
  EXPECT_EQ(snow.CalcAttrition(enemy), 0.0f);
  army.carryingAir = nullptr;
  EXPECT_EQ(P(SEA_NORTH).CalcAttrition(enemy), 0.0f);
}

TEST_F(MapWorld, TheAttritionShownIsTheAttritionApplied) {
  AddText("ATTR_WINTER", "winter %.4f;");
  AddText("ATTR_FRIEND", "friend %d;");
  AddText("ATTR_FUEL", "fuel %d;");
  AddText("ATTR_MOD", "mod %.1f;");
  CProvince& p = P(B3);
  p.SetInfrastructure(0.0f);
  CDivision* enemy = First(Army(1));
  for (int weather : {WEATHER_SNOWING, WEATHER_FROZEN, WEATHER_BLIZZARD}) {
    p.SetWeather(weather);
    const float applied = p.CalcAttrition(enemy);
    char expected[64];
    std::snprintf(expected, sizeof(expected), "winter %.4f;mod 1.0;", applied);
    EXPECT_STREQ(p.GetAttritionInfo(enemy), expected) << weather;
  }
}

TEST_F(MapWorld, SupplierProvinceForAlliesAndNeighbours) {
  P(A2).SetSupplier(A1);
  P(B3).SetSupplier(B4);
  EXPECT_EQ(P(A2).GetSupplierProvinceFor(C(1)), A1);
  // Country 3 has no access: it draws through the first neighbour whose holder it may use.
  EXPECT_EQ(P(A2).GetSupplierProvinceFor(C(3)), -1);
  C(3)->m_pDiplomacy->GetRelation(2)->m_bAccess = true;
  EXPECT_EQ(P(A2).GetSupplierProvinceFor(C(3)), B4);
  EXPECT_EQ(P(EMPTY).GetSupplierProvinceFor(C(1)), -1);
  EXPECT_TRUE(P(SEA_ATL1).CanSupply(C(3)));
  EXPECT_FALSE(P(0).CanSupply(C(1)));
  P(A1).SetPool(CProvince::POOL_SUPPLIES, 5.0f);
  EXPECT_TRUE(P(A2).CanSupply(C(1)));
}

TEST_F(MapWorld, ControlChangeWithEffects) {
  P(B3).SetVictoryPoints(4);
  P(B3).SetBuilding(PROJECT_LAND_FORT, new CBuilding(PROJECT_LAND_FORT, B3, 10.0f));
  P(B3).SetLandFortressLevel(8.0f);
  P(B3).SetInfrastructure(0.9f);
  P(B3).SetOutput(0, 3.0f, 3.0f);
  C(2)->m_Belligerence = 1.0f;
  P(B3).SetController(C(1), true);
  EXPECT_NEAR(C(1)->m_Belligerence, 0.4f, 1e-6f);
  EXPECT_NEAR(C(2)->m_Belligerence, 0.7f, 1e-6f);
  EXPECT_NEAR(P(B3).GetLandFortressLevel(), 0.8f, 1e-6f);
  EXPECT_NEAR(P(B3).GetInfrastructure(), 0.45f, 1e-6f);
  EXPECT_EQ(P(B3).GetOutput(0), 0.0f);
  EXPECT_FALSE(C(2)->GetControlledProvinces().Contains(B3));
  EXPECT_TRUE(C(1)->GetControlledProvinces().Contains(B3));
  // Back to a national province: a third of the belligerence.
  C(2)->GetNationalProvinces().AddTail(B3);
  C(2)->m_Belligerence = 0.0f;
  P(B3).SetController(C(2), true);
  EXPECT_NEAR(C(2)->m_Belligerence, 0.4f / 3.0f, 1e-6f);
  EXPECT_NEAR(C(1)->m_Belligerence, 0.4f - 0.1f, 1e-6f);
}

TEST_F(MapWorld, TakingTheActingCapitalMovesAQuarterOfTheStocks) {
  C(2)->m_ActingCapital = B3;
  C(2)->m_Supplies = 100.0f;
  C(2)->m_Oil = 40.0f;
  P(B3).SetController(C(1), false);
  EXPECT_FLOAT_EQ(C(1)->m_Supplies, 25.0f);
  EXPECT_FLOAT_EQ(C(1)->m_Oil, 10.0f);
  EXPECT_FLOAT_EQ(C(2)->m_Supplies, 75.0f);
}

TEST_F(MapWorld, TheActingCapitalIsTheCapitalWhileItIsHeld) {
  // Country 2 holds its capital B3; a stale stand-in B4 is not its acting capital. Taking B4
  // moves nothing; taking B3 moves a quarter: 100 supplies give 25.
  C(2)->m_Capital = B3;
  C(2)->m_ActingCapital = B4;
  C(2)->m_Supplies = 100.0f;
  ASSERT_EQ(C(2)->GetActingCapital(), B3);
  P(B4).SetController(C(1), false);
  EXPECT_FLOAT_EQ(C(1)->m_Supplies, 0.0f);
  P(B3).SetController(C(1), false);
  EXPECT_FLOAT_EQ(C(1)->m_Supplies, 25.0f);
  EXPECT_FLOAT_EQ(C(2)->m_Supplies, 75.0f);
}

TEST_F(MapWorld, ConquestSetsTheBaseRiskOfForeignLand) {
  gGlobal.m_EconomyVars[27] = 12.7f;
  P(B3).SetBaseRevoltRisk(3);
  C(1)->GetNationalProvinces().AddTail(B3);
  P(B3).Conquer(C(1), true);
  EXPECT_EQ(P(B3).GetBaseRevoltRisk(), 3);
  EXPECT_EQ(P(B3).GetOwner(), C(1));
  EXPECT_EQ(P(B3).GetController(), C(1));  // the old owner held it
  P(B4).Conquer(C(1), true);
  EXPECT_EQ(P(B4).GetBaseRevoltRisk(), 12);
  EXPECT_TRUE(C(1)->GetOwnedProvinces().Contains(B4));
  EXPECT_FALSE(C(2)->GetOwnedProvinces().Contains(B4));
}

TEST_F(MapWorld, HourlyControlHandsEmptyLandToTheSideAround) {
  // EMPTY: no infrastructure, no units; its only held neighbour is B3.
  Hold(EMPTY, 1, 1);
  P(EMPTY).SetMaxInfrastructure(0.0f);
  P(EMPTY).SetInfrastructure(0.0f);
  delete P(EMPTY).GetBuilding(PROJECT_INFRASTRUCTURE);
  P(EMPTY).SetBuilding(PROJECT_INFRASTRUCTURE, nullptr);
  SetWar(1, 2, true);
  P(EMPTY).HandleHourlyControl();
  EXPECT_EQ(P(EMPTY).GetController(), C(2));
  // With a friendly neighbour it stays.
  P(EMPTY).SetController(C(1), false);
  Link(EMPTY, {N(B3), N(A2)});
  P(EMPTY).HandleHourlyControl();
  EXPECT_EQ(P(EMPTY).GetController(), C(1));
}

TEST_F(MapWorld, OccupiedProvinceReturnsAtPeace) {
  Hold(A2, 1, 2);
  SetWar(1, 2, true);
  P(A2).HandleHourlyControl();
  EXPECT_EQ(P(A2).GetController(), C(2));
  // Peace alone leaves it with the occupier, who is next to it; allied, the owner gets it back.
  SetWar(1, 2, false);
  EXPECT_EQ(P(A2).GetBestOccupier(C(2)), C(2));
  P(A2).HandleHourlyControl();
  EXPECT_EQ(P(A2).GetController(), C(2));
  int alliance = 0;
  C(1)->m_pAlliance = reinterpret_cast<CVXAlliance*>(&alliance);
  C(2)->m_pAlliance = reinterpret_cast<CVXAlliance*>(&alliance);
  EXPECT_EQ(P(A2).GetBestOccupier(C(2)), C(1));
  P(A2).HandleHourlyControl();
  EXPECT_EQ(P(A2).GetController(), C(1));
  EXPECT_EQ(P(EMPTY).GetBestOccupier(C(1)), nullptr);
}

TEST_F(MapWorld, RevoltRiskAndItsExplanation) {
  AddText("PARTISAN_EXPL", "risk %d%% suppressed %d");
  // The risk is worked here without the domestic policy's factors.
  delete C(1)->m_pDomesticPolicy;
  C(1)->m_pDomesticPolicy = nullptr;
  C(1)->GetNationalProvinces().AddTail(A1);
  P(A1).SetBaseRevoltRisk(10);
  C(1)->m_Dissent = 25.0f;
  EXPECT_EQ(P(A1).CalcRevoltRisk(), 5);
  EXPECT_EQ(P(A1).GetRevoltRiskBefore(), 5);
  // A garrison on anti-partisan duty counts its divisions twice the factor.
  CVXLandUnit& garrison = Army(1);
  static_cast<CLandDivision*>(First(garrison))->suppression = 1.0f;
  First(garrison)->strength = 100.0f;
  C(1)->m_MissionEfficiency[MISSION_ANTI_PARTISAN_DUTY] = 1.5f;
  P(A1).AddUnit(&garrison);
  EXPECT_EQ(P(A1).CalcRevoltRisk(), 4);
  garrison.GetMission().type = MISSION_ANTI_PARTISAN_DUTY;
  EXPECT_EQ(P(A1).CalcRevoltRisk(), 2);
  EXPECT_STREQ(P(A1).GetRevoltRiskString(), "risk 5% suppressed -3");
  P(A1).RemoveUnit(&garrison);

  // Held by the rebels: the owner rules.
  MakeCountry(185);
  P(A1).InitController(C(185));
  EXPECT_EQ(P(A1).CalcRevoltRisk(), 5);
  // Nothing without owner or controller.
  EXPECT_EQ(P(EMPTY).CalcRevoltRisk(), 0);
  gGlobal.m_EconomyVars[28] = 4.0f;
  P(A1).HandleMonthly();
  P(A1).HandleMonthly();
  P(A1).HandleMonthly();
  EXPECT_EQ(P(A1).GetBaseRevoltRisk(), 0);
}

TEST_F(MapWorld, TheDomesticPolicyScalesRevoltRiskAndResources) {
  // Freedom 7 and democracy 9: national dissent 1 + 10 x 2 / 100, occupied dissent 1 - 0.2,
  // partisan risk 1 - 5 / 100. Freedom 2 and democracy 0: 1 - 0.3, 1 + 0.3, 1 + 5 / 100. The
  // resource modifier is always 1.
  delete C(1)->m_pDomesticPolicy;
  CVXDomesticPolicy policy(C(1));
  struct Case {
    int freedom, democratic;
    float national, occupied, partisan;
  } cases[] = {{7, 9, 1.2f, 0.8f, 0.95f}, {2, 0, 0.7f, 1.3f, 1.05f}};
  C(1)->m_pDomesticPolicy = &policy;
  for (const Case& c : cases) {
    policy.SetSlider(POLICY_FREEDOM, c.freedom);
    policy.SetSlider(POLICY_DEMOCRATIC, c.democratic);
    EXPECT_FLOAT_EQ(MapCountry::NationalDissentMod(*C(1)), c.national) << c.freedom;
    EXPECT_FLOAT_EQ(MapCountry::OccupiedDissentMod(*C(1)), c.occupied) << c.freedom;
    EXPECT_FLOAT_EQ(MapCountry::PartisanRiskMod(*C(1)), c.partisan) << c.democratic;
    EXPECT_FLOAT_EQ(MapCountry::ResourceProdMod(*C(1)), 1.0f);
  }
  // A national province at base risk 10 with dissent 25: 35 x 1.2 - 30 = 12, x 0.95 = 11.4.
  policy.SetSlider(POLICY_FREEDOM, 7);
  policy.SetSlider(POLICY_DEMOCRATIC, 9);
  C(1)->GetNationalProvinces().AddTail(A1);
  P(A1).SetBaseRevoltRisk(10);
  C(1)->m_Dissent = 25.0f;
  EXPECT_EQ(P(A1).CalcRevoltRisk(), 11);
  // Without a policy every factor is neutral: 35 - 30.
  C(1)->m_pDomesticPolicy = nullptr;
  EXPECT_FLOAT_EQ(MapCountry::OccupiedDissentMod(*C(1)), 1.0f);
  EXPECT_EQ(P(A1).CalcRevoltRisk(), 5);
}

namespace {
// The host's servers as far as these tests ask: they keep the start requests that reach them.
class StartRecorder : public CVXStaticObject {
 public:
  int Update(CVXEvent* event) override {
    if (event->GetType() == _CVXEVT_START_DEVELOPMENT_)
      starts.push_back(*static_cast<CVXDevelopmentEvent*>(event)->GetBlock());
    return 0;
  }
  std::vector<CVXDevelopmentEventData> starts;
};
StartRecorder* gServers = nullptr;
}  // namespace

TEST_F(MapWorld, ATakenProvinceCancelsTheOldControllersBuildingsThere) {
  // Country 2 builds a fort in B3, a fort in B4, and a division whose line names B3.
  std::unique_ptr<CDevelopment> lines[] = {std::make_unique<CProvinceDevelopment>("fort"),
                                           std::make_unique<CProvinceDevelopment>("fort"),
                                           std::make_unique<CDivisionDevelopment>("infantry")};
  const int sites[] = {B3, B4, B3};
  for (int i = 0; i < 3; ++i) {
    lines[i]->Create(CVXDynamicObject::GetUniqueDynamicID());
    lines[i]->m_Location = sites[i];
    C(2)->m_Developments.AddTail(lines[i].get());
  }
  // The cancel requests queued on this machine for the investment server.
  auto cancelled = [] {
    std::vector<CVXID> ids;
    while (CVXEvent* event = gEventScheduler.Pop()) {
      if (event->GetType() == _CVXEVT_CANCEL_DEVELOPMENT_ &&
          event->GetReceiver() == INVESTMENT_SERVER)
        ids.push_back(static_cast<CVXIdentityEvent*>(event)->GetBlock()->object);
      delete event;
    }
    return ids;
  };
  P(B3).SetController(C(1), true);
  EXPECT_EQ(cancelled(), std::vector<CVXID>({lines[0]->GetID()}));
  // Without effects nothing is cancelled.
  P(B4).SetController(C(1), false);
  EXPECT_TRUE(cancelled().empty());
  C(2)->m_Developments.RemoveAll();
}

TEST_F(MapWorld, ATakenReactorAndRocketSiteAreOrderedAnewByTheTaker) {
  StartRecorder servers;
  gServers = &servers;
  CVXStaticObject::SetServerLookup([]() -> CVXStaticObject* { return gServers; });
  P(B3).SetBuilding(PROJECT_NUCLEAR_REACTOR, new CBuilding(PROJECT_NUCLEAR_REACTOR, B3, 2.7f));
  P(B3).SetBuilding(PROJECT_ROCKET_TEST_SITE, new CBuilding(PROJECT_ROCKET_TEST_SITE, B3, 3.0f));
  P(B3).SetController(C(1), false);
  CVXStaticObject::SetServerLookup(nullptr);
  gServers = nullptr;
  EXPECT_TRUE(P(B3).GetBuilding(PROJECT_NUCLEAR_REACTOR)->IsEmpty());
  EXPECT_TRUE(P(B3).GetBuilding(PROJECT_ROCKET_TEST_SITE)->IsEmpty());
  // A series of its own for the taker, tied to no province: the size truncated, 30 days, no cost
  // and no manpower.
  const int kinds[] = {PROJECT_NUCLEAR_REACTOR, PROJECT_ROCKET_TEST_SITE};
  const int sizes[] = {2, 3};
  ASSERT_EQ(servers.starts.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    const CVXDevelopmentEventData& start = servers.starts[i];
    EXPECT_EQ(start.country, CVXID(ID_COUNTRY, 1));
    EXPECT_NE(start.series, NOID);
    EXPECT_EQ(start.seriesKind, 2u);
    EXPECT_EQ(start.itemType, kinds[i]);
    EXPECT_EQ(start.province, 0);
    EXPECT_EQ(start.items, sizes[i]);
    EXPECT_EQ(start.days, 30u);
    EXPECT_EQ(start.cost, 0.0f);
    EXPECT_EQ(start.manpower, 0.0f);
  }
  EXPECT_NE(servers.starts[0].series, servers.starts[1].series);
}

TEST_F(MapWorld, StrategicAndWarValue) {
  // A land province with five usable neighbours, two held by another controller, in a large area.
  CVXOwnerArea::InitAllOwnerAreas();
  Link(A2, {N(A1), N(B3), N(B4), N(EMPTY), N(ISLAND)});
  Hold(EMPTY, 2, 2);
  P(A2).DetemineStrategicValue();
  EXPECT_EQ(P(A2).GetStrategicValue(), 2 + 1 + 1 + 1);  // B3, B4 and EMPTY are another's
  P(ISLAND).DetemineStrategicValue();
  EXPECT_EQ(P(ISLAND).GetStrategicValue(), 0 + 2);  // alone in its area, with a neighbour
  P(SEA_ATL1).DetemineStrategicValue();
  EXPECT_EQ(P(SEA_ATL1).GetStrategicValue(), 0);
  EXPECT_FLOAT_EQ(P(SEA_ATL1).GetWarValue(C(1)), 2.5f);
  EXPECT_FLOAT_EQ(P(SEA_ATL1).GetPeaceCost(C(1)), 1.0f);
  EXPECT_EQ(P(SEA_ATL1).GetWarValue(nullptr), 0.0f);
}

TEST_F(MapWorld, EventsChangeTheProvince) {
  auto fortress = new CVXFortressEvent(_CVXEVT_FORTRESS_DAMAGE_, CVXID(ID_PROVINCE, B3));
  P(B3).SetBuilding(PROJECT_LAND_FORT, new CBuilding(PROJECT_LAND_FORT, B3, 5.0f));
  fortress->GetBlock()->landLevels = 2;
  fortress->GetBlock()->coastalLevels = 9;  // no coastal fort: nothing
  EXPECT_EQ(P(B3).Update(fortress), 0);
  EXPECT_EQ(P(B3).GetLandFortressLevel(), 3.0f);
  delete fortress;

  auto risk = new CVXProvinceIncomeEvent(_CVXEVT_CHANGE_PROVINCE_RRISK_, CVXID(ID_PROVINCE, B3));
  risk->GetBlock()->change = -7.5f;
  P(B3).SetBaseRevoltRisk(5);
  EXPECT_EQ(P(B3).Update(risk), 3);
  EXPECT_EQ(P(B3).GetBaseRevoltRisk(), 0);
  delete risk;

  auto ground = new CVXIntFloatEvent(_CVXEVT_SET_GROUND_, CVXID(ID_PROVINCE, B3));
  ground->GetBlock()->value = 3.9f;
  EXPECT_EQ(P(B3).Update(ground), 3);
  EXPECT_EQ(P(B3).GetWeather(), 3);
  delete ground;

  // Battles: an unknown kind makes none; two are listed newest first, each with its kind and
  // start; both ended, no list.
  CDate date{};
  date.year = 1938;
  EXPECT_EQ(P(B3).CombatStarted(date, 9, CVXDynamicObject::GetUniqueDynamicID()), nullptr);
  EXPECT_FALSE(P(B3).HasCombat());
  const DynamicID landId = CVXDynamicObject::GetUniqueDynamicID();
  CVXCombat* land = P(B3).CombatStarted(date, COMBAT_LAND, landId);
  CVXCombat* naval =
      P(B3).CombatStarted(date, COMBAT_NAVAL, CVXDynamicObject::GetUniqueDynamicID());
  ASSERT_NE(land, nullptr);
  ASSERT_NE(naval, nullptr);
  EXPECT_EQ(*P(B3).GetCombats()->Head(), naval);
  EXPECT_EQ(land->GetKind(), COMBAT_LAND);
  EXPECT_EQ(naval->GetStartDate().year, 1938);
  EXPECT_EQ(FindCombat(landId), land);
  P(B3).DeleteCombat(land);
  P(B3).DeleteCombat(naval);
  EXPECT_EQ(P(B3).GetCombats(), nullptr);
}

// The slots with a battle follow the battles as they start and end, whichever word of the
// index the slot falls in.
TEST_F(MapWorld, SlotsWithCombatFollowTheBattles) {
  CDate date{};
  date.year = 1938;
  struct Ask {
    int from, want;
  };
  struct Case {
    std::vector<int> slots;
    std::vector<Ask> asks;
  } cases[] = {
      {{}, {{0, -1}, {2611, -1}}},
      {{B3}, {{0, 3}, {3, 3}, {4, -1}}},
      {{64, 63}, {{0, 63}, {63, 63}, {64, 64}, {65, -1}}},
      {{2611, A1}, {{-5, 1}, {2, 2611}, {2611, 2611}, {2612, -1}}},
  };
  for (const Case& c : cases) {
    std::vector<CVXCombat*> started;
    for (int slot : c.slots)
      started.push_back(
          P(slot).CombatStarted(date, COMBAT_LAND, CVXDynamicObject::GetUniqueDynamicID()));
    for (const Ask& ask : c.asks)
      EXPECT_EQ(CProvince::NextSlotWithCombat(ask.from), ask.want) << "from " << ask.from;
    for (size_t i = 0; i < started.size(); ++i) P(c.slots[i]).DeleteCombat(started[i]);
    EXPECT_EQ(CProvince::NextSlotWithCombat(0), -1);
  }
  // A province keeps its slot while one of its two battles goes on; an ended one leaves it.
  const DynamicID landId = CVXDynamicObject::GetUniqueDynamicID();
  CVXCombat* land = P(B4).CombatStarted(date, COMBAT_LAND, landId);
  CVXCombat* naval =
      P(B4).CombatStarted(date, COMBAT_NAVAL, CVXDynamicObject::GetUniqueDynamicID());
  ASSERT_NE(land, nullptr);
  ASSERT_NE(naval, nullptr);
  P(B4).DeleteCombat(naval);
  EXPECT_EQ(CProvince::NextSlotWithCombat(0), 4);
  P(B4).CombatEnded(date, COMBAT_LAND, landId);
  EXPECT_EQ(P(B4).GetCombats(), nullptr);
  EXPECT_EQ(CProvince::NextSlotWithCombat(0), -1);
}

// The day's clearing visits only the slots whose list was handed out: it must leave every list
// below its end as empty as a walk of all of them would, whichever word of the marks the slot
// falls in, and keep the lists (and marks) of the slots past its end.
TEST_F(MapWorld, TheDaysClearingEmptiesEveryListHandedOut) {
  const std::vector<int> slots = {A1, B3, 63, 64, 127, 128, 2607, 2608, 2611};
  const int end = 2608;
  for (int slot : slots)
    for (int n = 0; n <= slot % 3; ++n) P(slot).GetProductionLines().AddTail(nullptr);
  CProvince::ClearProductionLines(end);
  for (int slot = 0; slot < MAP_PROVINCE_SLOTS; ++slot) {
    const bool kept = slot >= end && std::find(slots.begin(), slots.end(), slot) != slots.end();
    EXPECT_EQ(P(slot).GetProductionLines().GetSize(), kept ? slot % 3 + 1 : 0) << "slot " << slot;
  }
  CProvince::ClearProductionLines(MAP_PROVINCE_SLOTS);
  for (int slot = 0; slot < MAP_PROVINCE_SLOTS; ++slot)
    EXPECT_TRUE(P(slot).GetProductionLines().IsEmpty()) << "slot " << slot;
  // A slot emptied by a clearing is marked again when its list is next handed out.
  P(B4).GetProductionLines().AddTail(nullptr);
  CProvince::ClearProductionLines(end);
  EXPECT_TRUE(P(B4).GetProductionLines().IsEmpty());
}

TEST_F(MapWorld, BombardmentMessageNamesTheDamage) {
  AddText("BOMB_INFRA", "infrastructure %.0f%%");
  static std::string shown;
  static int type = 0;
  gWorldLinks.ShowMapMessage = [](int t, int, const char*, const char*, const char* c,
                                  const char* d, int) {
    type = t;
    shown = d ? d : c;
  };
  auto bomb = new CVXBombardEvent(_CVXEVT_BOMBARD_DAMAGE_, CVXID(ID_PROVINCE, B3));
  const float infra = 0.05f;
  std::memcpy(&bomb->GetBlock()->buildings[PROJECT_INFRASTRUCTURE], &infra, sizeof(infra));
  bomb->GetBlock()->val1 = 1;
  bomb->GetBlock()->atEnd = 1;
  P(B3).SetViewable(true);
  P(B3).Update(bomb);
  EXPECT_EQ(type, 143);
  EXPECT_EQ(shown, "infrastructure 5%");
  // Without a controller nothing is shown and nothing changes.
  type = 0;
  P(EMPTY).Update(bomb);
  EXPECT_EQ(type, 0);
  // Without the flag the damage is applied.
  bomb->GetBlock()->atEnd = 0;
  P(B3).SetInfrastructure(0.5f);
  P(B3).Update(bomb);
  EXPECT_NEAR(P(B3).GetInfrastructure(), 0.45f, 1e-6f);
  delete bomb;
}

TEST_F(MapWorld, AntiAircraftFire) {
  P(A1).SetBuilding(PROJECT_ANTI_AIR, new CBuilding(PROJECT_ANTI_AIR, A1, 2.0f));
  C(1)->m_AAEfficiency = 0.75f;
  CLandDivision land;
  land.organisation = 50.0f;
  CList<CDivision*> targets;
  targets.AddTail(&land);
  vxsrand(7);
  // Level 2 at efficiency 0.75: shots 0 and 1 are below 1.5.
  P(A1).FireAAGuns(&targets, false);
  EXPECT_GE(land.m_PendingStrengthLoss, 2.0f);
  EXPECT_LE(land.m_PendingStrengthLoss, 6.0f);
  EXPECT_EQ(land.m_PendingOrgLoss, 0.0f);
  // Without strength damage only organisation counts, and land takes none.
  CNavalDivision ship;
  ship.strength = 40.0f;
  for (int i = 0; i < 20; ++i) P(A1).FireAA(&ship, false);
  EXPECT_EQ(ship.m_PendingStrengthLoss, 0.0f);  // below half strength
  EXPECT_GE(ship.m_PendingOrgLoss, 20 * 0.30f - 1e-4f);
  EXPECT_LE(ship.m_PendingOrgLoss, 20 * 0.45f + 1e-4f);
  // A province without controller does not fire.
  CLandDivision spared;
  CList<CDivision*> others;
  others.AddTail(&spared);
  P(EMPTY).FireAAGuns(&others, false);
  EXPECT_EQ(spared.m_PendingStrengthLoss, 0.0f);
}

TEST_F(MapWorld, TheDispatcherFindsProvincesByNumber) {
  auto* ground = new CVXIntFloatEvent(_CVXEVT_SET_GROUND_, CVXID(ID_PROVINCE, B3));
  ground->GetBlock()->value = 4.0f;
  ProcessLocalEvent(ground);
  EXPECT_EQ(P(B3).GetWeather(), WEATHER_STORM);
  // A number beyond the slots reaches nothing.
  auto* stray = new CVXIntFloatEvent(_CVXEVT_SET_GROUND_, CVXID(ID_PROVINCE, 70000));
  stray->GetBlock()->value = 1.0f;
  ProcessLocalEvent(stray);
}
