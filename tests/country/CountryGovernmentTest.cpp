// Tests of the ministers' effects and of the government update.
#include <cstddef>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <vector>

#include "CountryFixture.h"
#include "country/CountryLinks.h"
#include "politics/DomesticPolicy.h"
#include "politics/Minister.h"
#include "politics/MinisterReplacement.h"
#include "session/timer.h"

namespace {

class CountryGovernmentTest : public CountryFixture {
 protected:
  void SetUp() override {
    CountryFixture::SetUp();
    if (CVXDynamicObject::_pHashTable == nullptr) CIdentity::TotalInit(NOID, 0);
    std::memcpy(savedMatrix_, CVXDomesticPolicy::_IdeologyMatrix, sizeof savedMatrix_);
    country = &Make(2);
    SetIdeology(4);
  }
  void TearDown() override {
    ministers_.clear();
    std::memcpy(CVXDomesticPolicy::_IdeologyMatrix, savedMatrix_, sizeof savedMatrix_);
    CountryFixture::TearDown();
  }

  // The country's ideology: the cell of the ideology matrix its two sliders point at.
  void SetIdeology(int ideology) {
    const CVXDomesticPolicy& policy = *country->m_pDomesticPolicy;
    CVXDomesticPolicy::_IdeologyMatrix[policy.GetSlider(POLICY_DEMOCRATIC)]
                                      [policy.GetSlider(POLICY_POLITICAL_LEFT)] = ideology;
  }

  // A minister of the registry under id n, made or changed.
  DynamicID Minister(uint32_t n, int personality, int category = 4, int position = 0,
                     int startYear = 0, bool cabinet = false) {
    std::unique_ptr<CMinister>& minister = ministers_[n];
    if (minister == nullptr) {
      minister = std::make_unique<CMinister>();
      minister->CVXDynamicObject::Create(DynamicID(MINISTER_TYPE_ID, n));
    }
    minister->SetPersonality(personality);
    minister->SetCategory(category);
    minister->SetPosition(position);
    minister->SetStartYear(startYear);
    minister->GetCabinets().RemoveAll();
    if (cabinet) minister->AddCabinet(CABINET_RULING);
    return minister->GetID();
  }
  void Appoint(int position, int personality) {
    country->m_Ministers[position] =
        Minister(100 + static_cast<uint32_t>(position), personality, 4, position);
  }
  void Offer(const DynamicID& id, int position) {
    country->m_MinisterReplacements.AddTail(new CMinisterReplacement{id, position});
  }

  CVXCountry* country = nullptr;

