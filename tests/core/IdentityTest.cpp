// Tests of the id-based objects and their registries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Debug.h"
#include "core/Identity.h"

namespace {

// Runs the call and gives the release assertion's text, or "" when it did not stop.
std::string FatalText(const std::function<void()>& call) {
  try {
    call();
  } catch (const CReleaseAssertion& e) {
    return e.what();
  }
  return "";
}

// Receivers of our own for the kinds other code owns: provinces, countries, the router.
struct TestProvince : CIdentity {};
struct TestStatic : CVXStaticObject {
  using CVXStaticObject::CVXStaticObject;
};
struct TestDynamic : CVXDynamicObject {
  using CVXDynamicObject::CVXDynamicObject;
};

// Counts the virtual Destroy calls that Create makes on an object that already holds an id.
struct CountingIdentity : CIdentity {
  int destroys = 0;
  bool Destroy() override {
    ++destroys;
    return CIdentity::Destroy();
  }
};

TestProvince gProvinces[3];
TestStatic gRouter;
TestStatic gCountries[2];
// The largest province slot and country index the lookups were asked for: the game's lookups
// index arrays of 2,612 provinces and 186 countries.
uint32_t gLargestSlot = 0, gLargestIndex = 0;

// A fresh game on machine 0 before each test, nothing afterwards; the lookups of other code are
// our receivers above.
class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    CIdentity::TotalInit(NOID, 0);
    CIdentity::SetProvinceLookup(nullptr);
    CVXStaticObject::SetServerLookup(nullptr);
    CVXStaticObject::SetCountryLookup(nullptr);
  }
  void TearDown() override {
    CIdentity::TotalCleanup();
    CIdentity::SetProvinceLookup(nullptr);
    CVXStaticObject::SetServerLookup(nullptr);
    CVXStaticObject::SetCountryLookup(nullptr);
  }
  static void InstallLookups() {
    gLargestSlot = gLargestIndex = 0;
    CIdentity::SetProvinceLookup([](uint32_t slot) -> CIdentity* {
      gLargestSlot = std::max(gLargestSlot, slot);
      return slot < 3 ? &gProvinces[slot] : nullptr;
    });
    CVXStaticObject::SetServerLookup([]() -> CVXStaticObject* { return &gRouter; });
    CVXStaticObject::SetCountryLookup([](uint32_t index) -> CVXStaticObject* {
      gLargestIndex = std::max(gLargestIndex, index);
      return index < 2 ? &gCountries[index] : nullptr;
    });
  }
};

TEST(VXID, FixedIds) {
  struct Case {
    CVXID id;
    uint16_t type;
    uint32_t number;
  } cases[] = {
      {NOID, 0, 0},
      {TARGET_FROM_AIR, 0, 2},
      {TARGET_FROM_CONVOY, 0, 3},
      {ALLFRONTENDS, 1, 0xFFFFFFFF},
      {ALLSERVER, 2, 0xFFFFFFFF},
      {BASIC_SERVER, 2, 1},
      {COMBAT_SERVER, 2, 2},
      {ALLCOMBATS, 2, 2},
      {UNIT_SERVER, 2, 3},
      {COT_SERVER, 2, 4},
      {LEADER_SERVER, 2, 5},
      {INVESTMENT_SERVER, 2, 6},
      {EVENT_SERVER, 2, 7},
      {NATIVE_SERVER, 2, 8},
      {DIPLOMACY_SERVER, 2, 9},
      {ALLCOUNTRIES, 3, 0xFFFFFFFF},
      {BASIC_CLIENT, 8, 1},
      {ALLID, 0xFFFF, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.id.type, c.type);
    EXPECT_EQ(c.id.number, c.number);
  }
  EXPECT_EQ(ALLCOMBATS, COMBAT_SERVER);
  EXPECT_EQ(CVXID(), NOID);
}

TEST(VXID, EqualWhenBothFieldsAreEqual) {
  EXPECT_EQ(CVXID(6, 5), CVXID(6, 5));
  EXPECT_NE(CVXID(6, 5), CVXID(7, 5));
  EXPECT_NE(CVXID(6, 5), CVXID(6, 6));
  EXPECT_EQ(DynamicID(4712, 3), CVXID(4712, 3));
}

TEST(VXID, EightBytesWithZeroFill) {
  const CVXID id(0x1234, 0x89ABCDEF);
  const unsigned char expected[8] = {0x34, 0x12, 0x00, 0x00, 0xEF, 0xCD, 0xAB, 0x89};
  EXPECT_EQ(std::memcmp(&id, expected, sizeof expected), 0);
}

