// Tests of the count of a country's ministers that bounds a country block's ministers: kept
// between the ministers of a block and taken afresh for each block, it equals counting the
// world's list wherever the reader asks for it.
#include "politics/Minister.h"
#include "session/Global.h"
#include "tests/savefiles/SavedObjectsFixture.h"

namespace {

using countrykeys::BeginCountryBlock;
using countrykeys::CountedMinisters;

class MinisterCount : public SavedObjects {
 protected:
  void TearDown() override {
    for (auto it = gGlobal.m_Ministers.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
    gGlobal.m_Ministers.RemoveAll();
    SavedObjects::TearDown();
  }
  static int Walked(int country) {
    int count = 0;
    for (auto it = gGlobal.m_Ministers.Head(); !it.IsNone(); it = it.Next())
      if (it.Get()->GetCountry() == country) ++count;
    return count;
  }
  static std::string Ministers(int count, int firstId) {
    std::string text;
    for (int i = 0; i < count; ++i)
      text +=
          "minister = { id = { type = 9 id = " + std::to_string(firstId + i) + " } name = \"M\" } ";
    return text;
  }
  // A minister of another country appended to the world's list, as the world state's own block
  // or a table of ministers appends them.
  static CMinister* Outside(int country) {
    auto* minister = new CMinister;
    minister->SetCountry(country);
    gGlobal.m_Ministers.AddTail(minister);
    return minister;
  }
};

TEST_F(MinisterCount, KeptCountEqualsTheWalkWhateverChangedTheList) {
  CVXCountry& spain = Make(kSpain);
  enum Step { kPortugalBlock, kSpainBlock, kOutsidePortugal, kOutsideSpain, kDropLast, kMoveLast };
  const struct {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"one block", {kPortugalBlock}},
      {"two blocks of one country", {kPortugalBlock, kPortugalBlock}},
      {"blocks of two countries in turn", {kPortugalBlock, kSpainBlock, kPortugalBlock}},
      {"ministers appended from outside", {kOutsidePortugal, kPortugalBlock, kOutsideSpain}},
      {"the last minister taken out", {kPortugalBlock, kDropLast, kPortugalBlock}},
      {"the last minister given to another", {kPortugalBlock, kMoveLast, kSpainBlock}},
  };
  int nextId = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (Step step : c.steps) {
      switch (step) {
        case kPortugalBlock:
        case kSpainBlock: {
          CVXCountry& country = step == kPortugalBlock ? *owner_ : spain;
          BeginCountryBlock();
          // Between the ministers of a block the count follows what each appended.
          for (int i = 0; i < 3; ++i) {
            ReadCountryStatements(Ministers(1, nextId++), country);
            EXPECT_EQ(CountedMinisters(country.GetCountryID()), Walked(country.GetCountryID()));
          }
          break;
        }
        case kOutsidePortugal: Outside(kPortugal); break;
        case kOutsideSpain: Outside(kSpain); break;
        case kDropLast: {
          CMinister* last = gGlobal.m_Ministers.Tail().Get();
          gGlobal.m_Ministers.Remove(last);
          delete last;
          break;
        }
        case kMoveLast: gGlobal.m_Ministers.Tail().Get()->SetCountry(kSpain); break;
      }
      // What the next block's first minister is bounded by.
      BeginCountryBlock();
      for (int country : {kPortugal, kSpain})
        EXPECT_EQ(CountedMinisters(country), Walked(country)) << "country " << country;
    }
  }
}

TEST_F(MinisterCount, ABlockTakesTwoThousandMinistersOfItsCountryAndRefusesMore) {
  Outside(kSpain);  // another country's do not count
  BeginCountryBlock();
  ReadCountryStatements(Ministers(1999, 1), *owner_);
  Outside(kPortugal);
  EXPECT_EQ(Walked(kPortugal), 2000);
  const std::string refusal =
      RefusalOf([&] { ReadCountryStatements(Ministers(1, 5000), *owner_); });
  EXPECT_NE(refusal.find("Too many ministers"), std::string::npos) << refusal;
  EXPECT_EQ(Walked(kPortugal), 2000);
}

}  // namespace
