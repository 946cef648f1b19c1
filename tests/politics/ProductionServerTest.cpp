// Production lines started, funded day by day and sent to the force pool, and the investment
// server's checks: a request is issued again only as the host's tables price it and only for the
// country its sender plays.
#include <cstring>
#include <vector>

#include "ProductionFixture.h"
#include "core/NotBuilt.h"
#include "map/Province.h"
#include "military/Division.h"
#include "military/DivisionTemplate.h"
#include "politics/Building.h"
#include "politics/Development.h"
#include "politics/DomesticPolicy.h"
#include "politics/InvestmentServer.h"
#include "politics/ProductionTick.h"
#include "session/EventClasses.h"
#include "session/EventHooks.h"
#include "session/Global.h"
#include "session/Scheduler.h"
#include "session/Server.h"
#include "session/WorldLinks.h"

namespace {

constexpr int kInfantry = 2;
constexpr int kSite = 12;

// A session on the host whose requests come from the player of gRequester.
using HostSession = FakeSession;
int gRequester = -1;

class ProductionServerTest : public DevelopmentTest {
 protected:
  void SetUp() override {
    DevelopmentTest::SetUp();
    CGameMapProvince::AllocateProvinces();
    // The one model of divisions, of type 2: 10 days, 4 IC a day and 3 manpower each.
    auto* model = new CLandDivisionTemplate;
    model->type = static_cast<VLTDivisionType>(kInfantry);
    model->cost = 4.0f;
    model->manpower = 3.0f;
    model->buildtime = 10;
    gGlobal.m_DivisionTemplates[kInfantry].AddTail(model);
    owner_->m_ManPower = 10.0f;
    for (float* stock : {&owner_->m_Energy, &owner_->m_Metal, &owner_->m_RareMaterials})
      *stock = 1000.0f;
  }
  void TearDown() override {
    for (auto it = owner_->m_Developments.Head(); !it.IsNone();
         it = owner_->m_Developments.Head()) {
      CDevelopment* line = it.Get();
      owner_->m_Developments.Remove(it);
      delete line;
    }
    gpEventNetwork = nullptr;
    gWorldLinks.RequesterCountry = nullptr;
    for (auto it = gGlobal.m_DivisionTemplates[kInfantry].Head(); !it.IsNone(); it = it.Next())
      delete it.Get();
    gGlobal.m_DivisionTemplates[kInfantry].RemoveAll();
    CGameMapProvince::FreeProvinces();
    DevelopmentTest::TearDown();
  }

  CVXDevelopmentEvent* Start(uint32_t kind, int type, int items, uint32_t days, float cost,
                             float manpower, int province = 0, uint32_t id = 1) {
    auto* event = new CVXDevelopmentEvent(_CVXEVT_START_DEVELOPMENT_, owner_->GetID());
    CVXDevelopmentEventData& b = *event->GetBlock();
    b.country = owner_->GetID();
    b.series = DynamicID(4712, id);
    b.itemType = static_cast<uint8_t>(type);
    b.province = static_cast<uint16_t>(province);
    std::strcpy(b.name, "1st Rifles");
    b.items = static_cast<uint8_t>(items);
    b.days = days;
    b.cost = cost;
    b.manpower = manpower;
    b.seriesKind = kind;
    return event;
  }
  void Apply(CVXEvent* event) {
    EXPECT_EQ(owner_->Update(event), 3);
    delete event;
  }
  CDevelopment* Line(uint32_t id) {
    return dynamic_cast<CDevelopment*>(CVXDynamicObject::GetObjectFromID(DynamicID(4712, id)));
  }
  void Site(float infrastructure) {
    CProvince* p = CProvince::GetProvince(kSite);
    p->SetBuilding(PROJECT_INFRASTRUCTURE,
                   new CBuilding(PROJECT_INFRASTRUCTURE, kSite, infrastructure));
  }
  // The hour count of the date that many days from today.
  int InDays(int days) {
    CDate date = CVXGame::GetCurrentDate();
    date.AddDays(days);
    return date.GetHours();
  }
};

TEST_F(ProductionServerTest, AStartedDivisionLineTakesItsManpowerOrHalts) {
  Apply(Start(0, kInfantry, 3, 25, 4.0f, 3.0f));
  CDevelopment* line = Line(1);
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->IsDivisionDev());
  EXPECT_STREQ(line->GetName(), "1st Rifles");
  EXPECT_EQ(line->m_Size, 3);
  EXPECT_EQ(line->m_Days, 25);
  // One item by the time rule: 10 days.
  EXPECT_EQ(line->m_DaysForFirst, 10);
  EXPECT_EQ(line->m_EndDate.GetHours(), InDays(25));
  EXPECT_FALSE(line->m_bHalted);
  EXPECT_FLOAT_EQ(owner_->GetManPower(), 7.0f);
  EXPECT_EQ(owner_->m_Developments.Tail().Get(), line);