TEST(VXID, ScriptTypeAbove32760IsFatalAndNegativesWrapTo16Bits) {
  struct Case {
    int value;
    uint16_t stored;
    const char* fatal;
  } cases[] = {
      {0, 0, ""},
      {6, 6, ""},
      {32760, 32760, ""},
      {32761, 0, "Illegal id-type 32761"},
      {-1, 0xFFFF, ""},
      {-2, 0xFFFE, ""},
      {70000, 0, "Illegal id-type 70000"},
  };
  for (const Case& c : cases) {
    CVXID id(9, 9);
    EXPECT_EQ(FatalText([&] { id.SetScriptType(c.value); }), c.fatal) << c.value;
    if (!*c.fatal) {
      EXPECT_EQ(id.type, c.stored) << c.value;
    }
  }
}

TEST_F(Registry, RegisteredTypesAreLeadersEventsTechnologiesAndCreatorNumbers) {
  struct Case {
    uint16_t type;
    bool registered;
  } cases[] = {
      {0, false},    {1, false},   {2, false},   {3, false},     {4, false},     {5, false},
      {6, true},     {7, true},    {8, false},   {16, false},    {17, true},     {18, false},
      {4711, false}, {4712, true}, {9422, true}, {0xFFFE, true}, {0xFFFF, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CIdentity::IsRegisteredType(c.type), c.registered) << c.type;
    // Only the registered ones become findable in the registry.
    TestProvince object;
    object.Create(c.type, 42);
    EXPECT_EQ(CIdentity::GetObjectFromID(CVXID(c.type, 42)), c.registered ? &object : nullptr)
        << c.type;
  }
}

