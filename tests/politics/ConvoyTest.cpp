// Convoys: the transports they need, a day's transport from source to destination, the losses
// raiders cause, the escorts they want and their block.
#include <functional>
#include <vector>

#include "../map/MapFixture.h"
#include "PoliticsTestSupport.h"
#include "politics/Convoy.h"
#include "session/EventClasses.h"
#include "session/Server.h"
#include "session/WorldLinks.h"

namespace {

using namespace fx;

// Country 1's home is the area of A1 and A2; the island is its colony; country 2 holds B3, B4.
class ConvoyTest : public MapWorld {
 protected:
  void SetUp() override {
    MapWorld::SetUp();
    CLexer::InitTokens();
    CIdentity::TotalInit(NOID, 0);
    // The map's clean-up deletes the areas its provinces name.
    home_ = new CVXLandArea;
    island_ = new CVXLandArea;
    other_ = new CVXLandArea;
    for (auto [id, area] : {std::pair{A1, home_}, std::pair{A2, home_}, std::pair{ISLAND, island_},
                            std::pair{B3, other_}, std::pair{B4, other_}}) {
      P(id).SetOwnerArea(area);
      area->AddProvince(P(id));
    }
    C(1)->m_Capital = C(1)->m_ActingCapital = A1;
    C(2)->m_Capital = C(2)->m_ActingCapital = B3;
    gGlobal.m_CombatVars[39] = 2.0f;
    convoy_ = new CConvoy(C(1));
    convoy_->CVXDynamicObject::Create(DynamicID(4712, 77));
    Route(ISLAND, {ISLAND, SEA_ATL2, SEA_ATL1, A1});
    convoy_->m_Transports = 10;
  }
  void TearDown() override {
    delete convoy_;
    // Each area once: only its first province keeps naming it.
    for (int id : {A2, B4}) P(id).SetOwnerArea(nullptr);
    MapWorld::TearDown();
  }
  void Route(int start, std::initializer_list<int> path) {
    convoy_->m_Path.RemoveAll();
    for (int id : path) convoy_->m_Path.AddTail(id);
    convoy_->m_Start = start;
    convoy_->m_End = convoy_->m_Path.Tail().Get();
  }