  // 8 manpower asked, 7 left: the second line waits and takes nothing.
  Apply(Start(0, kInfantry, 1, 10, 4.0f, 8.0f, 0, 2));
  EXPECT_TRUE(Line(2)->m_bHalted);
  EXPECT_FLOAT_EQ(owner_->GetManPower(), 7.0f);
  // A start under an id in use changes nothing.
  Apply(Start(0, kInfantry, 5, 10, 4.0f, 1.0f, 0, 2));
  EXPECT_EQ(Line(2)->m_Size, 1);
}

TEST_F(ProductionServerTest, ProvinceProjectsDependOnInfrastructureAndMergeUpToTheMaximum) {
  CBuilding::_BuildTimes[PROJECT_LAND_FORT] = 30;
  CBuilding::_BuildSizes[PROJECT_LAND_FORT] = 2.0f;
  // Infrastructure 0.5: f = 5, m = 0.2, days times 1.1.
  Site(0.5f);
  Apply(Start(2, PROJECT_LAND_FORT, 2, 20, 1.0f, 0.0f, kSite));
  CDevelopment* line = Line(1);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->m_DaysForFirst, 33);
  EXPECT_EQ(line->m_EndDate.GetHours(), InDays(22));
  // The stored days keep the request's value.
  EXPECT_EQ(line->m_Days, 20);
  EXPECT_TRUE(CProvince::GetProvince(kSite)->GetProductionLines().Contains(
      static_cast<CProvinceDevelopment*>(line)));

  // Two more items: 4 × 2 = 8 within 10; the series grows and its date moves 22 days on.
  Apply(Start(2, PROJECT_LAND_FORT, 2, 20, 1.0f, 0.0f, kSite, 2));
  EXPECT_EQ(Line(2), nullptr);
  EXPECT_EQ(line->m_Size, 4);
  EXPECT_EQ(line->m_EndDate.GetHours(), InDays(44));
  // Two more would make 12 > 10: refused.
  Apply(Start(2, PROJECT_LAND_FORT, 2, 20, 1.0f, 0.0f, kSite, 3));
  EXPECT_EQ(line->m_Size, 4);
  EXPECT_EQ(owner_->m_Developments.GetSize(), 1);

  // Cancelling takes the project out of its province's list.
  CVXIdentityEvent cancel(_CVXEVT_CANCEL_DEVELOPMENT_, owner_->GetID());
  cancel.GetBlock()->object = DynamicID(4712, 1);
  owner_->Update(&cancel);
  EXPECT_TRUE(CProvince::GetProvince(kSite)->GetProductionLines().IsEmpty());
}

// The day's clearing visits only the slots whose list was handed out: a project entered by
// its start, or again by the day's progress, is cleared all the same.
TEST_F(ProductionServerTest, TheDaysClearingEmptiesTheListsOfStartedAndRunningProjects) {
  CBuilding::_BuildTimes[PROJECT_LAND_FORT] = 30;
  CBuilding::_BuildSizes[PROJECT_LAND_FORT] = 2.0f;
  Site(1.0f);
  Apply(Start(2, PROJECT_LAND_FORT, 2, 20, 1.0f, 0.0f, kSite));
  ASSERT_NE(Line(1), nullptr);
  auto* project = static_cast<CProvinceDevelopment*>(Line(1));
  auto listed = [&] {
    const CList<CProvinceDevelopment*>& lines = CProvince::GetProvince(kSite)->GetProductionLines();
    return lines.GetSize() == 1 && lines.Contains(project);
  };
  EXPECT_TRUE(listed());
  CProvince::ClearProductionLines(PROVINCE_SLOTS);
  EXPECT_TRUE(CProvince::GetProvince(kSite)->GetProductionLines().IsEmpty());
  ProductionProgress(owner_, 4.0f);
  EXPECT_TRUE(listed());
  CProvince::ClearProductionLines(PROVINCE_SLOTS);
  EXPECT_TRUE(CProvince::GetProvince(kSite)->GetProductionLines().IsEmpty());
}