TEST_F(Registry, IdentityLookupsByType) {
  InstallLookups();
  CIdentity leader(CVXID(6, 1)), event(CVXID(7, 1)), tech(CVXID(17, 1)), made(CVXID(4713, 1));
  CIdentity client(BASIC_CLIENT);
  struct Case {
    CVXID id;
    CIdentity* expected;
  } cases[] = {
      {{6, 1}, &leader},        {{7, 1}, &event},         {{17, 1}, &tech},
      {{4713, 1}, &made},       {{6, 2}, nullptr},        {{4712, 1}, nullptr},
      {{4, 0}, &gProvinces[0]}, {{4, 2}, &gProvinces[2]}, {{4, 3}, nullptr},
      {{4, 2611}, nullptr},     {{4, 2612}, nullptr},     {{4, 0xFFFFFFFF}, nullptr},
      {BASIC_CLIENT, nullptr},  {BASIC_SERVER, nullptr},  {{3, 0}, nullptr},
      {{1, 0}, nullptr},        {NOID, nullptr},          {ALLID, nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CIdentity::GetObjectFromID(c.id), c.expected) << c.id.type << "/" << c.id.number;
  EXPECT_EQ(gLargestSlot, 2611u) << "slots beyond the province array are not looked up";
}

TEST_F(Registry, StaticLookupsGiveTheRouterForEveryServerAndTheCountryOfTheIndex) {
  struct Case {
    CVXID id;
    CVXStaticObject* expected;
  } cases[] = {
      {BASIC_SERVER, &gRouter}, {COMBAT_SERVER, &gRouter}, {DIPLOMACY_SERVER, &gRouter},
      {ALLSERVER, &gRouter},    {{2, 0}, &gRouter},        {{3, 0}, &gCountries[0]},
      {{3, 1}, &gCountries[1]}, {{3, 2}, nullptr},         {{3, 186}, nullptr},
      {ALLCOUNTRIES, nullptr},  {{4, 0}, nullptr},         {{6, 1}, nullptr},
      {BASIC_CLIENT, nullptr},  {NOID, nullptr},           {ALLID, nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CVXStaticObject::GetObjectFromID(c.id), nullptr) << "no lookups yet";
  InstallLookups();
  for (const Case& c : cases) {
    EXPECT_EQ(CVXStaticObject::GetObjectFromID(c.id), c.expected)
        << c.id.type << "/" << c.id.number;
  }
  EXPECT_EQ(gLargestIndex, 2u) << "indexes beyond the country array are not looked up";
}

TEST_F(Registry, ARegisteredIdTakenTwiceIsFatal) {
  CIdentity first(CVXID(6, 5));
  CIdentity second;
  EXPECT_EQ(FatalText([&] { second.Create(CVXID(6, 5)); }),
            "Database Mismatch (type = 6 / id 5 ) already used!");
  // Also when the object asks again for its own id.
  EXPECT_EQ(FatalText([&] { first.Create(CVXID(6, 5)); }),
            "Database Mismatch (type = 6 / id 5 ) already used!");
  EXPECT_EQ(CIdentity::GetObjectFromID(CVXID(6, 5)), &first);
  EXPECT_EQ(second.GetID(), NOID);
}

TEST_F(Registry, UnregisteredIdsMayBeGivenTwice) {
  for (const CVXID& id : {CVXID(4, 7), BASIC_CLIENT}) {
    CIdentity a, b;
    EXPECT_TRUE(a.Create(id));
    EXPECT_TRUE(b.Create(id));
    EXPECT_TRUE(a.Create(id));
    EXPECT_EQ(a.GetID(), id);
    EXPECT_EQ(b.GetID(), id);
  }
  EXPECT_EQ(CIdentity::_pHashTable->GetCount(), 0u);
}

TEST_F(Registry, DestroyingTwiceGivesTrueThenFalseAndKeepsTheNumber) {
  for (const CVXID& id : {CVXID(6, 9), CVXID(4712, 9), CVXID(4, 9), CVXID(8, 9)}) {
    CIdentity object(id);
    EXPECT_TRUE(object.Destroy());
    EXPECT_EQ(object.GetID(), CVXID(ID_DESTROYED, 9));
    EXPECT_FALSE(object.Destroy());
    EXPECT_EQ(object.GetID(), CVXID(ID_DESTROYED, 9));
    EXPECT_EQ(CIdentity::GetObjectFromID(id), nullptr);
  }
  EXPECT_EQ(CIdentity::_pHashTable->GetCount(), 0u);
}

TEST_F(Registry, ADestroyedIdCanBeTakenAgainAndTheObjectRecreated) {
  CIdentity object(CVXID(7, 3));
  object.Destroy();
  CIdentity other(CVXID(7, 3));
  EXPECT_EQ(CIdentity::GetObjectFromID(CVXID(7, 3)), &other);
  EXPECT_TRUE(object.Create(CVXID(7, 4)));
  EXPECT_EQ(CIdentity::GetObjectFromID(CVXID(7, 4)), &object);
}

TEST_F(Registry, RecreatingUnderANewIdUnregistersTheOldOne) {
  CountingIdentity object;
  object.Create(CVXID(6, 1));
  EXPECT_EQ(object.destroys, 0);
  object.Create(CVXID(17, 2));
  EXPECT_EQ(object.destroys, 1);
  EXPECT_EQ(CIdentity::GetObjectFromID(CVXID(6, 1)), nullptr);
  EXPECT_EQ(CIdentity::GetObjectFromID(CVXID(17, 2)), &object);
  // Moving to an unregistered id only stores it, and leaves nothing behind in the registry.
  object.Create(CVXID(4, 5));
  EXPECT_EQ(object.destroys, 1);
  EXPECT_EQ(CIdentity::GetObjectFromID(CVXID(17, 2)), nullptr);
  EXPECT_EQ(CIdentity::_pHashTable->GetCount(), 0u);
  EXPECT_EQ(object.GetID(), CVXID(4, 5));
  // From an unregistered id to a registered one, the old id is destroyed first.
  object.Create(CVXID(7, 3));
  EXPECT_EQ(object.destroys, 2);
  EXPECT_EQ(CIdentity::GetObjectFromID(CVXID(7, 3)), &object);
}

// Ids read from files may carry the destroyed type or NOID; such objects are registered too and
// must leave the registry when they die.
TEST_F(Registry, ObjectsRegisteredUnderTheDestroyedTypeOrNoIdLeaveWhenDeleted) {
  auto identity = std::make_unique<CIdentity>(CVXID(ID_DESTROYED, 5));
  auto dynamic = std::make_unique<TestDynamic>(DynamicID(NOID));
  EXPECT_EQ(CIdentity::GetObjectFromID(CVXID(ID_DESTROYED, 5)), identity.get());
  EXPECT_EQ(CVXDynamicObject::GetObjectFromID(NOID), dynamic.get());
  EXPECT_FALSE(identity->Destroy());
  EXPECT_FALSE(dynamic->Destroy());
  identity = std::make_unique<CIdentity>(CVXID(ID_DESTROYED, 5));
  dynamic = std::make_unique<TestDynamic>(DynamicID(NOID));
  identity->Create(CVXID(6, 5));
  dynamic->Create(DynamicID(4712, 5));
  identity.reset();
  dynamic.reset();
  EXPECT_EQ(CIdentity::GetObjectFromID(CVXID(ID_DESTROYED, 5)), nullptr);
  EXPECT_EQ(CVXDynamicObject::GetObjectFromID(NOID), nullptr);
  EXPECT_EQ(CIdentity::_pHashTable->GetCount() + CVXDynamicObject::_pHashTable->GetCount(), 0u);
}

TEST_F(Registry, DeletingAnIdentityUnregistersIt) {
  auto object = std::make_unique<CIdentity>(CVXID(6, 77));
  EXPECT_EQ(CIdentity::GetObjectFromID(CVXID(6, 77)), object.get());
  object.reset();
  EXPECT_EQ(CIdentity::GetObjectFromID(CVXID(6, 77)), nullptr);
  EXPECT_EQ(CIdentity::_pHashTable->GetCount(), 0u);
}

TEST_F(Registry, CreateWithTypeAndNumberCutsTheTypeTo16Bits) {
  CIdentity object;
  EXPECT_TRUE(object.Create(0x10006ul, 5ul));
  EXPECT_EQ(object.GetID(), CVXID(6, 5));
  EXPECT_EQ(CIdentity::GetObjectFromID(CVXID(6, 5)), &object);
}

TEST_F(Registry, NewIdsShareOneCounterOfThisMachinesCreatorNumber) {
  EXPECT_EQ(CIdentity::CurrentID, CVXID(4712, 0));
  EXPECT_EQ(CIdentity::GetRandomID(), CVXID(4712, 1));
  EXPECT_EQ(CVXDynamicObject::GetUniqueDynamicID(), DynamicID(4712, 2));
  CIdentity identity;
  identity.Create();
  EXPECT_EQ(identity.GetID(), CVXID(4712, 3));
  TestDynamic dynamic;
  dynamic.Create();
  EXPECT_EQ(dynamic.GetID(), DynamicID(4712, 4));
  EXPECT_EQ(CIdentity::GetObjectFromID(CVXID(4712, 3)), &identity);
  EXPECT_EQ(CVXDynamicObject::GetObjectFromID(DynamicID(4712, 4)), &dynamic);
}

TEST_F(Registry, MachinesOfDifferentPlayerIndexesNeverDrawTheSameId) {
  std::vector<CVXID> drawn;
  for (int index : {0, 1}) {
    CIdentity::TotalInit(NOID, index);
    for (int i = 0; i < 3; ++i) drawn.push_back(CIdentity::GetRandomID());
  }
  EXPECT_EQ(drawn,
            (std::vector<CVXID>{{4712, 1}, {4712, 2}, {4712, 3}, {4713, 1}, {4713, 2}, {4713, 3}}));
}

TEST_F(Registry, InitWithNoIdStartsAnEmptyGameForThePlayerIndex) {
  CIdentity leader(CVXID(6, 1));
  TestDynamic unit(DynamicID(4712, 1));
  CIdentity::GetRandomID();
  CIdentity::TotalInit(NOID, 2);
  EXPECT_EQ(CIdentity::CurrentID, CVXID(4714, 0));
  EXPECT_TRUE(CIdentity::_bIsInited);
  EXPECT_EQ(CIdentity::_pHashTable->GetCount(), 0u);
  EXPECT_EQ(CVXDynamicObject::_pHashTable->GetCount(), 0u);
  EXPECT_EQ(CIdentity::GetObjectFromID(CVXID(6, 1)), nullptr);
  EXPECT_EQ(CVXDynamicObject::GetObjectFromID(DynamicID(4712, 1)), nullptr);
  // The objects are untouched; one that takes the old id again is not unlinked by them.
  EXPECT_EQ(leader.GetID(), CVXID(6, 1));
  CIdentity newLeader(CVXID(6, 1));
  TestDynamic newUnit(DynamicID(4712, 1));
  EXPECT_TRUE(leader.Destroy());
  EXPECT_TRUE(unit.Destroy());
  EXPECT_EQ(CIdentity::GetObjectFromID(CVXID(6, 1)), &newLeader);
  EXPECT_EQ(CVXDynamicObject::GetObjectFromID(DynamicID(4712, 1)), &newUnit);
}

TEST_F(Registry, AStoredCounterOnlyCountsForThisMachinesCreatorNumber) {
  struct Case {
    int playerIndex;
    CVXID stored;
    CVXID current;
  } cases[] = {
      {2, {4714, 500}, {4714, 500}},
      {0, {4714, 500}, {4712, 0}},
      {0, {4712, 12}, {4712, 12}},
      {1, {4712, 12}, {4713, 0}},
  };
  for (const Case& c : cases) {
    CIdentity::TotalInit(NOID, c.playerIndex);
    CIdentity leader(CVXID(6, 1));
    CIdentity::TotalInit(c.stored, 0);
    EXPECT_EQ(CIdentity::CurrentID, c.current) << c.playerIndex << " " << c.stored.type;
    // The registries are kept, not rebuilt.
    EXPECT_EQ(CIdentity::GetObjectFromID(CVXID(6, 1)), &leader);
  }
  // Without registries a stored counter creates them.
  CIdentity::TotalCleanup();
  CIdentity::TotalInit(CVXID(4712, 5), 0);
  EXPECT_TRUE(CIdentity::_bIsInited);
  EXPECT_EQ(CIdentity::CurrentID, NOID);
}

TEST_F(Registry, WithoutRegistriesLookupsAreNullAndDestroyIsFalse) {
  TestDynamic unit(DynamicID(4712, 1));
  CIdentity leader(CVXID(6, 1));
  CIdentity::TotalCleanup();
  EXPECT_FALSE(CIdentity::_bIsInited);
  EXPECT_EQ(CIdentity::CurrentID, NOID);
  EXPECT_EQ(CIdentity::GetObjectFromID(CVXID(6, 1)), nullptr);
  EXPECT_EQ(CVXDynamicObject::GetObjectFromID(DynamicID(4712, 1)), nullptr);
  EXPECT_FALSE(leader.Destroy());
  EXPECT_FALSE(unit.Destroy());
  EXPECT_EQ(leader.GetID(), CVXID(6, 1));
  // A registered id cannot be given without a registry; an unregistered one can.
  CIdentity late;
  EXPECT_EQ(FatalText([&] { late.Create(CVXID(7, 1)); }), "No id registry for (type = 7 / id 1 )");
  EXPECT_EQ(FatalText([&] { TestDynamic orphan(DynamicID(4712, 9)); }),
            "No id registry for (type = 4712 / id 9 )");
  EXPECT_TRUE(late.Create(CVXID(4, 1)));
}

TEST_F(Registry, DynamicObjectsRegisterUnderAnyType) {
  TestDynamic a(DynamicID(4712, 1)), b(DynamicID(3, 1)), c(DynamicID(0, 5));
  EXPECT_EQ(CVXDynamicObject::GetObjectFromID(DynamicID(4712, 1)), &a);
  EXPECT_EQ(CVXDynamicObject::GetObjectFromID(DynamicID(3, 1)), &b);
  EXPECT_EQ(CVXDynamicObject::GetObjectFromID(DynamicID(0, 5)), &c);
  EXPECT_EQ(CVXDynamicObject::GetObjectFromID(DynamicID(4713, 1)), nullptr);
  // The identity registry knows nothing of them.
  EXPECT_EQ(CIdentity::GetObjectFromID(CVXID(4712, 1)), nullptr);
  EXPECT_EQ(CVXDynamicObject::_pHashTable->GetCount(), 3u);
}

TEST_F(Registry, ADynamicIdTakenTwiceIsFatal) {
  TestDynamic unit(DynamicID(4712, 44));
  TestDynamic other;
  EXPECT_EQ(FatalText([&] { other.Create(DynamicID(4712, 44)); }),
            "Database Mismatch (type = 4712 / id 44 ) already used!");
  EXPECT_EQ(FatalText([&] { unit.Create(DynamicID(4712, 44)); }),
            "Database Mismatch (type = 4712 / id 44 ) already used!");
  EXPECT_EQ(CVXDynamicObject::GetObjectFromID(DynamicID(4712, 44)), &unit);
}

TEST_F(Registry, ADestroyedDynamicObjectHoldsNoIdAndIsGone) {
  auto unit = std::make_unique<TestDynamic>(DynamicID(4712, 8));
  EXPECT_TRUE(unit->Destroy());
  EXPECT_EQ(unit->GetID(), NOID);
  EXPECT_FALSE(unit->Destroy());
  EXPECT_EQ(CVXDynamicObject::GetObjectFromID(DynamicID(4712, 8)), nullptr);
  // Re-creating moves it; deleting unregisters it.
  unit->Create(DynamicID(4712, 9));
  unit->Create(DynamicID(4712, 10));
  EXPECT_EQ(CVXDynamicObject::GetObjectFromID(DynamicID(4712, 9)), nullptr);
  EXPECT_EQ(CVXDynamicObject::GetObjectFromID(DynamicID(4712, 10)), unit.get());
  unit.reset();
  EXPECT_EQ(CVXDynamicObject::GetObjectFromID(DynamicID(4712, 10)), nullptr);
  EXPECT_EQ(CVXDynamicObject::_pHashTable->GetCount(), 0u);
}

TEST_F(Registry, TheDynamicRegistrysEpochMovesWithEveryEntryAndLeaving) {
  // A lookup kept under an epoch stays right while the epoch stays.
  uint32_t epoch = CVXDynamicObject::GetRegistryEpoch();
  auto moved = [&epoch] {
    const uint32_t now = CVXDynamicObject::GetRegistryEpoch();
    const bool changed = now != epoch && now != 0;
    epoch = now;
    return changed;
  };
  auto unit = std::make_unique<TestDynamic>(DynamicID(4712, 8));
  EXPECT_TRUE(moved());
  EXPECT_EQ(CVXDynamicObject::GetObjectFromID(DynamicID(4712, 8)), unit.get());
  EXPECT_FALSE(moved()) << "a lookup changes nothing";
  unit->Create(DynamicID(4712, 9));
  EXPECT_TRUE(moved());
  EXPECT_TRUE(unit->Destroy());
  EXPECT_TRUE(moved());
  EXPECT_FALSE(unit->Destroy());
  EXPECT_FALSE(moved()) << "nothing left the registry";
  unit->Create(DynamicID(4712, 9));
  EXPECT_TRUE(moved());
  unit.reset();
  EXPECT_TRUE(moved());
  CIdentity::TotalCleanup();
  EXPECT_TRUE(moved());
  CIdentity::TotalInit(NOID, 0);
  EXPECT_TRUE(moved());
}

// A lookup kept under its id's epoch is answered again while that epoch stays: after every
// kind of change the kept answers that still count agree with a fresh lookup, and objects made
// and gone under other ids leave most of them standing.
TEST_F(Registry, ALookupKeptUnderItsIdsEpochAgreesWithAFreshOne) {
  constexpr int kIds = 600;
  // Three types apart from this machine's counter, whose ids the changes below draw too.
  auto idOf = [](int k) { return DynamicID(static_cast<uint16_t>(5000 + k % 3), 5 + 7 * k); };
  struct SKept {
    uint32_t epoch = 0;  // 0: nothing kept
    CVXDynamicObject* object = nullptr;
  };
  std::vector<SKept> kept(kIds);
  std::vector<std::unique_ptr<TestDynamic>> objects(kIds);
  // Checks every kept answer whose epoch stayed, keeps a fresh one for the others and gives how
  // many were still standing.
  auto check = [&](const char* what) {
    int standing = 0;
    for (int k = 0; k < kIds; ++k) {
      const uint32_t epoch = CVXDynamicObject::GetIdEpoch(idOf(k));
      EXPECT_NE(epoch, 0u);
      CVXDynamicObject* fresh = CVXDynamicObject::GetObjectFromID(idOf(k));
      if (kept[k].epoch == epoch) {
        ++standing;
        EXPECT_EQ(kept[k].object, fresh) << what << " " << k;
      }
      kept[k] = {epoch, fresh};
    }
    return standing;
  };
  check("first");
  for (int k = 0; k < kIds; k += 2) objects[k] = std::make_unique<TestDynamic>(idOf(k));
  check("made");
  EXPECT_EQ(check("unchanged"), kIds) << "a lookup moves no epoch";
  // One object at a time, in an order that mixes the ids: each change leaves most answers.
  uint32_t draw = 12345;
  int least = kIds;
  for (int step = 0; step < 400; ++step) {
    draw = draw * 1103515245u + 12345u;
    const int k = static_cast<int>((draw >> 8) % kIds);
    switch (step % 4) {
      case 0:  // the one held leaves, a new one takes an id of the counter
        objects[k] = std::make_unique<TestDynamic>();
        objects[k]->Create();
        break;
      case 1: objects[k].reset(); break;
      case 2:
        if (objects[k] == nullptr) objects[k] = std::make_unique<TestDynamic>(idOf(k));
        break;
      case 3:
        if (objects[k] != nullptr) objects[k]->Destroy();
        break;
    }
    least = std::min(least, check("changed"));
  }
  EXPECT_GT(least, kIds * 9 / 10) << "a change elsewhere moves few epochs";
  // An object takes another id; the one it held leaves.
  for (int k = 1; k < kIds; k += 5) {
    if (objects[k] == nullptr) continue;
    if (objects[k - 1] != nullptr) objects[k - 1].reset();
    objects[k]->Create(idOf(k - 1));
    check("given another id");
  }
  // A registry made anew moves every epoch.
  CIdentity::TotalCleanup();
  EXPECT_EQ(check("cleaned up"), 0);
  CIdentity::TotalInit(NOID, 0);
  EXPECT_EQ(check("made anew"), 0);
  for (auto& object : objects) object.reset();
  check("deleted");
  TestDynamic fresh(idOf(3));
  check("one made in the new registry");
  EXPECT_EQ(CVXDynamicObject::GetObjectFromID(idOf(3)), &fresh);
}

TEST_F(Registry, StaticObjectsHoldTheirIdWithoutRegistering) {
  TestStatic country(StaticID(3, 12));
  EXPECT_EQ(country.GetID(), CVXID(3, 12));
  TestStatic server;
  EXPECT_EQ(server.GetID(), NOID);
  EXPECT_TRUE(server.Create(UNIT_SERVER));
  EXPECT_EQ(server.GetID(), UNIT_SERVER);
  EXPECT_TRUE(server.Destroy());
  EXPECT_EQ(server.GetID(), NOID);
  EXPECT_EQ(CIdentity::_pHashTable->GetCount() + CVXDynamicObject::_pHashTable->GetCount(), 0u);
}

TEST_F(Registry, DefaultUpdatesHandleNothing) {
  CIdentity identity;
  TestStatic object;
  TestDynamic dynamic;
  EXPECT_EQ(identity.Update(nullptr), 0);
  EXPECT_EQ(object.Update(nullptr), 0);
  EXPECT_EQ(dynamic.Update(nullptr), 0);
}

TEST_F(Registry, MaxIdsPerCreatorNumber) {
  CIdentity a(CVXID(4712, 7)), b(CVXID(4712, 3)), c(CVXID(4714, 0xFFFFFFF0)), leader(CVXID(6, 900));
  CIdentity beyond(CVXID(4716, 50));
  TestDynamic d(DynamicID(4713, 9)), e(DynamicID(4712, 8)), f(DynamicID(3, 1000));
  // Lower numbers of one creator in both registries, whatever the order of their walk.
  CIdentity g(CVXID(4713, 20)), h(CVXID(4713, 1));
  TestDynamic i(DynamicID(4713, 2)), j(DynamicID(4713, 4));
  CVXID ids[4];
  CIdentity::GetMaxID(ids, 4);
  const CVXID expected[4] = {{4712, 8}, {4713, 20}, {4714, 0xFFFFFFF0}, {4715, 0}};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(ids[k], expected[k]) << k;
  CIdentity::GetMaxID(nullptr, 0);  // nothing asked, nothing written
}

}  // namespace

// A registry and its index as the tests below see them, for the identities (registered types)
// and for the dynamic objects.
struct TestRegistered : CIdentity {
  using CIdentity::CIdentity;
};
struct IdentityRegistry {
  using Object = TestRegistered;
  using Base = CIdentity;
  static CHashTable<CVXID, CIdentity>* Table() { return CIdentity::_pHashTable; }
  static const CIdIndex<CIdentity>& Index() { return CIdentity::GetRegistryIndex(); }
  static CIdentity* Find(const CVXID& id) { return CIdentity::GetObjectFromID(id); }
};
struct DynamicRegistry {
  using Object = TestDynamic;
  using Base = CVXDynamicObject;
  static CHashTable<DynamicID, CVXDynamicObject>* Table() { return CVXDynamicObject::_pHashTable; }
  static const CIdIndex<CVXDynamicObject>& Index() { return CVXDynamicObject::GetRegistryIndex(); }
  static CVXDynamicObject* Find(const CVXID& id) {
    return CVXDynamicObject::GetObjectFromID(DynamicID(id));
  }
};

// The look-ups go through an index kept beside the registry's chains: after objects are made,
// destroyed, given new ids and deleted, and after the registry is made anew, the index holds
// exactly the registry's entries.
template <class Registry>
void TheIndexHoldsTheRegistrysEntriesAfterEveryChange() {
  using Object = typename Registry::Object;
  auto agrees = [] {
    uint32_t seen = 0;
    bool found = true;
    Registry::Table()->ForEach([&](const typename Registry::Base* o) {
      ++seen;
      found = found && Registry::Find(o->GetID()) == o;
    });
    return found && seen == Registry::Index().GetCount();
  };
  std::vector<std::unique_ptr<Object>> made;
  for (uint32_t n = 1; n <= 3000; ++n)
    made.push_back(std::make_unique<Object>(CVXID(4712, n * 8191)));  // one chain
  EXPECT_TRUE(agrees()) << "made";
  for (size_t i = 0; i < made.size(); i += 3) made[i]->Destroy();
  EXPECT_TRUE(agrees()) << "destroyed";
  EXPECT_EQ(Registry::Find(CVXID(4712, 8191)), nullptr);
  EXPECT_EQ(Registry::Find(CVXID(4712, 2 * 8191)), made[1].get());
  for (size_t i = 1; i < made.size(); i += 3) made[i]->Create(CVXID(4713, i));
  EXPECT_TRUE(agrees()) << "given new ids";
  EXPECT_EQ(Registry::Find(CVXID(4712, 2 * 8191)), nullptr);
  EXPECT_EQ(Registry::Find(CVXID(4713, 1)), made[1].get());
  for (size_t i = 2; i < made.size(); i += 3) made[i].reset();
  EXPECT_TRUE(agrees()) << "deleted";
  EXPECT_EQ(Registry::Index().GetCount(), 1000u);
  CIdentity::TotalCleanup();
  EXPECT_EQ(Registry::Index().GetCount(), 0u);
  CIdentity::TotalInit(NOID, 0);
  EXPECT_EQ(Registry::Find(CVXID(4713, 1)), nullptr) << "a new registry";
  made.clear();  // objects of the old registry leave nothing behind
  EXPECT_TRUE(agrees());
  Object fresh(CVXID(4713, 1));
  EXPECT_EQ(Registry::Find(CVXID(4713, 1)), &fresh);
  EXPECT_TRUE(agrees());
}

TEST_F(Registry, TheIdentityIndexHoldsTheRegistrysEntriesAfterEveryChange) {
  TheIndexHoldsTheRegistrysEntriesAfterEveryChange<IdentityRegistry>();
}

TEST_F(Registry, TheDynamicIndexHoldsTheRegistrysEntriesAfterEveryChange) {
  TheIndexHoldsTheRegistrysEntriesAfterEveryChange<DynamicRegistry>();
}

// The computer players' agents are identities of their own creator number (4776). A dynamic
// object may still be entered under that number (a saved or sent id): it is found, first by
// the dynamic look-up, for as long as it is entered, whatever else comes and goes.
TEST_F(Registry, DynamicObjectsUnderTheComputerPlayersNumberAreFoundWhileEntered) {
  constexpr uint16_t own = CIdentity::kOwnCreator;
  ASSERT_EQ(own, 4776);
  TestRegistered agent(CVXID(own, 1));
  EXPECT_EQ(CIdentity::GetObjectFromID(CVXID(own, 1)), &agent);
  EXPECT_EQ(CVXDynamicObject::GetObjectFromID(DynamicID(own, 1)), nullptr);
  {
    TestDynamic a(DynamicID(own, 2)), b(DynamicID(own, 3)), other(DynamicID(4712, 2));
    EXPECT_EQ(CVXDynamicObject::GetObjectFromID(DynamicID(own, 2)), &a);
    EXPECT_EQ(CVXDynamicObject::GetObjectFromID(DynamicID(own, 3)), &b);
    EXPECT_EQ(CVXDynamicObject::GetObjectFromID(DynamicID(own, 1)), nullptr);
    // One leaves by Destroy, then takes an id of another number; the other is still found.
    EXPECT_TRUE(a.Destroy());
    EXPECT_EQ(CVXDynamicObject::GetObjectFromID(DynamicID(own, 2)), nullptr);
    EXPECT_EQ(CVXDynamicObject::GetObjectFromID(DynamicID(own, 3)), &b);
    a.Create(DynamicID(4712, 9));
    EXPECT_EQ(CVXDynamicObject::GetObjectFromID(DynamicID(own, 3)), &b);
    // Given a new id of the same number, it is found under that one.
    b.Create(DynamicID(own, 4));
    EXPECT_EQ(CVXDynamicObject::GetObjectFromID(DynamicID(own, 3)), nullptr);
    EXPECT_EQ(CVXDynamicObject::GetObjectFromID(DynamicID(own, 4)), &b);
    // Taking that number from another one counts once.
    a.Create(DynamicID(own, 5));
    EXPECT_EQ(CVXDynamicObject::GetObjectFromID(DynamicID(own, 5)), &a);
  }
  EXPECT_EQ(CVXDynamicObject::GetObjectFromID(DynamicID(own, 4)), nullptr);
  EXPECT_EQ(CVXDynamicObject::_pHashTable->GetCount(), 0u);
  // A registry made anew starts with none; an object of the old one leaving changes nothing.
  auto stale = std::make_unique<TestDynamic>(DynamicID(own, 6));
  CIdentity::TotalCleanup();
  CIdentity::TotalInit(NOID, 0);
  TestDynamic fresh(DynamicID(own, 7));
  stale.reset();
  EXPECT_EQ(CVXDynamicObject::GetObjectFromID(DynamicID(own, 7)), &fresh);
  EXPECT_EQ(CVXDynamicObject::GetObjectFromID(DynamicID(own, 6)), nullptr);
}
