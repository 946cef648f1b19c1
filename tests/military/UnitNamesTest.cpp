// Naming: the four name files, the free-name search and the numbered names with their ordinals.
#include <climits>
#include <cstring>
#include <string>

#include "core/TextFormat.h"
#include "military/UnitServer.h"
#include "tests/military/UnitsFixture.h"

namespace {

// Prepares what a numbered name is put together from: the ordinal suffixes, the words for each
// kind of unit and the short type names. The name lists start empty, so a test that adds no names
// goes straight to numbered ones.
class UnitNamesTest : public UnitsFixture {
 protected:
  void SetUp() override {
    UnitsFixture::SetUp();
    folder_.SetUp();
    // The lists are static members and outlive a test, so names left by an earlier one would
    // otherwise be offered here; TearDown clears them again for the next.
    CVXUnitServer::ClearUnitNames();
    // A key holds only the last digit: 0TH serves 10 and 20 alike, while 1TH, 2TH and 3TH exist
    // for numbers ending in 11, 12 and 13.
    for (const char* key : {"0TH", "4TH", "5TH", "6TH", "7TH", "8TH", "9TH", "1TH", "2TH", "3TH"})
      Text(key, "th");
    Text("1ST", "st");
    Text("2ND", "nd");
    Text("3RD", "rd");
    Text("UNITNAMESQUADRON", "Squadron");
    Text("UNITNAMEFLEET", "Fleet");
    Text("UNITNAMECORPS", "Corps");
    Text("DIVISION", "Division");
    Text("FLOTILLA", "Flotilla");
    Text("BRIGADE", "Brigade");
    Text("SNAME_INFANTRY", "Inf");
    Text("SNAME_SUBMARINE", "SS");
    Text("SNAME_ARTILLERY", "Art");
  }
  void TearDown() override {
    CVXUnitServer::ClearUnitNames();
    folder_.TearDown();
    UnitsFixture::TearDown();
  }
  ScratchFolder folder_;

