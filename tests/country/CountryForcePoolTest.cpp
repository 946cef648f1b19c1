// Tests of the force-pool handlers that need no unit: scrapped models and their checks.
#include <cmath>
#include <limits>

#include "DiplomacyWorld.h"
#include "session/EventClasses.h"

namespace {

// Sends country 1 scrap events through its general Update entry and reads the obsolete-model lists
// back, where the event's key picks the list and its value carries the model.
class ForcePoolTest : public DiplomacyWorld {
 protected:
  static void Scrap(unsigned type, int key, float value) {
    // The event holds its value as a float, so a model number crosses as 2.0f and ends up as a
    // whole number in the list.
    CVXIntFloatEvent event(type, CVXID(ID_COUNTRY, 1));
    event.GetBlock()->key = key;
    event.GetBlock()->value = value;
    C(1)->Update(&event);
  }
};

TEST_F(ForcePoolTest, ScrappedModelsAreListedEachTimeAndBadIndexesDropped) {
  Scrap(_CVXEVT_SCRAP_DIVISION_MODEL_, 4, 2.7f);
  Scrap(_CVXEVT_SCRAP_DIVISION_MODEL_, 4, 2.0f);
  EXPECT_EQ(C(1)->m_ObsoleteDivisionModels[4].GetSize(), 2) << "no look for duplicates";
  // The first event carried 2.7 and is stored as 2: the fraction is dropped, not rounded.
  EXPECT_EQ(C(1)->m_ObsoleteDivisionModels[4].Head().Get(), 2);
  Scrap(_CVXEVT_SCRAP_BRIGADE_MODEL_, 3, 1.0f);
  EXPECT_TRUE(C(1)->m_ObsoleteBrigadeModels[3].Contains(1));
  // Out of range: nothing written anywhere.
  for (auto [type, key, value] :
       {std::tuple{_CVXEVT_SCRAP_DIVISION_MODEL_, 30, 1.0f},
        std::tuple{_CVXEVT_SCRAP_DIVISION_MODEL_, -1, 1.0f},
        std::tuple{_CVXEVT_SCRAP_BRIGADE_MODEL_, 15, 1.0f},
        std::tuple{_CVXEVT_SCRAP_DIVISION_MODEL_, 5, std::numeric_limits<float>::quiet_NaN()},
        std::tuple{_CVXEVT_SCRAP_DIVISION_MODEL_, 5, 1e9f}})
    Scrap(static_cast<unsigned>(type), key, value);
  // Key 5 is a usable index, so the empty list shows that NaN and 1e9 were refused for their
  // value.
  EXPECT_TRUE(C(1)->m_ObsoleteDivisionModels[5].IsEmpty());
  EXPECT_EQ(C(1)->m_ObsoleteBrigadeModels[3].GetSize(), 1);
}

}  // namespace
