// Tests of the country's unit models: model lists, upgrade templates, names, pictures and the
// modifier indexes.
#include <string>
#include <vector>

#include "../core/DataFolderFixture.h"
#include "CountryFixture.h"
#include "military/DivisionTemplate.h"
#include "script/NewText.h"
#include "session/WorldLinks.h"

namespace {

// Exercises the model data a country holds: descending lists of division and brigade models,
// upgrade records, modifier indexes, and the names, illustrations and pictures looked up for its
// tag. The first group of tests works on countries made by the country fixture. The second creates
// its own country with the tag GER and writes the text or picture files a lookup may find before
// it makes the lookup. Which of those files exist decides the expected fallback, so each test
// writes just the ones it needs. Models copies a list into a vector so that contents and order are
// compared in one step.
std::vector<short> Models(const CList<short>& list) {
  std::vector<short> out;
  for (auto it = list.Head(); !it.IsNone(); it = it.Next()) out.push_back(it.Get());
  return out;
}

class CountryModelsTest : public CountryFixture {};

TEST_F(CountryModelsTest, ModelListsStayDescendingWithoutRepeats) {
  CVXCountry& country = Make(2);
  // The list is emptied first, so the expected contents depend on the calls below and not on what
  // the fixture left in it.
  country.m_DivisionModels[0].RemoveAll();
  EXPECT_EQ(country.GetLatestDivisionModel(0), -1);
  country.AddNewDivisionModel(0, 5);
  country.AddNewDivisionModel(0, 2);
  country.AddNewDivisionModel(0, 3);
  EXPECT_EQ(Models(country.m_DivisionModels[0]), (std::vector<short>{5, 3, 2}));
  // A second 3 changes nothing, 7 goes in at the head and 1 at the tail, so 5 3 2 becomes 7 5 3 2
  // 1. The latest model is then the head value.
  country.AddNewDivisionModel(0, 3);
  country.AddNewDivisionModel(0, 7);
  country.AddNewDivisionModel(0, 1);
  EXPECT_EQ(Models(country.m_DivisionModels[0]), (std::vector<short>{7, 5, 3, 2, 1}));
  EXPECT_EQ(country.GetLatestDivisionModel(0), 7);
  country.AddNewBrigadeModel(14, 4);
  EXPECT_EQ(country.GetLatestBrigadeModel(14), 4);
  // Types and kinds outside the tables change and find nothing.
  country.AddNewDivisionModel(30, 1);
  country.AddNewBrigadeModel(-1, 1);
  EXPECT_EQ(country.GetLatestDivisionModel(30), -1);
  EXPECT_EQ(country.GetLatestBrigadeModel(15), -1);
  EXPECT_EQ(country.FindUpgradeTemplate(30), nullptr);
}

// The kind of an upgrade record: 0 land, 1 air, 2 naval; -1 for none.
int KindOf(const CDivisionTemplate* t) {
  // A dynamic_cast of a null pointer gives null, so a missing record falls through the three
  // checks to -1 and callers need no test of their own.
  if (dynamic_cast<const CLandDivisionTemplate*>(t)) return 0;
  if (dynamic_cast<const CAirDivisionTemplate*>(t)) return 1;
  if (dynamic_cast<const CNavalDivisionTemplate*>(t)) return 2;
  return -1;
}

TEST_F(CountryModelsTest, UpgradeTemplatesTakeTheKindOfTheirType) {
  CVXCountry& country = Make(2);
  int made = 0;
  for (int type = 0; type < DIVISION_TYPE_COUNT; ++type)
    made += country.FindUpgradeTemplate(type) != nullptr ? 1 : 0;
  for (int kind = 0; kind < BRIGADE_TYPE_COUNT; ++kind)
    made += country.FindUpgradeExtra(kind) != nullptr ? 1 : 0;
  // One record for each of the 30 division types (0 to 29) and 15 brigade kinds (0 to 14). The
  // check is fatal because the lines below dereference some of these records.
  ASSERT_EQ(made, 45);
  // A default-built land record supplies the value that means no type, so the test does not repeat
  // the number.
  const VLTDivisionType none = CLandDivisionTemplate().type;
  EXPECT_EQ(KindOf(country.FindUpgradeExtra(14)), 2) << "the carrier air group is naval";
  EXPECT_EQ(KindOf(country.FindUpgradeExtra(13)), 0);
  EXPECT_EQ(country.FindUpgradeExtra(13)->type, none)
      << "a brigade kind's record is left without a type";
  EXPECT_EQ(KindOf(country.FindUpgradeTemplate(12)), 1);
  EXPECT_EQ(country.FindUpgradeTemplate(12)->type, DIV_ESCORT);
  // Types 11 and 12 pin the border between land and air, types 21 and 22 the one between air and
  // naval.
  EXPECT_EQ(KindOf(country.FindUpgradeTemplate(11)), 0);
  EXPECT_EQ(KindOf(country.FindUpgradeTemplate(21)), 1);
  EXPECT_EQ(KindOf(country.FindUpgradeTemplate(22)), 2);
}

TEST_F(CountryModelsTest, ModifierIndexesOfWeatherAndTerrain) {
  // 45 is the answer for a value without a modifier, such as 0, -1 or one past the end. The
  // indexes do not rise with the value: weather 1, 3 and 5 have the attack indexes 2, 1 and 0.
  const struct {
    int value, attack, defence, move;
  } weather[] = {{0, 45, 45, 45}, {1, 2, 19, 33},  {3, 1, 18, 32},  {5, 0, 17, 31},
                 {6, 5, 22, 36},  {7, 45, 45, 45}, {-1, 45, 45, 45}},
    terrain[] = {{0, 45, 45, 45}, {1, 10, 27, 41}, {2, 8, 25, 39},
                 {4, 12, 29, 43}, {7, 13, 30, 44}, {8, 45, 45, 45}};
  for (const auto& w : weather) {
    EXPECT_EQ(CVXCountry::FindWeatherModifier(w.value, true), w.attack) << w.value;
    EXPECT_EQ(CVXCountry::FindWeatherModifier(w.value, false), w.defence) << w.value;
    EXPECT_EQ(CVXCountry::FindWeatherMoveModifier(w.value), w.move) << w.value;
  }
  for (const auto& t : terrain) {
    EXPECT_EQ(CVXCountry::FindTerrainModifier(t.value, true), t.attack) << t.value;
    EXPECT_EQ(CVXCountry::FindTerrainModifier(t.value, false), t.defence) << t.value;
    EXPECT_EQ(CVXCountry::FindTerrainMoveModifier(t.value), t.move) << t.value;
  }
}

// Names and pictures read the data folder.
class CountryModelFilesTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    country = new CVXCountry;
    country->SetTag("GER");
  }
  // Deleting null does nothing, so a test may delete the country itself if it then clears the
  // pointer. The texts are shared, and rows parsed by one test would otherwise still be found by
  // the next.
  void TearDown() override {
    delete country;
    TextStrings.DeleteAll();
    DataFolderTest::TearDown();
  }
  // Repeats the text in ten columns between the key and a closing X, so the result does not depend
  // on which of those columns is read.
  static std::string Row(const std::string& key, const std::string& text) {
    std::string row = key;
    for (int i = 0; i < 10; ++i) row += ";" + text;
    return row + ";X\r\n";
  }
  CVXCountry* country = nullptr;
};