  static void Write(const std::string& path, const std::string& bytes) {
    ScratchFolder::WriteFile(path, bytes);
  }
};

TEST(UnitOrdinalTest, SuffixKeysByNumber) {
  // The last two digits decide before the last one does: 111 ends in 11 and takes 1TH, while 101
  // takes 1ST and 123 takes 3RD.
  const struct {
    int n;
    const char* key;
  } cases[] = {{1, "1ST"},   {2, "2ND"},   {3, "3RD"},   {4, "4TH"},   {10, "0TH"},
               {11, "1TH"},  {12, "2TH"},  {13, "3TH"},  {21, "1ST"},  {22, "2ND"},
               {101, "1ST"}, {111, "1TH"}, {112, "2TH"}, {113, "3TH"}, {123, "3RD"}};
  for (const auto& c : cases) EXPECT_STREQ(CVXUnitServer::GetOrdinalKey(c.n), c.key) << c.n;
}

TEST(UnitNumberedNameTest, WritesWhatTheFormatterWrites) {
  // Longer than the 256-byte buffer but not the 2000-byte one, so the word is both cut off and
  // written whole.
  const std::string longWord(600, 'w');
  const char* words[] = {"Corps", "", nullptr, longWord.c_str()};
  const char* ordinals[] = {"st", "th", "", nullptr};
  // INT_MIN has no positive counterpart in an int, so a writer that simply negates the number
  // would overflow on it.
  const int numbers[] = {1, 2, 9, 10, 11, 123, 100000, 0, -7, INT_MAX, INT_MIN};
  // The small sizes cut inside the number itself: 100000 does not fit in 4 bytes.
  for (size_t size : {size_t{1}, size_t{2}, size_t{4}, size_t{8}, size_t{256}, size_t{2000}})
    for (const char* word : words)
      for (const char* ordinal : ordinals)
        for (int n : numbers) {
          // Both buffers are filled alike and run 8 bytes past the size given. Comparing them
          // whole also catches a write just beyond the size or a difference after the end of the
          // text.
          std::string expected(size + 8, 'x');
          std::string written(size + 8, 'x');
          FormatText(expected.data(), size, "%d%s %s", n, ordinal, word);
          CVXUnitServer::WriteNumberedName(written.data(), size, n, ordinal, word);
          // Null words and ordinals are replaced before printing, since streaming a null char
          // pointer is undefined.
          EXPECT_EQ(written, expected) << n << " '" << (ordinal ? ordinal : "(none)") << "' "
                                       << (word ? std::strlen(word) : 0) << " in " << size;
        }
}

TEST(UnitTypeCodeTest, CodesNumbersAndOutsiders) {
  // Codes match as a whole and without case, so "Arm" is 5 and "L Arm" is 4. A number is taken as
  // the type itself from 0 to 29; anything else, the empty code included, gives -1.
  const struct {
    const char* code;
    int type;
  } cases[] = {{"Inf", 0}, {"inf", 0}, {"L Arm", 4}, {"Arm", 5},   {"Esc F", 12},
               {"V2", 21}, {"SS", 28}, {"TP", 29},   {"5", 5},     {"0", 0},
               {"29", 29}, {"30", -1}, {"-1", -1},   {"Tank", -1}, {"", -1}};
  for (const auto& c : cases) EXPECT_EQ(CVXUnitServer::FindTypeCode(c.code), c.type) << c.code;
}

TEST_F(UnitNamesTest, NameFilesAreReadRowByRowAndBadRowsAreSkipped) {
  // The blank row and the row with three fields are dropped, and reading goes on after each, which
  // leaves three names for ENG.
  Write("db/armynames.csv",
        "ENG;First Army\r\n\r\nENG;Second Army\r\nGER;Too;Many\r\nENG;Third\r\n");
  Write("db/navynames.csv", "ENG;Home Fleet\r\nXYZ;Lost Fleet\r\nENG;Unfinished");
  Write("db/airnames.csv", "ENG\r\nENG;Fighter Command\r\n");
  // Here a row has three fields, the middle one a type code or its number. 31 is no type and the
  // Tanks row has a field too many, so DIV_ARMOR gets only the name filed under 5.
  Write("db/unitnames.csv",
        "ENG;Inf;Guards\xAA\tDivision\r\nENG;5;Desert Rats\r\nENG;31;Nobody\r\nENG;Arm;Tanks;X\r\n"
        "ENG;SS;Sub (1st)\r\n");
  CVXUnitServer::ParseUnitNames();
  const CVXNameBase& army = CVXUnitServer::_ArmyNameBase[1];
  // Ends the test on a wrong count, because the lines below index up to 2.
  ASSERT_EQ(army.GetSize(), 3);
  EXPECT_STREQ(army.GetAt(0), "First Army");
  EXPECT_STREQ(army.GetAt(1), "Second Army");
  EXPECT_STREQ(army.GetAt(2), "Third");
  EXPECT_TRUE(CVXUnitServer::_ArmyNameBase[3].IsEmpty());
  // A last line without its line end is not read; an unknown tag files under id 0.
  EXPECT_EQ(CVXUnitServer::_NavyNameBase[1].GetSize(), 1);
  EXPECT_STREQ(CVXUnitServer::_NavyNameBase[0].GetAt(0), "Lost Fleet");
  EXPECT_EQ(CVXUnitServer::_AirNameBase[1].GetSize(), 1);
  // Characters outside the kept set are dropped, the rest keep their order.
  EXPECT_STREQ(CVXUnitServer::_DivisionNameBase[1][DIV_INFANTRY].GetAt(0), "GuardsDivision");
  EXPECT_STREQ(CVXUnitServer::_DivisionNameBase[1][DIV_ARMOR].GetAt(0), "Desert Rats");
  EXPECT_EQ(CVXUnitServer::_DivisionNameBase[1][DIV_ARMOR].GetSize(), 1);
  EXPECT_STREQ(CVXUnitServer::_DivisionNameBase[1][DIV_SUBMARINE].GetAt(0), "Sub (1st)");
}

TEST_F(UnitNamesTest, TheFirstFreeNameIsFoundWithoutCase) {
  CVXUnitServer::_ArmyNameBase[1].AddName("Guards Army");
  CVXUnitServer::_ArmyNameBase[1].AddName("Rifle Army");
  auto& old = Unit<TestArmy>(own_);
  old.SetName("GUARDS army");
  EXPECT_TRUE(CVXUnitServer::DoNameExist(own_, "guards ARMY"));
  // A name is taken only within its own country.
  EXPECT_FALSE(CVXUnitServer::DoNameExist(foe_, "Guards Army"));
  auto& fresh = Unit<TestArmy>(own_);
  // The first name is held by the other army in different case, so the search moves on to the next
  // in list order.
  EXPECT_STREQ(CVXUnitServer::ChooseUnitName(&fresh), "Rifle Army");
}

TEST_F(UnitNamesTest, UsedUpListsGiveNumberedNamesByKindAndSize) {
  auto& five = Unit<TestFleet>(own_, kSea);
  for (int i = 0; i < 5; ++i) Add<CNavalDivision>(five, DIV_DESTROYER);
  // The word changes between five and six ships.
  EXPECT_STREQ(CVXUnitServer::ChooseUnitName(&five), "1st Squadron");
  Add<CNavalDivision>(five, DIV_DESTROYER);
  EXPECT_STREQ(CVXUnitServer::ChooseUnitName(&five), "1st Fleet");
  // The first free number wins: with the first and the third taken, the second.
  Unit<TestArmy>(own_).SetName("1st Corps");
  Unit<TestArmy>(own_).SetName("3rd Corps");
  EXPECT_STREQ(CVXUnitServer::ChooseUnitName(&Unit<TestArmy>(own_)), "2nd Corps");
}

TEST_F(UnitNamesTest, DivisionNamesFromTheListThenNumbered) {
  CVXUnitServer::_DivisionNameBase[1][DIV_INFANTRY].AddName("Guards");
  auto& army = Unit<TestArmy>(own_);
  EXPECT_STREQ(CVXUnitServer::GetDivisionName(own_, DIV_INFANTRY), "Guards");
  Add(army, DIV_INFANTRY).SetName("Guards");
  // The only listed name is in use, so a number takes over, with the short type name and a full
  // stop before the word.
  EXPECT_STREQ(CVXUnitServer::GetDivisionName(own_, DIV_INFANTRY), "1st Inf. Division");
  Add(army, DIV_INFANTRY).SetName("1st Inf. Division");
  Add(army, DIV_INFANTRY).SetName("3rd Inf. Division");
  EXPECT_STREQ(CVXUnitServer::GetDivisionName(own_, DIV_INFANTRY), "2nd Inf. Division");
  // The word goes by the type: submarines form a flotilla, and their numbers start at 1 regardless
  // of the infantry's.
  EXPECT_STREQ(CVXUnitServer::GetDivisionName(own_, DIV_SUBMARINE), "1st SS. Flotilla");
  EXPECT_STREQ(CVXUnitServer::GetBrigadeName(own_, EXTRA_ARTILLERY), "1st Art. Brigade");
  // A name in the force pool counts as used too.
  auto* pooled = new CLandDivision;
  pooled->SetName("1st Art. Brigade");
  own_->m_ForcePool.AddTail(pooled);
  EXPECT_STREQ(CVXUnitServer::GetBrigadeName(own_, EXTRA_ARTILLERY), "2nd Art. Brigade");
  // The pool must let go of the division before it is deleted, or it would keep a pointer to freed
  // memory.
  own_->m_ForcePool.RemoveAll();
  delete pooled;
}

}  // namespace