TEST_F(ProductionServerTest, TheDaysICFundsTheLinesInOrder) {
  Apply(Start(0, kInfantry, 2, 20, 10.0f, 0.0f, 0, 1));
  Apply(Start(0, kInfantry, 2, 20, 10.0f, 0.0f, 0, 2));
  ProductionProgress(owner_, 4.0f);
  // 4 of 10 IC: 0.4 of a day, slowed; the next line gets nothing but still a call.
  EXPECT_FLOAT_EQ(Line(1)->m_TotalProgress, 0.4f);
  EXPECT_TRUE(Line(1)->m_bUnderfunded);
  EXPECT_FLOAT_EQ(Line(2)->m_TotalProgress, 0.0f);
  EXPECT_FLOAT_EQ(Line(2)->m_LastProgress, 0.0f);
  EXPECT_TRUE(Line(2)->m_bUnderfunded);
  // 4 IC of industry use 8 energy, 4 metal and 2 rare materials.
  EXPECT_FLOAT_EQ(owner_->m_Energy, 992.0f);
  EXPECT_FLOAT_EQ(owner_->m_Metal, 996.0f);
  EXPECT_FLOAT_EQ(owner_->m_RareMaterials, 998.0f);
}

TEST_F(ProductionServerTest, ADivisionLineIsBuiltToTheEndAndEachItemGoesToThePool) {
  // The host's router reaches the investment server, and the model the series builds lets the
  // country's pool handler make each division.
  CVXServer* savedServer = gpServer;
  gpServer = new CVXServer;
  // Items at 10, 10 + 8 and 10 + 8 + 7 days of full work. The series takes an id the divisions'
  // new ids do not reach.
  Apply(Start(0, kInfantry, 3, 25, 4.0f, 3.0f, 0, 900));
  std::vector<int> poolDays;
  for (int day = 1; day <= 30 && Line(900) != nullptr; ++day) {
    const int pooled = owner_->m_ForcePool.GetSize();
    ProductionProgress(owner_, 100.0f);
    if (owner_->m_ForcePool.GetSize() > pooled) poolDays.push_back(day);
  }
  EXPECT_EQ(poolDays, (std::vector<int>{10, 18, 25}));
  // The pool handler ends the line with its last item.
  EXPECT_TRUE(owner_->m_Developments.IsEmpty());
  for (auto it = owner_->m_ForcePool.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  owner_->m_ForcePool.RemoveAll();
  delete gpServer;
  gpServer = savedServer;
}

TEST_F(ProductionServerTest, AHaltedLineWaitsForManpowerAndItsDateMoves) {
  Apply(Start(0, kInfantry, 1, 10, 4.0f, 12.0f));
  CDevelopment* line = Line(1);
  ASSERT_TRUE(line->m_bHalted);
  ProductionProgress(owner_, 100.0f);
  EXPECT_EQ(line->m_EndDate.GetHours(), InDays(11));
  EXPECT_TRUE(line->m_bUnderfunded);
  EXPECT_FLOAT_EQ(line->m_TotalProgress, 0.0f);
  owner_->m_ManPower = 20.0f;
  ProductionProgress(owner_, 100.0f);
  EXPECT_FALSE(line->m_bHalted);
  EXPECT_FLOAT_EQ(owner_->GetManPower(), 8.0f);
  EXPECT_FLOAT_EQ(line->m_TotalProgress, 1.0f);
}

TEST_F(ProductionServerTest, AComputersLinesTakeTodaysPriceOfOneItem) {
  Apply(Start(0, kInfantry, 3, 25, 9.0f, 3.0f));
  RepriceProduction(owner_);
  // One infantry item: 10 days and 4 IC a day.
  EXPECT_EQ(Line(1)->m_Days, 10);
  EXPECT_FLOAT_EQ(Line(1)->m_Cost, 4.0f);
}

TEST_F(ProductionServerTest, RepricingTellsTheModelsOfOneKindApart) {
  // A second model of infantry: 20 days and 6 IC a day. Three lines: the first model, the
  // second, and the first again.
  auto* second = new CLandDivisionTemplate;
  second->type = static_cast<VLTDivisionType>(kInfantry);
  second->cost = 6.0f;
  second->buildtime = 20;
  gGlobal.m_DivisionTemplates[kInfantry].AddTail(second);
  for (uint32_t id : {1u, 2u, 3u}) Apply(Start(0, kInfantry, 3, 25, 9.0f, 3.0f, 0, id));
  static_cast<CDivisionDevelopment*>(Line(1))->m_Model = 0;
  static_cast<CDivisionDevelopment*>(Line(2))->m_Model = 1;
  static_cast<CDivisionDevelopment*>(Line(3))->m_Model = 0;
  RepriceProduction(owner_);
  struct SCase {
    uint32_t line;
    int days;
    float cost;
  };
  for (const SCase& c : {SCase{1, 10, 4.0f}, SCase{2, 20, 6.0f}, SCase{3, 10, 4.0f}}) {
    EXPECT_EQ(Line(c.line)->m_Days, c.days) << "line " << c.line;
    EXPECT_FLOAT_EQ(Line(c.line)->m_Cost, c.cost) << "line " << c.line;
  }
}

// ---- The investment server ----

TEST_F(ProductionServerTest, TheHostPricesAStartFromItsOwnTables) {
  // Forged: one day, no cost, no manpower, and a name of 45 letters.
  CVXDevelopmentEvent* request = Start(0, kInfantry, 3, 1, 0.01f, 0.0f);
  std::memset(request->GetBlock()->name, 'x', sizeof request->GetBlock()->name);
  request->SetReceiver(INVESTMENT_SERVER);
  InvestmentServer().Update(request);
  delete request;
  CDevelopment* line = Line(1);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->m_Days, 25);
  EXPECT_FLOAT_EQ(line->m_Cost, 4.0f);
  EXPECT_FLOAT_EQ(line->m_Manpower, 3.0f);
  EXPECT_EQ(std::string(line->GetName()), std::string(39, 'x'));
}