 private:
  std::map<uint32_t, std::unique_ptr<CMinister>> ministers_;
  int32_t savedMatrix_[10][10] = {};
};

TEST_F(CountryGovernmentTest, TheMoneyMultiplierOfTheHeadsOfStateAndGovernment) {
  const struct {
    int head, government;
    float money;
  } cases[] = {{60, 79, 0.45f}, {66, 79, 0.45f}, {67, 80, 1.75f},
               {-1, 72, 0.95f}, {62, -1, 0.9f},  {-1, -1, 1.0f}};
  for (const auto& c : cases) {
    country->m_Ministers[HeadOfState] = NOID;
    country->m_Ministers[HeadOfGovernment] = NOID;
    if (c.head >= 0) Appoint(HeadOfState, c.head);
    if (c.government >= 0) Appoint(HeadOfGovernment, c.government);
    EXPECT_NEAR(country->GetMinisterModifier(RESOURCE_MONEY), c.money, 1e-5f)
        << c.head << " " << c.government;
    EXPECT_FLOAT_EQ(country->GetMinisterModifier(RESOURCE_METAL), 1.0f);
  }
}

TEST_F(CountryGovernmentTest, DivisionMultipliersAreClampedTheOthersAreNot) {
  Appoint(ChiefOfAir, 49);
  EXPECT_NEAR(country->GetMinisterModifier(DIV_STRATEGIC_BOMBER), 1.1f, 1e-5f);
  EXPECT_NEAR(country->GetMinisterModifier(DIV_NAVAL_BOMBER), 0.95f, 1e-5f);
  EXPECT_FLOAT_EQ(country->GetMinisterModifier(DIV_BATTLESHIP), 1.0f);
  // The deepest cut: a head of state 59 and 60 cannot both hold; 60 on infantry with every cut.
  Appoint(HeadOfState, 60);
  Appoint(ChiefOfStaff, 35);
  Appoint(ChiefOfArmy, 39);
  Appoint(HeadOfGovernment, 75);
  EXPECT_NEAR(country->GetMinisterModifier(DIV_INFANTRY), 1.0f - 0.05f - 0.25f - 0.05f - 0.05f,
              1e-5f);
  // A modifier never makes a division free.
  Appoint(ChiefOfStaff, 34);
  Appoint(ChiefOfArmy, 40);
  EXPECT_NEAR(country->GetMinisterModifier(EXTRA_ARTILLERY), 0.9f, 1e-5f);
  Appoint(ArmamentMinister, 9);
  Appoint(MinisterOfIntelligence, 27);
  EXPECT_NEAR(country->GetMinisterModifier(TECH_INDUSTRY), 0.85f, 1e-5f);
  EXPECT_NEAR(country->GetMinisterModifier(TECH_GROUP_5), 0.95f, 1e-5f);
}

TEST_F(CountryGovernmentTest, AKeptMinisterFollowsItsPositionAndTheRegistry) {
  // The minister a position names is kept between askings; what it answers must follow a changed
  // personality, another minister named, and an object made anew or gone under the same id.
  Appoint(ChiefOfStaff, 36);
  EXPECT_EQ(country->GetMinisterPersonality(ChiefOfStaff), 36);
  EXPECT_NEAR(country->GetMinisterMoraleModifier(), 1.2f, 1e-6f);
  Appoint(ChiefOfStaff, 35);  // the same object, its personality changed
  EXPECT_EQ(country->GetMinisterPersonality(ChiefOfStaff), 35);
  EXPECT_NEAR(country->GetMinisterMoraleModifier(), 1.0f, 1e-6f);
  const DynamicID other = Minister(900, 36);
  country->m_Ministers[ChiefOfStaff] = other;
  EXPECT_EQ(country->GetMinisterPersonality(ChiefOfStaff), 36);
  {
    // The same id, a new object: the old one leaves the registry first.
    auto* old = dynamic_cast<CMinister*>(CVXDynamicObject::GetObjectFromID(other));
    ASSERT_NE(old, nullptr);
    const uint32_t before = CVXDynamicObject::GetRegistryEpoch();
    old->CVXDynamicObject::Destroy();
    EXPECT_NE(CVXDynamicObject::GetRegistryEpoch(), before);
    EXPECT_EQ(country->GetMinisterPersonality(ChiefOfStaff), -1);
    CMinister fresh;
    fresh.CVXDynamicObject::Create(other);
    fresh.SetPersonality(33);
    EXPECT_EQ(country->GetMinisterPersonality(ChiefOfStaff), 33);
    EXPECT_EQ(country->GetMinister(ChiefOfStaff), &fresh);
  }
  // The object is gone with its scope: the position names nobody.
  EXPECT_EQ(country->GetMinisterPersonality(ChiefOfStaff), -1);
  country->m_Ministers[ChiefOfStaff] = NOID;
  EXPECT_EQ(country->GetMinisterPersonality(ChiefOfStaff), -1);
}

// An object of the registry that is no minister.
struct CNotAMinister : CVXDynamicObject {
  int32_t filler[4] = {};
};

TEST_F(CountryGovernmentTest, AKeptMinisterIsCastAgainForAnObjectOfAnotherTypeInItsPlace) {
  // A changed registry keeps the minister while the id still finds the same object of the same
  // type; another object made where the minister lay, under its id, is not taken for it.
  const DynamicID id(MINISTER_TYPE_ID, 950);
  alignas(std::max_align_t) unsigned char storage[sizeof(CMinister) + sizeof(CNotAMinister) + 64];
  auto* minister = new (storage) CMinister;
  minister->CVXDynamicObject::Create(id);
  minister->SetPersonality(36);
  country->m_Ministers[ChiefOfStaff] = id;
  EXPECT_EQ(country->GetMinister(ChiefOfStaff), minister);
  CNotAMinister unrelated;
  unrelated.Create(DynamicID(MINISTER_TYPE_ID, 951));  // a new epoch
  EXPECT_EQ(country->GetMinister(ChiefOfStaff), minister);
  EXPECT_EQ(country->GetMinisterPersonality(ChiefOfStaff), 36);
  // The registry's object of both lies at the same address.
  const auto* base = static_cast<CVXDynamicObject*>(minister);
  const ptrdiff_t offset = reinterpret_cast<const unsigned char*>(base) - storage;
  minister->~CMinister();
  auto* other = new (storage + offset) CNotAMinister;
  ASSERT_EQ(static_cast<CVXDynamicObject*>(other), base);
  other->Create(id);
  EXPECT_EQ(country->GetMinister(ChiefOfStaff), nullptr);
  EXPECT_EQ(country->GetMinisterPersonality(ChiefOfStaff), -1);
  other->~CNotAMinister();
  // A minister again in the same place: found, with its own personality.
  minister = new (storage) CMinister;
  minister->CVXDynamicObject::Create(id);
  minister->SetPersonality(33);
  EXPECT_EQ(country->GetMinister(ChiefOfStaff), minister);
  EXPECT_EQ(country->GetMinisterPersonality(ChiefOfStaff), 33);
  country->m_Ministers[ChiefOfStaff] = NOID;
  minister->~CMinister();
}

TEST_F(CountryGovernmentTest, DissentAndBelligerenceRates) {
  Appoint(HeadOfState, 68);
  Appoint(HeadOfGovernment, 72);
  EXPECT_NEAR(country->GetMinisterDissentModifier(), 0.4f, 1e-5f);
  EXPECT_FLOAT_EQ(country->GetWarBelligerenceRate(), -0.25f);
  Appoint(HeadOfState, 57);
  EXPECT_FLOAT_EQ(country->GetWarBelligerenceRate(), 0.2f);
  EXPECT_FLOAT_EQ(country->GetPeaceBelligerenceRate(), -0.5f);
}

TEST_F(CountryGovernmentTest, NoForeignMinisterNoDiplomaticBonus) {
  // Personalities 64 and 69 add 0.1 and 0.2 to every action; 7 nothing to influence.
  Appoint(HeadOfState, 64);
  Appoint(HeadOfGovernment, 69);
  EXPECT_FLOAT_EQ(country->GetMinisterDiploBonus(DIPLO_INFLUENCE, false, false), 0.0f);
  Appoint(ForeignMinister, 7);
  EXPECT_FLOAT_EQ(country->GetMinisterDiploBonus(DIPLO_INFLUENCE, false, false),
                  0.0f + 0.1f + 0.2f);
  EXPECT_EQ(country->GetMinisterModifier(DIPLO_COUP, 99), 0.0f) << "no country 99";
  Make(3);
  EXPECT_NEAR(country->GetMinisterModifier(DIPLO_COUP, 3), 1.1f, 1e-5f);
  EXPECT_FLOAT_EQ(country->GetMinisterModifier(DIPLO_DECLARE_WAR, 3), 1.0f);
}

TEST_F(CountryGovernmentTest, AVacantPositionTakesARulingCabinetMinisterFirst) {
  SetIdeology(4);
  const DynamicID far = Minister(1, 0, 7, ChiefOfArmy, 0, true);    // distance 3, ruling cabinet
  const DynamicID near = Minister(2, 0, 4, ChiefOfArmy, 0, false);  // distance 0
  Offer(near, ChiefOfArmy);
  Offer(far, ChiefOfArmy);
  country->m_Dissent = 50.0f;
  country->UpdateGovernment(0.0f);
  EXPECT_EQ(country->m_Ministers[ChiefOfArmy], far);
  EXPECT_FLOAT_EQ(country->m_Dissent, 47.5f);
}

TEST_F(CountryGovernmentTest, AnUnfitButValidIncumbentStaysAgainstEqualCandidates) {
  SetIdeology(4);
  // A foreign minister two steps away may not hold the post (at most one step), but is valid.
  const DynamicID incumbent = Minister(1, 0, 6, ForeignMinister);
  const DynamicID equal = Minister(2, 0, 2, ForeignMinister);
  const DynamicID closer = Minister(3, 0, 5, ForeignMinister);
  country->m_Ministers[ForeignMinister] = incumbent;
  Offer(equal, ForeignMinister);
  country->UpdateGovernment(0.0f);
  EXPECT_EQ(country->m_Ministers[ForeignMinister], incumbent);
  Offer(closer, ForeignMinister);
  country->UpdateGovernment(0.0f);
  EXPECT_EQ(country->m_Ministers[ForeignMinister], closer);
  // The one replaced goes into the pool, so that it can come back.
  bool offered = false;
  for (auto it = country->m_MinisterReplacements.Head(); !it.IsNone(); it = it.Next())
    offered = offered || it.Get()->minister == incumbent;
  EXPECT_TRUE(offered);
}

TEST_F(CountryGovernmentTest, WithAFloorTheFirstCandidateWithinItWins) {
  SetIdeology(4);
  const DynamicID first = Minister(1, 0, 7, ChiefOfNavy);
  const DynamicID second = Minister(2, 0, 4, ChiefOfNavy);
  const DynamicID dormant = Minister(3, 0, 4, ChiefOfNavy);
  Offer(dormant, ChiefOfNavy);
  Offer(first, ChiefOfNavy);
  Offer(second, ChiefOfNavy);
  country->m_DormantMinisters.AddTail(dormant);
  country->UpdateGovernment(4.0f);
  EXPECT_EQ(country->m_Ministers[ChiefOfNavy], first);
}

TEST_F(CountryGovernmentTest, WhoMayHoldAPosition) {
  const struct {
    int ideology, category, position;
    bool may;
  } cases[] = {
      {8, 7, HeadOfState, true}, {6, 7, HeadOfState, true},      {5, 7, HeadOfState, false},
      {1, 2, HeadOfState, true}, {3, 2, HeadOfState, true},      {4, 2, HeadOfState, false},
      {4, 6, HeadOfState, true}, {1, 3, HeadOfState, false},     {4, 1, ChiefOfArmy, false},
      {4, 7, ChiefOfArmy, true}, {4, 6, ForeignMinister, false}, {4, 5, ForeignMinister, true},
      {0, 3, ChiefOfAir, true},  {0, 4, ChiefOfAir, false},
  };
  for (const auto& c : cases) {
    SetIdeology(c.ideology);
    const SMinisterFacts m{DynamicID(MINISTER_TYPE_ID, 9), 0, c.category, 0, c.position, false};
    EXPECT_EQ(country->CanHaveMinisterQuick(m, c.position), c.may)
        << "ideology " << c.ideology << " category " << c.category << " position " << c.position;
  }
  // Not yet in office, or dormant.
  SetIdeology(4);
  SMinisterFacts later{DynamicID(MINISTER_TYPE_ID, 9), 0, 4, 5000, ChiefOfArmy, false};
  EXPECT_FALSE(country->CanHaveMinisterQuick(later, ChiefOfArmy));
  later.startYear = 0;
  country->m_DormantMinisters.AddTail(later.id);
  EXPECT_FALSE(country->CanHaveMinisterQuick(later, ChiefOfArmy));
  country->m_DormantMinisters.RemoveAll();
  EXPECT_FALSE(country->CanHaveMinister(later, ChiefOfArmy)) << "not in the country's pool";
  Offer(later.id, ChiefOfArmy);
  EXPECT_TRUE(country->CanHaveMinister(later, ChiefOfArmy));
}

}  // namespace
