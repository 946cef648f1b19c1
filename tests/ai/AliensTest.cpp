// The hostile power: peace refused on the spot, its stocks topped up by a full 99999, its bombs
// and bases, the troops it is given by draw while its forces are small, and its daily wars on
// neighbours, alliance members and, by chance, everybody else.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "../country/DiplomacyWorld.h"
#include "../country/EventRecorder.h"
#include "ai/Aliens.h"
#include "core/Random.h"
#include "politics/Building.h"
#include "session/EventClasses.h"

using namespace fx;

namespace {

// An army whose size the test sets.
class SizedArmy : public CVXLandUnit {
 public:
  SizedArmy(CVXCountry* owner, int size) : CVXLandUnit(owner), size_(size) {}
  int GetTotalSize() const override { return size_; }

 private:
  int size_;
};

class AliensTest : public DiplomacyWorld {
 protected:
  void SetUp() override {
    DiplomacyWorld::SetUp();
    auto* aliens = new CVXAliens;
    aliens->Create(StaticID(ID_COUNTRY, ALIENS_COUNTRY));
    aliens->m_pDiplomacy->Init();
    CVXCountry::_pCountry[ALIENS_COUNTRY] = aliens;
    aliens_ = aliens;
    // Its capital is country 1's A2, taken and held.
    Hold(A2, ALIENS_COUNTRY, ALIENS_COUNTRY);
    aliens->m_Capital = aliens->m_ActingCapital = A2;
    for (int id = 1; id <= 5; ++id)
      for (bool& flag : C(id)->m_Neighbours) flag = false;
    vxsrand(11);
    recorder_ = std::make_unique<EventRecorder>();
  }
  void TearDown() override {
    recorder_.reset();
    gEventScheduler.Erase();
    DiplomacyWorld::TearDown();
  }
  // The step of a day on the host: what it sent.
  std::vector<SentEvent> Day() {
    CVXTimerEvent day(_CVXEVT_TIMER_DAY_, CVXID(ID_COUNTRY, ALIENS_COUNTRY));
    day.GetBlock()->date = CVXGame::GetCurrentDate();
    return recorder_->Run([&] { aliens_->handleTimerDay(&day); });
  }
  static std::vector<int> Declared(const std::vector<SentEvent>& sent) {
    std::vector<int> targets;
    for (const SentEvent& e : sent)
      if (e.type == _CVXEVT_REQ_SETUP_WAR_) targets.push_back(e.At<int>(44));
    return targets;
  }
  static std::vector<int> DivisionTypes(const std::vector<SentEvent>& sent) {
    std::vector<int> types;
    for (const SentEvent& e : sent)
      if (e.type == _CVXEVT_CREATE_DIVISION_) types.push_back(e.At<uint8_t>(24));
    return types;
  }

  CVXAliens* aliens_ = nullptr;
  std::unique_ptr<EventRecorder> recorder_;
};

TEST_F(AliensTest, APeaceOfferIsDeclinedWhateverItsTerms) {
  CVXPeaceOfferEvent offer(_CVXEVT_OFFER_PEACE_, CVXID(ID_COUNTRY, ALIENS_COUNTRY));
  offer.GetBlock()->country = 1;
  offer.GetBlock()->offer = DynamicID(ID_CREATOR_BASE, 77);
  const auto sent = recorder_->Run([&] { aliens_->handleOfferPeace(&offer); });
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, _CVXEVT_REQ_DECLINE_PEACE_);
}

TEST_F(AliensTest, StocksBelow99999GainAFull99999) {
  const struct {
    float before, after;
  } cases[] = {{99998.5f, 199997.5f}, {100000.0f, 100000.0f}, {0.0f, 99999.0f}};
  for (const auto& c : cases) {
    aliens_->m_Supplies = c.before;
    aliens_->m_Oil = c.before;
    aliens_->m_Nukes = 0;
    Day();
    // The day's own economy runs after the top-up; what it draws here is nothing.
    EXPECT_FLOAT_EQ(aliens_->m_Oil, c.after) << c.before;
    EXPECT_EQ(aliens_->m_Nukes, 1) << "a bomb is always at hand";
  }
}

