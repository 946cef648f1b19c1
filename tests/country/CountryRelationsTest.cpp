// The day's walk over a country's relations: the pairs it left equal are passed over until the
// log says one of their values changed, unless the country has goodwill toward the other, checked
// on hand-worked cases and against the plain walk over every record.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

#include "CountryFixture.h"
#include "politics/DomesticPolicy.h"
#include "politics/Treaty.h"

namespace {

constexpr int kIds[] = {1, 2, 3, 4, 5, 6, REBEL_COUNTRY};

// Countries 1-6 and the rebels, none of them democratic; 1 trades 2.0 a day with 3 (0.1 of
// goodwill a day).
class CountryRelationsTest : public CountryFixture {
 protected:
  void SetUp() override {
    CountryFixture::SetUp();
    std::memcpy(savedMatrix_, CVXDomesticPolicy::_IdeologyMatrix, sizeof savedMatrix_);
    for (auto& row : CVXDomesticPolicy::_IdeologyMatrix)
      for (int32_t& cell : row) cell = 1;
    for (int id : kIds) Make(id);
    treaty_ = std::make_unique<CVXTreaty>();
    treaty_->m_Kind = static_cast<VLTTreatyType>(0);
    treaty_->m_First = 1;
    treaty_->m_Second = 3;
    treaty_->m_Amounts[0] = 2.0f;
    CVXCountry::Get(1)->m_Treaties.AddTail(treaty_.get());
  }
  void TearDown() override {
    CVXCountry::Get(1)->m_Treaties.RemoveAll();
    std::memcpy(CVXDomesticPolicy::_IdeologyMatrix, savedMatrix_, sizeof savedMatrix_);
    CountryFixture::TearDown();
  }
  void Walk(int id) { CVXCountry::Get(id)->MakeJealousNeighbours(); }
  // The goodwill of 1 toward 3 a day: 0.1 for 2.0 or more traded, none for nothing.
  void SetTraded(float amount) { treaty_->m_Amounts[0] = amount; }

