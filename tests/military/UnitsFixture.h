#pragma once
// A small world for the unit tests: three land provinces and a sea zone, two countries at war,
// the id registries afresh, and armies, fleets and air units of test kinds made from divisions
// with values easy to work by hand.
#include <cstring>
#include <memory>
#include <vector>

#include "../core/DataFolderFixture.h"
#include "map/MapTypes.h"
#include "military/Unit.h"
#include "script/NewText.h"
#include "session/Scheduler.h"
#include "session/timer.h"
#include "tests/military/MilitaryFixture.h"

// The three kinds as far as the unit object needs them.
enum ETestUnitKind { TEST_AIR, TEST_NAVAL, TEST_LAND };
template <int Kind>
class TestUnit : public CVXUnit {
 public:
  int ParseFields(CVXParser&) override { return 0; }
  bool isLandUnit() const override { return Kind == TEST_LAND; }
  bool isNavalUnit() const override { return Kind == TEST_NAVAL; }
  bool isAirUnit() const override { return Kind == TEST_AIR; }
  float GetMaintenanceCost() override { return 0.5f * static_cast<float>(GetSize()); }
  void SetTechSpriteLevel() override {}
  float GetPower() override { return static_cast<float>(GetSize()); }
  int GetUnitSize() const override { return GetSize(); }
  float GetInternalUnitSize() const override { return static_cast<float>(GetSize()); }
  float GetInternalTotalSize() const override { return static_cast<float>(GetSize()); }
};
using TestArmy = TestUnit<TEST_LAND>;
using TestFleet = TestUnit<TEST_NAVAL>;
using TestAir = TestUnit<TEST_AIR>;

// A temporary data folder entered for a test that reads files.
struct ScratchFolder : DataFolderTest {
  void TestBody() override {}
  using DataFolderTest::SetUp;
  using DataFolderTest::TearDown;
  using DataFolderTest::WriteFile;
};

class UnitsFixture : public MilitaryFixture {
 protected:
  static constexpr int kHome = 1, kBorder = 2, kEnemy = 3, kSea = 4;

  void SetUp() override {
    MilitaryFixture::SetUp();
    CIdentity::TotalInit(NOID, 0);
    own_ = &MakeOwn();
    foe_ = &Make(2);
    Relation(1, 2).m_bAtWar = true;
    Relation(2, 1).m_bAtWar = true;
    own_->m_pDiplomacy->m_bAtWar = true;
    foe_->m_pDiplomacy->m_bAtWar = true;
    for (bool& enabled : own_->m_EnabledTasks) enabled = true;
    P(kSea).SetTerrain(TERRAIN_OCEAN);
    P(kHome).InitController(own_);
    P(kBorder).InitController(own_);
    P(kEnemy).InitController(foe_);
    Link(kHome, kBorder);
    Link(kBorder, kEnemy);
  }

  void TearDown() override {
    units_.clear();
    // Copies queued for other machines (there are none here) and events left queued.
    gEventScheduler.EmptyExternalList();
    gEventScheduler.Erase();
    delete gpTimer;
    gpTimer = nullptr;
    CIdentity::TotalCleanup();
    MilitaryFixture::TearDown();
  }

  // The first country, the one whose units the tests mostly make.
  virtual CVXCountry& MakeOwn() { return Make(1); }

  static void Link(int a, int b) {
    P(a).AddNeighbor(Adjacent{b, 0, 0});
    P(b).AddNeighbor(Adjacent{a, 0, 0});
  }

  // A text of the database; a key given before keeps its first text.
  static void Text(const char* key, const char* text) {
    if (std::strcmp(TextStrings.GetString(key), "UNKNOWN STRING WANTED\n") != 0) return;
    char* copy = new char[std::strlen(text) + 1];
    std::strcpy(copy, text);
    TextStrings.Add(key, copy);
  }

  static void SetDate(const CDate& date) {
    if (gpTimer == nullptr) gpTimer = new CVXTimer(15);
    gpTimer->SetDate(date);
  }

  // A unit of the kind for the owner, standing in the province, registered under a new id.
  template <class Kind>
  Kind& Unit(CVXCountry* owner, int location = kHome) {
    auto unit = std::make_unique<Kind>();
    unit->CVXDynamicObject::Create(CVXDynamicObject::GetUniqueDynamicID());
    unit->SetCountry(owner);
    if (owner) owner->GetUnits().AddTail(unit.get());
    unit->SetLocation(location);
    Kind& made = *unit;
    units_.push_back(std::move(unit));
    return made;
  }

  // A unit of the kind standing in (and listed by) the province.
  template <class Kind>
  Kind& Stand(CVXCountry* owner, int province) {
    Kind& unit = Unit<Kind>(owner, province);
    unit.SetNotUnderDevelopment();
    P(province).AddUnit(&unit);
    return unit;
  }

  // A division of the type added to the unit, which owns it from then on.
  template <class Division = CLandDivision>
  static Division& Add(CVXUnit& unit, VLTDivisionType type, float strength = 100.0f,
                       float organisation = 30.0f, float speed = 4.0f) {
    auto* d = new Division;
    d->SetType(type);
    d->strength = strength;
    d->max_strength = 100.0f;
    d->organisation = organisation;
    d->defaultorganisation = 60.0f;
    d->maxspeed = speed;
    d->SetUnit(&unit);
    unit.AddTail(d);
    return *d;
  }

  CVXCountry* own_ = nullptr;
  CVXCountry* foe_ = nullptr;
  std::vector<std::unique_ptr<CVXUnit>> units_;
};
