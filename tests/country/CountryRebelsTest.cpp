// The rebels' monthly stack merge on the host: two stacks in a province ask to merge, a lone
// army marches on the first neighbouring province its owner still holds, or on the capital.
#include <vector>

#include "military/LandUnit.h"
#include "session/EventClasses.h"
#include "tests/military/UnitsFixture.h"

namespace {

struct Request {
  unsigned type;
  DynamicID unit;
  int province;
};
std::vector<Request>* gRequests = nullptr;

// The host's servers as the rebels reach them.
class ServerRecorder : public CVXStaticObject {
 public:
  int Update(CVXEvent* event) override {
    if (event->GetType() == _CVXEVT_UNITMOVE_ADD_DEST_) {
      const auto* b = static_cast<CVXUnitMoveAddDestEvent*>(event)->GetBlock();
      gRequests->push_back({event->GetType(), b->unit, b->province});
    } else if (event->GetType() == _CVXEVT_REQUEST_MERGE_) {
      const auto* b = static_cast<CVXUnitMergeEvent*>(event)->GetBlock();
      gRequests->push_back({event->GetType(), b->merged, 0});
    }
    return 3;
  }
};
ServerRecorder* gServer = nullptr;

class RebelsTest : public UnitsFixture {
 protected:
  static constexpr int kFar = 6;  // a province of ours beyond the front

  void SetUp() override {
    UnitsFixture::SetUp();
    InstallMilitaryLinks();
    gCountryControl[REBEL_COUNTRY] = CONTROL_REBELS;
    CVXCountry::ConstructCountry(REBEL_COUNTRY);
    rebels_ = CVXCountry::Get(REBEL_COUNTRY);
    gRequests = &requests_;
    gServer = &server_;
    CVXStaticObject::SetServerLookup([]() -> CVXStaticObject* { return gServer; });
    // Our home and the far province stay ours; the border province is in the rebels' hands.
    for (int id : {kHome, kBorder, kFar}) P(id).SetOwner(own_);
    P(kFar).InitController(own_);
    P(kBorder).InitController(rebels_);
    P(kEnemy).SetOwner(foe_);
    own_->m_Capital = kFar;
  }
  void TearDown() override {
    CVXStaticObject::SetServerLookup(nullptr);
    gRequests = nullptr;
    gServer = nullptr;
    UnitsFixture::TearDown();
  }

  // A rebel army with one division, standing in and listed by the province.
  CVXUnit& RebelArmy(int province) {
    CVXUnit& army = Unit<CVXLandUnit>(rebels_, province);
    Add(army, DIV_MILITIA);
    P(province).AddUnit(&army);
    return army;
  }

  CVXCountry* rebels_ = nullptr;
  std::vector<Request> requests_;
  ServerRecorder server_;
};

TEST_F(RebelsTest, ALoneArmyMarchesOnTheFirstNeighbourItsOwnerStillHolds) {
  CVXUnit& army = RebelArmy(kBorder);
  rebels_->MergeAllRebels();
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].type, static_cast<unsigned>(_CVXEVT_UNITMOVE_ADD_DEST_));
  EXPECT_EQ(requests_[0].unit, army.GetID());
  EXPECT_EQ(requests_[0].province, kHome) << "the enemy's neighbour is not the owner's";
  P(kBorder).RemoveUnit(&army);
}

TEST_F(RebelsTest, WithNoNeighbourLeftTheArmyMarchesOnTheCapital) {
  P(kHome).InitController(rebels_);
  CVXUnit& army = RebelArmy(kBorder);
  rebels_->MergeAllRebels();
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].province, kFar);
  P(kBorder).RemoveUnit(&army);
}

TEST_F(RebelsTest, TwoStacksInAProvinceAskToMerge) {
  CVXUnit& first = RebelArmy(kBorder);
  CVXUnit& second = RebelArmy(kBorder);
  rebels_->MergeAllRebels();
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].type, static_cast<unsigned>(_CVXEVT_REQUEST_MERGE_));
  EXPECT_EQ(requests_[0].unit, second.GetID());
  P(kBorder).RemoveUnit(&first);
  P(kBorder).RemoveUnit(&second);
}

}  // namespace