 private:
  int32_t savedMatrix_[10][10] = {};
  std::unique_ptr<CVXTreaty> treaty_;
};

TEST_F(CountryRelationsTest, AnEqualPairIsWrittenAgainAfterAChangeOfEitherValue) {
  Relation(1, 2).m_Value = 30.0f;
  Relation(2, 1).m_Value = -10.0f;
  Walk(1);
  EXPECT_EQ(Relation(1, 2).m_Value, 30.0f);
  EXPECT_EQ(Relation(2, 1).m_Value, 30.0f);
  // The other's record changed: 1's value goes back to it.
  Relation(2, 1).m_Value = 5.0f;
  Walk(1);
  EXPECT_EQ(Relation(2, 1).m_Value, 30.0f);
  // 1's own record changed: 2's walk gives it 2's value.
  Relation(1, 2).SetValue(40.0f);
  Walk(2);
  EXPECT_EQ(Relation(1, 2).m_Value, 30.0f);
  EXPECT_EQ(Relation(2, 1).m_Value, 30.0f);
}

TEST_F(CountryRelationsTest, AnEqualPairUnchangedSinceIsPassedOver) {
  Relation(1, 2).m_Value = 30.0f;
  Walk(1);
  // Written without a note, as only the walk itself does: the walk trusts the log and leaves it.
  CVXCountry::Get(2)->m_pDiplomacy->SetValueQuietly(1, 7.0f);
  Walk(1);
  EXPECT_EQ(Relation(2, 1).m_Value, 7.0f);
  // The row noted whole: the pair is walked again.
  CRelationLog::NoteRow(&Relation(2, 0).m_Value);
  Walk(1);
  EXPECT_EQ(Relation(2, 1).m_Value, 30.0f);
}

TEST_F(CountryRelationsTest, ATradingRecordGainsOnEveryWalkWhileItsFlagIsOn) {
  Relation(1, 3).m_Value = 20.0f;
  Relation(1, 3).m_bTrade = true;
  const struct {
    bool trade;   // the flag before the walk
    float after;  // both values after it
  } walks[] = {{true, 20.1f}, {true, 20.2f}, {false, 20.2f}, {false, 20.2f}, {true, 20.3f}};
  for (const auto& walk : walks) {
    Relation(1, 3).m_bTrade = walk.trade;
    Walk(1);
    EXPECT_NEAR(Relation(1, 3).m_Value, walk.after, 1e-4f);
    EXPECT_EQ(Relation(3, 1).m_Value, Relation(1, 3).m_Value);
  }
}

TEST_F(CountryRelationsTest, ATradingRecordWithoutGoodwillIsPassedOverOnceEqual) {
  Relation(1, 2).m_Value = 30.0f;
  Relation(1, 2).m_bTrade = true;
  Walk(1);
  EXPECT_EQ(Relation(2, 1).m_Value, 30.0f);
  // No treaty with 2: the walk would write 30 again, so a quiet write stays as it is.
  CVXCountry::Get(2)->m_pDiplomacy->SetValueQuietly(1, 7.0f);
  Walk(1);
  EXPECT_EQ(Relation(2, 1).m_Value, 7.0f);
  // With goodwill toward 3 the pair is walked every time, equal or not.
  Relation(1, 3).m_Value = 20.0f;
  Relation(1, 3).m_bTrade = true;
  Walk(1);
  CVXCountry::Get(3)->m_pDiplomacy->SetValueQuietly(1, 7.0f);
  Walk(1);
  EXPECT_NEAR(Relation(3, 1).m_Value, 20.2f, 1e-4f);
  // The treaty trades nothing any more: the pair is left equal and passed over again.
  SetTraded(0.0f);
  Walk(1);
  CVXCountry::Get(3)->m_pDiplomacy->SetValueQuietly(1, 7.0f);
  Walk(1);
  EXPECT_EQ(Relation(3, 1).m_Value, 7.0f);
}

TEST_F(CountryRelationsTest, ALostLogWalksEveryPairAgain) {
  Relation(1, 2).m_Value = 30.0f;
  Walk(1);
  Relation(5, 4).m_Value = -3.0f;
  for (int i = 1; i <= 600; ++i) Relation(4, 5).m_Value = static_cast<float>(i);
  CVXCountry::Get(2)->m_pDiplomacy->SetValueQuietly(1, 7.0f);
  Walk(1);
  EXPECT_EQ(Relation(2, 1).m_Value, 30.0f);
  EXPECT_EQ(Relation(5, 4).m_Value, -3.0f) << "4 and 5 not walked";
}

// The walk over every record, as it was before any pair was passed over.
struct SWorld {
  float values[COUNTRY_COUNT][COUNTRY_COUNT];
  bool trade[COUNTRY_COUNT][COUNTRY_COUNT];
};

void PlainWalk(SWorld& world, int self, bool traded) {
  const float goodwill = self == 1 && traded ? 0.1f : 0.0f;  // toward 3 only
  for (int id : kIds) {
    const float read = std::min(std::max(world.values[self][id], -200.0f), 200.0f);
    float value = read + 0.0f;
    if (world.trade[self][id]) {
      float sum = id == 3 ? goodwill : 0.0f;
      if (sum > 0.0f && read > 50.0f) sum = 0.0f;
      value = CVXDipRelation::Clamp200(read + sum);
    }
    world.values[self][id] = value;
    world.values[id][self] = value;
  }
}

TEST_F(CountryRelationsTest, EveryWalkEqualsThePlainOneWhateverChangedBetween) {
  const float kValues[] = {
      -250.0f, -200.0f, -0.0f,  0.0f,   12.5f,
      49.95f,  50.05f,  199.9f, 250.0f, std::numeric_limits<float>::quiet_NaN()};
  uint32_t seed = 12345;
  const auto next = [&](uint32_t range) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % range;
  };
  const auto anyId = [&] { return kIds[next(std::size(kIds))]; };
  const auto anyValue = [&] { return kValues[next(std::size(kValues))]; };
  SWorld expected{};
  bool traded = true;
  const auto take = [&] {
    for (int a : kIds)
      for (int b : kIds) {
        expected.values[a][b] = Relation(a, b).m_Value;
        expected.trade[a][b] = Relation(a, b).m_bTrade;
      }
  };
  for (int a : kIds)
    for (int b : kIds) Relation(a, b).m_Value = anyValue();
  for (int step = 0; step < 3000; ++step) {
    const int a = anyId(), b = anyId();
    switch (next(9)) {
      case 0: Relation(a, b).m_Value = anyValue(); break;
      case 1: Relation(a, b).SetValue(anyValue()); break;
      case 2: Relation(a, b).m_bTrade = !Relation(a, b).m_bTrade; break;
      case 3: Relation(a, b).m_Value = float{Relation(anyId(), anyId()).m_Value}; break;
      case 4:  // a whole row changed quietly, noted once
        for (int c : kIds) CVXCountry::Get(a)->m_pDiplomacy->SetValueQuietly(c, anyValue());
        CRelationLog::NoteRow(&Relation(a, 0).m_Value);
        break;
      case 5:  // 1's goodwill toward 3 comes or goes
        traded = !traded;
        SetTraded(traded ? 2.0f : 0.0f);
        break;
      default: {
        take();
        PlainWalk(expected, a, traded);
        Walk(a);
        for (int x : kIds)
          for (int y : kIds)
            ASSERT_EQ(std::bit_cast<uint32_t>(float{Relation(x, y).m_Value}),
                      std::bit_cast<uint32_t>(expected.values[x][y]))
                << "step " << step << ", walk of " << a << ": " << x << " -> " << y;
      }
    }
  }
  // A record toward a country that does not exist is not walked.
  Relation(1, 7).m_Value = 250.0f;
  Walk(1);
  EXPECT_EQ(Relation(1, 7).m_Value, 250.0f);
}

}  // namespace
