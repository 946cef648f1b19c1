// A change of hands: the old owner's units in a conquered province are destroyed, and the idle
// air units based in a province that changes controller are deleted.
#include <vector>

#include "country/CountryInstall.h"
#include "military/MilitaryInstall.h"
#include "military/UnitConquest.h"
#include "session/event.h"
#include "tests/military/UnitsFixture.h"

namespace {

class UnitConquestTest : public UnitsFixture {
 protected:
  void SetUp() override {
    UnitsFixture::SetUp();
    InstallMilitaryLinks();
    InstallCountryLinks();  // the countries receive their unit events
  }
  void TearDown() override {
    CVXStaticObject::SetCountryLookup(nullptr);
    for (CVXCountry* c : {own_, foe_})
      while (!c->GetUnits().IsEmpty()) delete c->GetUnits().Head().Get();
    UnitsFixture::TearDown();
  }

  // The kills the deletions queued reach their units.
  static void DeliverKills() {
    while (CVXEvent* event = gEventScheduler.Pop()) ProcessLocalEvent(event);
  }

  // A unit of the kind with one division, standing in the province; the world deletes it.
  template <class Kind>
  Kind& Loose(CVXCountry* owner, int province, int base = 0) {
    auto* unit = new Kind;
    unit->CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
    unit->SetCountry(owner);
    owner->GetUnits().AddTail(unit);
    unit->SetLocation(province);
    unit->baseProvince = base;
    P(province).GetUnitList().AddTail(unit);
    Add(*unit, DIV_INFANTRY);
    return *unit;
  }
};

TEST_F(UnitConquestTest, TheOldOwnersOwnUnitsInTheConqueredProvinceAreDestroyed) {
  const int before = CVXUnit::unit_counter;
  Loose<TestArmy>(own_, kBorder);
  Loose<TestAir>(own_, kHome, kBorder);  // based in the conquered province
  CVXUnit& elsewhere = Loose<TestArmy>(own_, kHome);
  CVXUnit& taken = Loose<TestArmy>(own_, kBorder);
  taken.SetOriginalOwner(foe_->GetCountryID());  // a unit it took over keeps standing
  CVXUnit& enemy = Loose<TestArmy>(foe_, kBorder);
  ASSERT_EQ(CVXUnit::unit_counter, before + 5);

  DestroyConqueredUnits(P(kBorder), *own_);
  DeliverKills();
  EXPECT_EQ(CVXUnit::unit_counter, before + 3);
  std::vector<CVXUnit*> left;
  for (auto it = own_->GetUnits().Head(); !it.IsNone(); it = it.Next()) left.push_back(it.Get());
  EXPECT_EQ(left, (std::vector<CVXUnit*>{&elsewhere, &taken}));
  EXPECT_TRUE(P(kBorder).GetUnitList().Contains(&enemy));
  EXPECT_EQ(P(kBorder).GetUnitList().GetSize(), 2);
}

TEST_F(UnitConquestTest, OnlyTheIdleAirUnitsBasedInTheProvinceAreDeleted) {
  const int before = CVXUnit::unit_counter;
  Loose<TestAir>(own_, kBorder, kBorder);
  CVXUnit& visiting = Loose<TestAir>(own_, kBorder, kHome);
  CVXUnit& army = Loose<TestArmy>(own_, kBorder, kBorder);
  CVXUnit& enemyBased = Loose<TestAir>(foe_, kBorder, kBorder);
  DeleteIdleAirUnits(P(kBorder));
  DeliverKills();
  EXPECT_EQ(CVXUnit::unit_counter, before + 2);
  EXPECT_TRUE(own_->GetUnits().Contains(&visiting));
  EXPECT_TRUE(own_->GetUnits().Contains(&army));
  EXPECT_FALSE(foe_->GetUnits().Contains(&enemyBased)) << "whoever owns it";
}

}  // namespace