TEST_F(CountryModelFilesTest, AModelNameOfTheTagComesFirstUnlessItIsOneCharacter) {
  // The single space for GER model 2 is the one-character case and gives way to the generic row.
  // Brigade kind 1, model 1 has no GER row at all and ends at its generic row too.
  WriteFile("config/text.csv", Row("MODEL_GER_0_1", "Landser") + Row("MODEL_0_1", "Infantry 1") +
                                   Row("MODEL_GER_0_2", " ") + Row("MODEL_0_2", "Infantry 2") +
                                   Row("BRIG_MODEL_GER_1_0", "Haubitze") +
                                   Row("BRIG_MODEL_1_1", "Guns"));
  TextStrings.ParseFile("config\\text.csv", 0);
  EXPECT_STREQ(country->GetModelName(DIV_INFANTRY, 1), "Landser");
  EXPECT_STREQ(country->GetModelName(DIV_INFANTRY, 2), "Infantry 2");
  EXPECT_STREQ(country->GetModelName(EXTRA_ARTILLERY, 0), "Haubitze");
  EXPECT_STREQ(country->GetModelName(EXTRA_ARTILLERY, 1), "Guns");
  EXPECT_STREQ(country->GetModelName(DIV_INFANTRY, 3), "UNKNOWN STRING WANTED\n");
}

