// A merge reaches the units through the world state's entry: every division of the merged unit
// is handed, in order, to the unit that stays through its owner's add-division command.
#include <vector>

#include "military/MilitaryInstall.h"
#include "military/UnitServer.h"
#include "session/EventClasses.h"
#include "tests/military/UnitsFixture.h"

namespace {

struct Moved {
  unsigned type;
  CVXID receiver;
  CVXID unit;
  CVXID division;
};
std::vector<Moved>* gMoved = nullptr;

// The countries as the merge reaches them: what they are asked is kept.
class CountryRecorder : public CVXStaticObject {
 public:
  int Update(CVXEvent* event) override {
    const auto* block = static_cast<CVXAddDivisionEvent*>(event)->GetBlock();
    gMoved->push_back({event->GetType(), event->GetReceiver(), block->unit, block->division});
    return 0;
  }
};
CountryRecorder* gCountries = nullptr;

class UnitMergeTest : public UnitsFixture {
 protected:
  void SetUp() override {
    UnitsFixture::SetUp();
    InstallMilitaryLinks();
    gMoved = &moved_;
    gCountries = &recorder_;
    CVXStaticObject::SetCountryLookup([](uint32_t) -> CVXStaticObject* { return gCountries; });
  }
  void TearDown() override {
    CVXStaticObject::SetCountryLookup(nullptr);
    gMoved = nullptr;
    gCountries = nullptr;
    UnitsFixture::TearDown();
  }
  std::vector<Moved> moved_;
  CountryRecorder recorder_;
};

TEST_F(UnitMergeTest, EveryDivisionOfTheMergedUnitGoesToTheUnitThatStays) {
  auto& stays = Unit<TestArmy>(own_, kHome);
  Add(stays, DIV_INFANTRY);
  auto& merged = Unit<TestArmy>(own_, kHome);
  std::vector<CVXID> divisions;
  for (VLTDivisionType type : {DIV_INFANTRY, DIV_ARMOR, DIV_CAVALRY}) {
    CDivision& d = Add(merged, type);
    d.CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
    d.SetCountry(own_);
    divisions.push_back(d.GetID());
  }
  CVXUnitServer::MoveDivisions(merged.GetID(), stays.GetID());
  ASSERT_EQ(moved_.size(), 3u);
  for (size_t i = 0; i < moved_.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(moved_[i].type, unsigned(_CVXEVT_ADD_DIVISION_));
    EXPECT_EQ(moved_[i].receiver, CVXID(ID_COUNTRY, 1));
    EXPECT_EQ(moved_[i].unit, stays.GetID());
    EXPECT_EQ(moved_[i].division, divisions[i]);
  }
  moved_.clear();
  CVXUnitServer::MoveDivisions(CVXID(ID_CREATOR_BASE, 9999), stays.GetID());
  EXPECT_TRUE(moved_.empty()) << "a unit that is gone moves nothing";
}

}  // namespace