  CVXLandArea *home_ = nullptr, *island_ = nullptr, *other_ = nullptr;
  CConvoy* convoy_ = nullptr;
};

TEST_F(ConvoyTest, NeededTransportsAndProtection) {
  // Four provinces between friends: 5 transports.
  EXPECT_EQ(convoy_->GetNeededTransports(), 5);
  // A supply convoy between two enemy ports: 5 × 1.5 × 1.5 × 2 = 22.5.
  SetWar(1, 2, true);
  Route(B3, {B3, SEA_NORTH, SEA_ATL2, B4});
  convoy_->m_bSupplies = true;
  EXPECT_EQ(convoy_->GetNeededTransports(), 22);
  // 3 escorts on 6 provinces: 2.5 × combat value 39; with no path 15 × it.
  convoy_->m_Escorts = 3;
  Route(ISLAND, {ISLAND, SEA_ATL2, SEA_ATL1, A1, A2, A1});
  EXPECT_FLOAT_EQ(convoy_->GetProtection(), 5.0f);
  convoy_->m_Path.RemoveAll();
  EXPECT_FLOAT_EQ(convoy_->GetProtection(), 30.0f);
}

TEST_F(ConvoyTest, ADaysTransportFromAColonyHome) {
  // 10 transports, 5 needed: 2 × 10 + 5 − 5 = 20 of each resource.
  P(ISLAND).SetPool(CProvince::POOL_OIL, 30.0f);
  P(ISLAND).SetPool(CProvince::POOL_ENERGY, 50.0f);
  P(ISLAND).SetPool(CProvince::POOL_METAL, 8.0f);
  C(1)->m_Oil = C(1)->m_Energy = C(1)->m_Metal = 100.0f;
  convoy_->TickResources();
  EXPECT_FLOAT_EQ(P(ISLAND).GetPool(CProvince::POOL_OIL), 10.0f);
  EXPECT_FLOAT_EQ(P(ISLAND).GetPool(CProvince::POOL_ENERGY), 30.0f);
  EXPECT_FLOAT_EQ(P(ISLAND).GetPool(CProvince::POOL_METAL), 0.0f);
  EXPECT_FLOAT_EQ(C(1)->m_Oil, 120.0f);
  EXPECT_FLOAT_EQ(C(1)->m_Energy, 120.0f);
  EXPECT_FLOAT_EQ(C(1)->m_Metal, 108.0f);
  EXPECT_FLOAT_EQ(C(1)->Account(ACC_CONVOY_IN, RESOURCE_OIL), 20.0f);
  EXPECT_FLOAT_EQ(convoy_->m_Moved[0], 20.0f);
  EXPECT_FLOAT_EQ(convoy_->m_Moved[2], 8.0f);
}

TEST_F(ConvoyTest, OilShippedToADepotIsOnlyWhatLeftHome) {
  // From home to the island depot: 10 oil drawn there today, so 70 needed, 60 in its pool; the
  // capacity covers the lack of 10 but only 3 are at home: 3 arrive.
  Route(A1, {A1, SEA_ATL1, SEA_ATL2, ISLAND});
  convoy_->m_bEnergy = convoy_->m_bMetal = convoy_->m_bRareMaterials = false;
  P(ISLAND).SetSupplier(ISLAND);
  P(ISLAND).SetDrawnToday(10.0f, 0.0f);
  P(ISLAND).SetPool(CProvince::POOL_OIL, 60.0f);
  C(1)->m_Oil = 3.0f;
  convoy_->TickResources();
  EXPECT_FLOAT_EQ(C(1)->m_Oil, 0.0f);
  EXPECT_FLOAT_EQ(P(ISLAND).GetPool(CProvince::POOL_OIL), 63.0f);
  EXPECT_FLOAT_EQ(C(1)->Account(ACC_CONVOY_OUT, RESOURCE_OIL), 3.0f);
}

TEST_F(ConvoyTest, APuppetKeepsAThousandOfEachResource) {
  C(2)->m_pDiplomacy->m_Master = 1;
  Route(B3, {B3, SEA_NORTH, SEA_ATL2, SEA_ATL1, A1});
  // Five provinces: 6 needed, capacity 2 × 10 + 5 − 6 = 19.
  C(2)->m_Energy = 1005.0f;
  C(2)->m_Metal = 1500.0f;
  convoy_->m_bOil = false;
  convoy_->TickResources();
  EXPECT_FLOAT_EQ(C(2)->m_Energy, 1000.0f);
  EXPECT_FLOAT_EQ(C(2)->m_Metal, 1481.0f);
  EXPECT_FLOAT_EQ(C(1)->m_Energy, 5.0f);
  EXPECT_FLOAT_EQ(C(1)->m_Metal, 19.0f);
}

TEST_F(ConvoyTest, LossesNeverGoBelowNothing) {
  const struct {
    int escorts, transports;          // assigned
    int lostEscorts, lostTransports;  // requested
    int leftEscorts, leftTransports;
  } cases[] = {{3, 10, 5, 0, 0, 10}, {3, 10, 1, 2, 2, 8}, {3, 10, -4, 20, 3, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lostEscorts << " " << c.lostTransports);
    convoy_->m_Escorts = c.escorts;
    convoy_->m_Transports = c.transports;
    convoy_->m_LastAttacked = CDate{};
    CVXConvoyLossesEvent losses(_CVXEVT_CONVOY_LOSSES_, convoy_->GetID());
    losses.GetBlock()->convoy = convoy_->GetID();
    losses.GetBlock()->val1 = c.lostEscorts;
    losses.GetBlock()->val2 = c.lostTransports;
    losses.GetBlock()->val3 = SEA_ATL2;
    EXPECT_EQ(convoy_->Update(&losses), 0);
    EXPECT_EQ(convoy_->m_Escorts, c.leftEscorts);
    EXPECT_EQ(convoy_->m_Transports, c.leftTransports);
    EXPECT_EQ(convoy_->m_LastAttacked.GetHours(), CVXGame::GetCurrentDate().GetHours());
  }
}

TEST_F(ConvoyTest, EscortsWantedAtWarAfterAnAttack) {
  EXPECT_EQ((convoy_->CalcDesiredEscorts(), convoy_->m_DesiredEscorts), 0);
  SetWar(1, 2, true);
  CDate attacked = CVXGame::GetCurrentDate();
  attacked.AddDays(-2);
  convoy_->m_LastAttacked = attacked;
  // 10 ÷ 2 + 1, + 2 + 1 + 1 for an attack 2 days ago.
  convoy_->CalcDesiredEscorts();
  EXPECT_EQ(convoy_->m_DesiredEscorts, 10);
  // Too few transports and 11 or more of them: 11 ÷ 2 + 4 + 1; no recent attack.
  convoy_->m_LastAttacked = CDate{};
  convoy_->m_Transports = 11;
  Route(ISLAND, {ISLAND, SEA_ATL2, SEA_ATL1, A1, A2, A1, A2, A1, A2, A1, A2, A1});
  convoy_->CalcDesiredEscorts();
  EXPECT_EQ(convoy_->m_DesiredEscorts, 10);
}

TEST_F(ConvoyTest, PoolsFollowTheShipsAndTheBlockReadsBack) {
  C(1)->m_Transports = 7.0f;
  CVXConvoyEvent add(_CVXEVT_ADD_TRANSPORTS_, convoy_->GetID());
  add.GetBlock()->convoy = convoy_->GetID();
  add.GetBlock()->value = 4;
  convoy_->Update(&add);
  EXPECT_EQ(convoy_->m_Transports, 14);
  EXPECT_FLOAT_EQ(C(1)->m_Transports, 3.0f);
  convoy_->m_bSupplies = true;
  convoy_->m_LastAttacked.year = 1936;
  const std::string block = Written(convoy_->GetScript());
  // The id is free again for the copy.
  convoy_->CVXDynamicObject::Destroy();
  CConvoy copy(C(1));
  TextParser parser(Inside(block));
  EXPECT_EQ(copy.ParseFields(*parser), 0);
  EXPECT_EQ(Written(copy.GetScript()), block);
  EXPECT_EQ(copy.m_Start, ISLAND);
  EXPECT_EQ(copy.m_End, A1);
  // Without a path the block is malformed.
  CConvoy none(C(1));
  TextParser empty("transports = 3 }");
  EXPECT_EQ(none.ParseFields(*empty), -2);
}

// The server the priority request reaches on this machine: it keeps what it was given.
struct SeenRequest {
  unsigned type = 0;
  CVXID receiver;
  CVXID object;
  uint32_t value = 99;
  int count = 0;
};
SeenRequest gSeen;

class RequestRecorder : public CVXStaticObject {
 public:
  int Update(CVXEvent* event) override {
    auto* identity = static_cast<CVXIdentityEvent*>(event);
    gSeen.type = event->GetType();
    gSeen.receiver = event->GetReceiver();
    gSeen.object = identity->GetBlock()->object;
    gSeen.value = identity->GetBlock()->value;
    ++gSeen.count;
    return 1;
  }
};
RequestRecorder* gRequestRecorder = nullptr;

// The route request reaches the host's basic server, which finds the sea route from the
// convoy's start to its end and hands it, start first, to the convoy on every machine.
TEST_F(ConvoyTest, TheHostRoutesARequestedConvoyFromItsStartToItsEnd) {
  CVXServer server;
  convoy_->m_Path.RemoveAll();
  convoy_->m_Start = ISLAND;
  convoy_->m_End = A1;
  CVXConvoyEvent request(_CVXEVT_CONVOY_REQ_PATH_, BASIC_SERVER);
  request.GetBlock()->convoy = DynamicID(4712, 77);
  request.GetBlock()->value = 1;
  server.Update(&request);
  gEventScheduler.EmptyExternalList();
  std::vector<int> path;
  for (auto it = convoy_->m_Path.Head(); !it.IsNone(); it = it.Next()) path.push_back(it.Get());
  EXPECT_EQ(path, (std::vector<int>{ISLAND, SEA_ATL2, SEA_ATL1, A1}));

  // No sea route from the island to country 2's inland province: the convoy keeps its path.
  convoy_->m_End = B3;
  server.Update(&request);
  gEventScheduler.EmptyExternalList();
  EXPECT_EQ(convoy_->m_Path.GetSize(), 4);
}

// A convoy cancelled between two daily rebuilds of the areas' lists leaves none of them naming
// it, even where its end has moved since the last rebuild.
TEST_F(ConvoyTest, AConvoyGoneLeavesNoAreaNamingIt) {
  C(1)->m_Convoys.AddTail(convoy_);
  UpdateConvoyLists();
  ASSERT_TRUE(island_->GetConvoys().Contains(convoy_));
  ASSERT_TRUE(home_->GetEndingConvoys().Contains(convoy_));
  convoy_->m_End = B3;
  C(1)->m_Convoys.Remove(convoy_);
  delete convoy_;
  convoy_ = nullptr;
  EXPECT_TRUE(island_->GetConvoys().IsEmpty());
  EXPECT_TRUE(home_->GetEndingConvoys().IsEmpty());
  EXPECT_TRUE(other_->GetEndingConvoys().IsEmpty());
}

// Each kind of area, even when it is the only one besides the fixture's, lets go of a convoy that
// is freed; once every area is gone, a convoy freed still leaves the lists of its path.
TEST_F(ConvoyTest, AConvoyFreedLeavesAreasOfEveryKindAndWithNoAreasItsPath) {
  const int fixtureAreas = CVXOwnerArea::LiveCount();
  ASSERT_GE(fixtureAreas, 3) << "home, island and the other";
  const std::vector<std::pair<const char*, CVXOwnerArea* (*)()>> kinds = {
      {"land", []() -> CVXOwnerArea* { return new CVXLandArea; }},
      {"sea", []() -> CVXOwnerArea* { return new CVXSeaArea; }},
      {"lake", []() -> CVXOwnerArea* { return new CVXLakeArea; }},
  };
  for (const auto& [kind, make] : kinds) {
    CVXOwnerArea* area = make();
    EXPECT_EQ(CVXOwnerArea::LiveCount(), fixtureAreas + 1) << kind;
    P(SEA_NORTH).SetOwnerArea(area);
    auto* convoy = new CConvoy(C(2));
    area->GetConvoys().AddTail(convoy);
    area->GetEndingConvoys().AddTail(convoy);
    delete convoy;
    EXPECT_TRUE(area->GetConvoys().IsEmpty()) << kind;
    EXPECT_TRUE(area->GetEndingConvoys().IsEmpty()) << kind;
    P(SEA_NORTH).SetOwnerArea(nullptr);
    delete area;
    EXPECT_EQ(CVXOwnerArea::LiveCount(), fixtureAreas) << kind;
  }
  // The world's areas freed as a whole world's are: the convoy's path still lets go of it.
  C(1)->m_Convoys.AddTail(convoy_);
  UpdateConvoyLists();
  ASSERT_TRUE(P(SEA_ATL1).GetConvoys().Contains(convoy_));
  CVXOwnerArea::CleanupAllOwnerAreas();
  home_ = island_ = other_ = nullptr;
  EXPECT_EQ(CVXOwnerArea::LiveCount(), fixtureAreas - 3);
  C(1)->m_Convoys.Remove(convoy_);
  delete convoy_;
  convoy_ = nullptr;
  for (int id : {ISLAND, SEA_ATL2, SEA_ATL1, A1})
    EXPECT_TRUE(P(id).GetConvoys().IsEmpty()) << "province " << id;
}

// Every convoy list of the provinces and of the three areas, in order.
std::vector<std::vector<intptr_t>> ConvoyLists(std::initializer_list<CVXOwnerArea*> areas) {
  std::vector<std::vector<intptr_t>> lists;
  for (int id = 0; id < PROVINCE_SLOTS; ++id) {
    CProvince* p = CProvince::GetProvince(id);
    if (p == nullptr) continue;
    std::vector<intptr_t> countries, convoys;
    for (auto it = p->GetConvoyCountries().Head(); !it.IsNone(); it = it.Next())
      countries.push_back(it.Get());
    for (auto it = p->GetConvoys().Head(); !it.IsNone(); it = it.Next())
      convoys.push_back(reinterpret_cast<intptr_t>(it.Get()));
    lists.push_back(countries);
    lists.push_back(convoys);
  }
  for (CVXOwnerArea* area : areas)
    for (CList<CConvoy*>* list : {&area->GetConvoys(), &area->GetEndingConvoys()}) {
      std::vector<intptr_t> convoys;
      for (auto it = list->Head(); !it.IsNone(); it = it.Next())
        convoys.push_back(reinterpret_cast<intptr_t>(it.Get()));
      lists.push_back(convoys);
    }
  return lists;
}

// The hourly lists, kept while nothing they are made from changed, equal the lists made again
// after each change: a convoy added, rerouted, its end moved, a second one of another country,
// the first handed over, an hour with no change, and a convoy deleted.
TEST_F(ConvoyTest, TheHourlyListsEqualTheRebuiltOnes) {
  auto* second = new CConvoy(C(2));
  second->m_Path.AddTail(B3);
  second->m_Path.AddTail(SEA_NORTH);
  second->m_Path.AddTail(B4);
  second->m_Start = B3;
  second->m_End = B4;
  const auto lists = [&] { return ConvoyLists({home_, island_, other_}); };
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"a convoy added", [&] { C(1)->m_Convoys.AddTail(convoy_); }},
      {"rerouted",
       [&] {
         Route(ISLAND, {ISLAND, SEA_ATL2, SEA_NORTH, B3});
       }},
      {"its end moved", [&] { convoy_->m_End = A1; }},
      {"a second convoy", [&] { C(2)->m_Convoys.AddTail(second); }},
      {"handed over",
       [&] {
         C(1)->m_Convoys.Remove(convoy_);
         C(2)->m_Convoys.AddHead(convoy_);
         convoy_->m_pOwner = C(2);
       }},
      {"no change", [] {}},
      {"the second deleted",
       [&] {
         C(2)->m_Convoys.Remove(second);
         delete second;
         second = nullptr;
       }},
  };
  for (const auto& [change, apply] : steps) {
    UpdateConvoyLists();
    apply();
    UpdateConvoyLists();
    const auto kept = lists();
    RebuildConvoyLists();
    EXPECT_EQ(kept, lists()) << change;
  }
  EXPECT_TRUE(P(SEA_NORTH).GetConvoys().Contains(convoy_));
  C(2)->m_Convoys.Remove(convoy_);
  delete second;
}