TEST_F(CountryModelFilesTest, AnIllustrationFallsBackToTheTagsEarlierModelsFirst) {
  // For type 5, model 4, the GER picture of the earlier model 2 wins over a generic picture of
  // exactly model 4. Type 6 has no GER picture and takes the generic one. Type 7 has none, and the
  // name ends at generic model 0 although that file does not exist.
  WriteFile("gfx/interface/models/ill_big_GER_5_2.bmp", "x");
  WriteFile("gfx/interface/models/ill_big_5_4.bmp", "x");
  WriteFile("gfx/interface/models/ill_big_6_3.bmp", "x");
  char name[256];
  country->BuildSpriteName(name, sizeof(name), "big", 5, 4);
  EXPECT_STREQ(name, "gfx\\interface\\models\\ill_big_GER_5_2.bmp");
  country->BuildSpriteName(name, sizeof(name), "big", 6, 3);
  EXPECT_STREQ(name, "gfx\\interface\\models\\ill_big_6_3.bmp");
  country->BuildSpriteName(name, sizeof(name), "big", 7, 3);
  EXPECT_STREQ(name, "gfx\\interface\\models\\ill_big_7_0.bmp");
}

// Kept at namespace scope because the sprite stub below captures nothing and can still reach it
// here.
std::vector<std::string> gSpriteFiles;

TEST_F(CountryModelFilesTest, ModelPicturesOfTheTagOrTheGenericOnes) {
  WriteFile("gfx/interface/models/GER_MODEL_3_1.bmp", "x");
  gSpriteFiles.clear();
  // The links are global, so they are copied before the stubs go in and put back at the end.
  const CWorldLinks saved = gWorldLinks;
  gWorldLinks.NewSpriteFromFile = [](const char* file) {
    gSpriteFiles.push_back(file);
    return reinterpret_cast<CSprite*>(new int(0));
  };
  gWorldLinks.DeleteSprite = [](CSprite* sprite) { delete reinterpret_cast<int*>(sprite); };
  country->BuildModelSprites();
  // 30 types with 10 models each, stored type by type: type 3, model 1 is entry 31, and type 29,
  // model 9 is entry 299, the last.
  ASSERT_EQ(gSpriteFiles.size(), 300u);
  EXPECT_EQ(gSpriteFiles[3 * 10 + 1], "gfx\\interface\\models\\GER_MODEL_3_1.bmp");
  EXPECT_EQ(gSpriteFiles[3 * 10 + 2], "gfx\\interface\\models\\MODEL_3_2.bmp");
  EXPECT_EQ(gSpriteFiles[0], "gfx\\interface\\models\\MODEL_0_0.bmp");
  EXPECT_EQ(gSpriteFiles[29 * 10 + 9], "gfx\\interface\\models\\MODEL_29_9.bmp");
  // The sprite table has rows of MODEL_SPRITE_COLUMNS entries, wider than the ten models filled,
  // so column 10 stays null. Indexing it by 10 as above would hit the wrong row.
  EXPECT_NE(country->m_ModelSprites[29 * MODEL_SPRITE_COLUMNS + 9], nullptr);
  EXPECT_EQ(country->m_ModelSprites[29 * MODEL_SPRITE_COLUMNS + 10], nullptr);
  // Deleted while the stubs are still in place, so that a sprite released here meets the delete
  // matching its allocation. The null keeps TearDown from deleting the country twice.
  delete country;
  country = nullptr;
  gWorldLinks = saved;
}

}  // namespace