TEST_F(AliensTest, TheCapitalGetsItsAirBaseOnceAndKeepsIt) {
  ASSERT_EQ(P(A2).GetAirBase(), nullptr);
  Day();
  CBuilding* base = P(A2).GetAirBase();
  ASSERT_NE(base, nullptr);
  EXPECT_FLOAT_EQ(base->GetSize(), 10.0f);
  EXPECT_EQ(base->GetLocation(), A2);
  base->SetCurrentSize(3.0f);
  Day();
  EXPECT_EQ(P(A2).GetAirBase(), base);
  EXPECT_FLOAT_EQ(base->GetCurrentSize(), 3.0f) << "not rebuilt or resized";
}

// Without a naval base the draws 0 to 2 give infantry: only land and air types appear.
TEST_F(AliensTest, TroopsAreDrawnWithoutShipsUnlessANavalBaseExists) {
  std::set<int> types;
  for (int t : DivisionTypes(recorder_->Run([&] { aliens_->GetTroops(200); }))) types.insert(t);
  EXPECT_EQ(types, (std::set<int>{DIV_INFANTRY, DIV_ARMOR, DIV_INTERCEPTOR, DIV_STRATEGIC_BOMBER}));
  aliens_->m_NavalBaseCount = 1;
  types.clear();
  for (int t : DivisionTypes(recorder_->Run([&] { aliens_->GetTroops(200); }))) types.insert(t);
  EXPECT_EQ(types, (std::set<int>{DIV_INFANTRY, DIV_ARMOR, DIV_INTERCEPTOR, DIV_STRATEGIC_BOMBER,
                                  DIV_TRANSPORT, DIV_CARRIER, DIV_DESTROYER}));
  EXPECT_TRUE(DivisionTypes(recorder_->Run([&] { aliens_->GetTroops(0); })).empty());
}

TEST_F(AliensTest, NewTroopsComeWhileTheForcesAreSmall) {
  auto* army = new SizedArmy(aliens_, 1000);
  aliens_->m_Units.AddTail(army);
  EXPECT_TRUE(DivisionTypes(Day()).empty()) << "1000 is enough";
  aliens_->m_Units.RemoveAll();
  delete army;
  army = new SizedArmy(aliens_, 999);
  aliens_->m_Units.AddTail(army);
  for (int day = 0; day < 20; ++day) {
    const size_t made = DivisionTypes(Day()).size();
    EXPECT_TRUE(made == 1 || made == 2) << made;
  }
}

TEST_F(AliensTest, WarIsDeclaredOnNeighboursAllianceMembersAndByChanceOnOthers) {
  auto* army = new SizedArmy(aliens_, 1000);  // no troops: only the wars are sent
  aliens_->m_Units.AddTail(army);
  C(1)->m_Neighbours[ALIENS_COUNTRY] = true;
  C(3)->m_pAlliance = Alliance({3, 4}, false);
  int onTwo = 0;
  const int days = 100;
  for (int day = 0; day < days; ++day) {
    const std::vector<int> targets = Declared(Day());
    EXPECT_EQ(std::count(targets.begin(), targets.end(), 1), 1) << "the neighbour, every day";
    EXPECT_EQ(std::count(targets.begin(), targets.end(), 3), 1) << "the alliance member";
    onTwo += static_cast<int>(std::count(targets.begin(), targets.end(), 2));
  }
  // One chance in five a day for a country outside any alliance.
  EXPECT_GT(onTwo, 5);
  EXPECT_LT(onTwo, 40);
  SetWar(ALIENS_COUNTRY, 1, true);
  const std::vector<int> targets = Declared(Day());
  EXPECT_EQ(std::count(targets.begin(), targets.end(), 1), 0) << "a war exists";
  C(3)->m_pAlliance = nullptr;
}

}  // namespace