TEST_F(ConvoyTest, ThePriorityCommandNamesTheConvoyByItsId) {
  const CWorldLinks savedCommands = gWorldLinks;
  const CWorldLinks savedEconomy = gWorldLinks;
  const CWorldLinks savedSession = gWorldLinks;
  const CWorldLinks savedCountry = gWorldLinks;
  const CWorldLinks savedMap = gWorldLinks;
  RequestRecorder recorder;
  gRequestRecorder = &recorder;
  gSeen = SeenRequest{};
  CVXStaticObject::SetServerLookup([]() -> CVXStaticObject* { return gRequestRecorder; });

  C(1)->PrioConvoy(convoy_);
  // Its copy for the other machines: there are none here.
  gEventScheduler.EmptyExternalList();

  CVXStaticObject::SetServerLookup(nullptr);
  gRequestRecorder = nullptr;
  gWorldLinks = savedCommands;
  gWorldLinks = savedEconomy;
  gWorldLinks = savedSession;
  gWorldLinks = savedCountry;
  gWorldLinks = savedMap;
  // Processed here as a global event: the investment server sees type 418 with the convoy's id
  // and a zero value.
  EXPECT_EQ(gSeen.count, 1);
  EXPECT_EQ(gSeen.type, 418u);
  EXPECT_EQ(gSeen.receiver, INVESTMENT_SERVER);
  EXPECT_EQ(gSeen.object, DynamicID(4712, 77));
  EXPECT_EQ(gSeen.value, 0u);
}

}  // namespace