TEST_F(ProductionServerTest, RequestsOfAnotherPlayersCountryOrUnpricedChangeNothing) {
  HostSession session;
  gpEventNetwork = &session;
  gWorldLinks.RequesterCountry = [](const CVXEvent*) { return gRequester; };
  gRequester = 7;
  const struct {
    const char* what;
    uint32_t kind;
    int type;
    int items;
  } cases[] = {{"another country's line", 0, kInfantry, 1},
               {"no items", 0, kInfantry, 0},
               {"a division type out of range", 0, 40, 1},
               {"a building kind out of range", 2, 11, 1},
               {"a convoy kind out of range", 3, 5, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CVXDevelopmentEvent* request = Start(c.kind, c.type, c.items, 10, 1.0f, 1.0f);
    InvestmentServer().Update(request);
    delete request;
    EXPECT_TRUE(owner_->m_Developments.IsEmpty());
    gRequester = owner_->GetCountryID();
  }
  // Production shares: another player's, or more than the whole, are refused.
  const float shares[5] = {0.3f, 0.3f, 0.3f, 0.1f, 0.0f};
  const float tooMuch[5] = {0.5f, 0.5f, 0.3f, 0.0f, 0.0f};
  for (int requester : {7, owner_->GetCountryID()})
    for (const float* s : {shares, tooMuch}) {
      gRequester = requester;
      CVXInvestmentEvent request(_CVXEVT_REQUEST_INVESTMENT_CHANGE_, INVESTMENT_SERVER);
      request.GetBlock()->country = static_cast<uint32_t>(owner_->GetCountryID());
      std::memcpy(request.GetBlock()->shares, s, sizeof shares);
      InvestmentServer().Update(&request);
    }
  EXPECT_FLOAT_EQ(owner_->m_ConsumerShare, 0.3f);
  EXPECT_FLOAT_EQ(owner_->m_ReinforcementShare, 0.1f);
  EXPECT_FLOAT_EQ(owner_->m_UpgradeShare, 0.0f);
}

class PolicyRequestTest : public PoliticsTest {};

TEST_F(PolicyRequestTest, AForcedMovePassesWhatTheRulesRefuse) {
  CVXCountry& country = Make(6);
  ASSERT_NE(country.m_pDomesticPolicy, nullptr);
  // A move this year already: the rules refuse another until next year.
  country.m_pDomesticPolicy->SetBoostedNow();
  const int before = country.m_pDomesticPolicy->GetSlider(POLICY_FREEDOM);
  const int wanted = before == 7 ? 6 : 7;
  auto request = [&](uint8_t force) {
    CVXPolicyEvent event(_CVXEVT_REQ_CHANGE_POLICY_, INVESTMENT_SERVER);
    event.GetBlock()->slider = POLICY_FREEDOM;
    event.GetBlock()->position = wanted;
    event.GetBlock()->country = 6;
    event.GetBlock()->byEvent = force;
    InvestmentServer().Update(&event);
    gEventScheduler.ProcessAll();
  };
  request(0);
  EXPECT_EQ(country.m_pDomesticPolicy->GetSlider(POLICY_FREEDOM), before);
  request(1);
  EXPECT_EQ(country.m_pDomesticPolicy->GetSlider(POLICY_FREEDOM), wanted);
}

TEST_F(ProductionServerTest, OnlyAFinishedItemIsDeployed) {
  Apply(Start(0, kInfantry, 3, 25, 4.0f, 3.0f));
  auto deploy = [&] {
    CVXDeployDevelopmentEvent request(_CVXEVT_DEPLOY_TO_POOL_, INVESTMENT_SERVER);
    request.GetBlock()->ids[0] = owner_->GetID();
    request.GetBlock()->ids[1] = DynamicID(4712, 1);
    request.GetBlock()->ids[2] = DynamicID(4712, 77);
    InvestmentServer().Update(&request);
    // The issued event reaches the country's pool handler.
    return owner_->m_ForcePool.GetSize();
  };
  EXPECT_EQ(deploy(), 0);
  Line(1)->m_TotalProgress = 10.0f;
  EXPECT_EQ(deploy(), 1);
  EXPECT_EQ(Line(1)->m_Done, 1);
  for (auto it = owner_->m_ForcePool.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  owner_->m_ForcePool.RemoveAll();
}

TEST_F(ProductionServerTest, AFinishedBuildingGoesUpOnlyInAProvinceTheCountryHolds) {
  CVXCountry& other = Make(7);
  CProvince::GetProvince(kSite)->InitController(owner_);
  CProvince::GetProvince(kSite + 1)->InitController(&other);
  Apply(Start(2, PROJECT_LAND_FORT, 1, 0, 0.0f, 0.0f, kSite));
  ASSERT_NE(Line(1), nullptr);
  Line(1)->m_TotalProgress = 1000.0f;
  const struct {
    uint32_t province;
    bool issued;
  } cases[] = {{kSite, true}, {kSite + 1, false}, {0, false}, {5000, false}};
  const float savedStep = CBuilding::_BuildSizes[PROJECT_LAND_FORT];
  CBuilding::_BuildSizes[PROJECT_LAND_FORT] = 1.0f;
  float fort = 0.0f;
  for (const auto& c : cases) {
    CVXDeployDevelopmentEvent request(_CVXEVT_DEPLOY_DEVELOPMENT_, INVESTMENT_SERVER);
    request.GetBlock()->ids[0] = owner_->GetID();
    request.GetBlock()->ids[1] = DynamicID(4712, 1);
    request.GetBlock()->value = c.province;
    InvestmentServer().Update(&request);
    // The issued event reaches the country's deployment handler, which raises the fort a step.
    if (c.issued) fort += 1.0f;
    EXPECT_FLOAT_EQ(CProvince::GetProvince(kSite)->GetBuilding(PROJECT_LAND_FORT)->GetSize(), fort)
        << c.province;
    EXPECT_FLOAT_EQ(CProvince::GetProvince(kSite + 1)->GetBuilding(PROJECT_LAND_FORT)->GetSize(),
                    0.0f)
        << c.province;
  }
  CBuilding::_BuildSizes[PROJECT_LAND_FORT] = savedStep;
}

TEST_F(ProductionServerTest, CancelAndPriorityNeedALineThatStillExists) {
  Apply(Start(0, kInfantry, 1, 10, 4.0f, 3.0f, 0, 1));
  Apply(Start(0, kInfantry, 1, 10, 4.0f, 3.0f, 0, 2));
  CVXPrioDevelopmentEvent prio(_CVXEVT_PRIO_DEVELOPMENT_, INVESTMENT_SERVER);
  prio.GetBlock()->development = DynamicID(4712, 2);
  prio.GetBlock()->priority = 999;
  InvestmentServer().Update(&prio);
  EXPECT_EQ(owner_->m_Developments.Head().Get(), Line(2));
  CVXIdentityEvent cancel(_CVXEVT_CANCEL_DEVELOPMENT_, INVESTMENT_SERVER);
  cancel.GetBlock()->object = DynamicID(4712, 2);
  InvestmentServer().Update(&cancel);
  EXPECT_EQ(Line(2), nullptr);
  // Again, for the deleted line: nothing.
  InvestmentServer().Update(&cancel);
  InvestmentServer().Update(&prio);
  EXPECT_EQ(owner_->m_Developments.GetSize(), 1);
}

TEST_F(ProductionServerTest, AClientsServerIssuesNothing) {
  FakeSession session;
  session.host = false;
  gpEventNetwork = &session;
  CVXDevelopmentEvent* request = Start(0, kInfantry, 1, 10, 4.0f, 3.0f);
  InvestmentServer().Update(request);
  delete request;
  EXPECT_TRUE(owner_->m_Developments.IsEmpty());
}

}  // namespace
