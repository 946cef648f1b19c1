// Division types and brigade kinds: keywords, classifications and the attachment texts; the
// models' reader, numbering, look-ups and writer.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/File.h"
#include "script/Keywords.h"
#include "script/NewText.h"
#include "script/Parser.h"
#include "script/lexer.h"
#include "tests/military/MilitaryFixture.h"

namespace {

// The stream is a temporary, so the file is closed by the end of the statement and a parser can
// open it straight away. An existing file of that name is replaced. Names are relative and land in
// the test's own folder.
void WriteFile(const char* name, const std::string& text) { std::ofstream(name) << text; }

// The token the script reader makes of a word.
CToken Word(const char* text) {
  CLexer::InitTokens();
  // The parser reads statements, not single words, so the word is placed on the right of a made-up
  // assignment and fetched with GetValue.
  WriteFile("word.txt", std::string("x = ") + text + "\n");
  CVXParser parser("word.txt", "r");
  // A fatal ASSERT can't be used here, because it returns without a value and this function
  // returns a token.
  EXPECT_EQ(parser.ParseSimpleStatement(), PARSE_STATEMENT);
  return parser.GetValue();
}

// Returns the whole file as text. A file that can't be opened gives an empty string, the same as
// an empty file.
std::string ReadFile(const char* name) {
  std::ifstream in(name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// Each test reads and writes its files in a folder of its own, as the data folder.
class DivisionTypes : public MilitaryFixture {
 protected:
  // The old working folder is saved before the switch, since TearDown needs it to get back. The
  // files the tests name are relative, so the switch must be done before a test body writes one.
  void SetUp() override {
    MilitaryFixture::SetUp();
    SetDataPath();
    previous_ = std::filesystem::current_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test name keeps tests apart and the process id keeps simultaneous runs apart, so none
    // deletes another's files.
    folder_ = std::filesystem::temp_directory_path() /
              (std::string("veltara-") + info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
    szModDir[0] = '\0';
  }
  void TearDown() override {
    // Leave the folder first: it is about to be removed, and the process would otherwise be left
    // in a folder that no longer exists.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
    MilitaryFixture::TearDown();
  }

 private:
  std::filesystem::path previous_, folder_;
};

// FindType gives DIV_NONE both for "none" and for words that are no division type, so it can't
// tell the two apart. FindExtra can: "none" gives EXTRA_NONE, and a word that names no brigade
// gives BRIGADE_KIND_UNKNOWN.
TEST_F(DivisionTypes, KeywordsGiveTypesAndKinds) {
  struct Case {
    const char* word;
    int type;
    int kind;
  };
  const Case cases[] = {
      {"infantry", DIV_INFANTRY, BRIGADE_KIND_UNKNOWN},
      {"transport", DIV_TRANSPORT, BRIGADE_KIND_UNKNOWN},
      {"transports", DIV_TRANSPORT, BRIGADE_KIND_UNKNOWN},
      {"light_armor", DIV_LIGHT_ARMOR, BRIGADE_KIND_UNKNOWN},
      {"none", DIV_NONE, EXTRA_NONE},
      {"light_armor_brigade", DIV_NONE, 7},
      {"cag", DIV_NONE, EXTRA_CAG},
      {"fighter", DIV_NONE, BRIGADE_KIND_UNKNOWN},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CDivision::FindType(Word(c.word)), c.type) << c.word;
    EXPECT_EQ(CDivision::FindExtra(Word(c.word)), c.kind) << c.word;
  }
  // GetToken does not simply reverse FindType: "none" reads as DIV_NONE, but DIV_NONE turns back
  // into the infantry keyword. The enum type of the argument selects the division or the brigade
  // version, hence the cast for kind 15.
  EXPECT_EQ(CDivision::GetToken(DIV_NONE), static_cast<uint32_t>(KW_INFANTRY));
  EXPECT_EQ(CDivision::GetToken(DIV_SUBMARINE), static_cast<uint32_t>(KW_SUBMARINE));
  EXPECT_EQ(CDivision::GetToken(static_cast<VLTDivisionExtra>(15)), static_cast<uint32_t>(KW_NONE));
  EXPECT_EQ(CDivision::GetToken(EXTRA_CAG), static_cast<uint32_t>(KW_CAG));
}

TEST_F(DivisionTypes, ClassesAndClassifications) {
  EXPECT_TRUE(CDivision::IsLand(DIV_MILITIA));
  EXPECT_TRUE(CDivision::IsAir(DIV_ESCORT));
  EXPECT_TRUE(CDivision::IsAir(DIV_FLYING_ROCKET));
  EXPECT_TRUE(CDivision::IsNaval(DIV_BATTLESHIP));
  // Naval is thus not proof of a real ship type; code that may hold DIV_NONE has to test for it
  // separately.
  EXPECT_TRUE(CDivision::IsNaval(DIV_NONE)) << "type 30 answers naval";
  EXPECT_TRUE(CDivision::IsLand(static_cast<VLTDivisionExtra>(13)));
  EXPECT_TRUE(CDivision::IsNaval(EXTRA_CAG));
  EXPECT_FALSE(CDivision::IsAir(EXTRA_CAG));
  EXPECT_EQ(CDivision::MapSpriteType(DIV_GARRISON), 10);
  EXPECT_EQ(CDivision::MapSpriteType(DIV_FLYING_ROCKET), 28);
  EXPECT_EQ(CDivision::MapSpriteType(DIV_NONE), 29);

  // One object serves for several types, because the classification is worked out from the type
  // field at the time of the call.
  auto* armor = New<CLandDivision>();
  armor->type = DIV_ARMOR;
  EXPECT_EQ(armor->GetCategory(), 1);
  armor->type = DIV_GARRISON;
  EXPECT_EQ(armor->GetCategory(), 2);
  auto* ship = New<CNavalDivision>();
  ship->type = DIV_DESTROYER;
  EXPECT_EQ(ship->GetTargetType(), 2);
  EXPECT_EQ(ship->GetNavalImportance(), 3);
  ship->type = DIV_CARRIER;
  EXPECT_EQ(ship->GetNavalImportance(), 8);
  ship->type = DIV_SUBMARINE;
  EXPECT_EQ(ship->GetTargetType(), 1);

  // The limit belongs to the soft side: 50 is soft and 49.9 is not. For the air and naval
  // divisions below, no softness is set at all.
  armor->softness = 50.0f;
  EXPECT_TRUE(armor->IsSoft());
  armor->softness = 49.9f;
  EXPECT_FALSE(armor->IsSoft());
  EXPECT_TRUE(New<CAirDivision>()->IsSoft());
  EXPECT_FALSE(ship->IsSoft());

  armor->organisation = 0.49f;
  EXPECT_FALSE(armor->MayFireInCombat());
  // The threshold of 0.5 is itself enough to fire.
  armor->organisation = 0.5f;
  EXPECT_TRUE(armor->MayFireInCombat());
  ship->type = DIV_TRANSPORT;
  // Far above the threshold, so it is the transport type that keeps the ship from firing.
  ship->organisation = 50.0f;
  EXPECT_FALSE(ship->MayFireInCombat());
}

TEST_F(DivisionTypes, AttachmentTextListsTheAllowedKinds) {
  // The table is global, so it is emptied first to make the listed lines depend only on the
  // entries set below. The references matter: copies of the rows would leave the table as it was.
  for (auto& row : gGlobal.m_AllowedBrigades)
    for (bool& allowed : row) allowed = false;
  const std::string none = CDivision::GetAllowedAttachmentDesc(DIV_SUBMARINE);
  EXPECT_EQ(none, TextStrings.GetString("NOPOSSBRIGADE")) << "no header, no lines";
  gGlobal.m_AllowedBrigades[DIV_INFANTRY][1] = true;
  gGlobal.m_AllowedBrigades[DIV_INFANTRY][5] = true;
  const std::string two = CDivision::GetAllowedAttachmentDesc(DIV_INFANTRY);
  const std::string header = TextStrings.GetString("ATTACHTOTHIS");
  // Searching backwards from position 0 can match only at the start, so this checks that the text
  // begins with the header.
  EXPECT_EQ(two.rfind(header, 0), 0u);
  // Lines follow the order of the kinds, 1 and then 5, and the last line also ends with a newline.
  EXPECT_EQ(two.substr(header.size()), std::string(" - ") +
                                           TextStrings.GetString("NAME_ARTILLERY") + "\n - " +
                                           TextStrings.GetString("NAME_ANTITANK") + "\n");
  // Given a brigade kind, the function reads the table the other way round and lists the division
  // types that accept it.
  const std::string back = CDivision::GetAllowedAttachmentDesc(EXTRA_ARTILLERY);
  EXPECT_NE(back.find(TextStrings.GetString("NAME_INFANTRY")), std::string::npos);
  EXPECT_EQ(CDivision::GetName(EXTRA_NONE), nullptr);
  EXPECT_EQ(CDivision::GetName(DIV_NONE), nullptr);
  // Leaves the shared table empty for later tests. The checks above are all EXPECT, so a failed
  // one still gets here.
  for (auto& row : gGlobal.m_AllowedBrigades)
    for (bool& allowed : row) allowed = false;
}

TEST_F(DivisionTypes, ModelBlocksAreNumberedInFileOrder) {
  CLexer::InitTokens();
  WriteFile("models.txt",
            "model = { cost = 5 buildtime = 100 softattack = 2.5 }\n"
            "model = { cost = 6 }\n"
            "model = { cost = 7 morale = 40 }\n"
            "model = { seaattack = 1 }\n");
  CVXParser parser("models.txt", "r");
  for (int i = 0; i < 3; ++i) {
    // Moves the parser on to the next model statement; ReadDivisionTemplate then takes the block
    // that belongs to it.
    ASSERT_EQ(parser.ParseSimpleStatement(), PARSE_STATEMENT);
    CDivisionTemplate* model = ReadDivisionTemplate(parser, DIV_INFANTRY, false);
    ASSERT_NE(model, nullptr);
    // Every model joins the list before the next block is read, so its number and its place in the
    // list agree: the third block, with morale 40, is number 2.
    gGlobal.m_DivisionTemplates[DIV_INFANTRY].AddTail(model);
  }
  const CDivisionTemplate* first = gGlobal.FindDivisionTemplate(DIV_INFANTRY, 0);
  EXPECT_EQ(first->model, 0);
  EXPECT_EQ(first->buildtime, 100);
  EXPECT_FLOAT_EQ(static_cast<const CLandDivisionTemplate*>(first)->softattack, 2.5f);
  EXPECT_FLOAT_EQ(first->morale, 0.0f) << "a value missing from the block stays 0";
  // The year is an exception to the zero default: the block names none and the model still gets
  // 1936.
  EXPECT_EQ(first->year, 1936);
  EXPECT_EQ(gGlobal.FindDivisionTemplate(DIV_INFANTRY, 2)->model, 2);
  EXPECT_FLOAT_EQ(gGlobal.FindDivisionTemplate(DIV_INFANTRY, 2)->morale, 40.0f);
  EXPECT_EQ(gGlobal.FindDivisionTemplate(DIV_INFANTRY, 7), first) << "too high: the first";
  // A naval keyword in a land model stops the loading with the kind's text.
  ASSERT_EQ(parser.ParseSimpleStatement(), PARSE_STATEMENT);
  try {
    // The caller owns the model that is returned. The delete frees it should the call come back
    // instead of throwing.
    delete ReadDivisionTemplate(parser, DIV_INFANTRY, false);
    ADD_FAILURE() << "an unknown keyword must stop the loading";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("Unknown Type in LandDivision"), std::string::npos);
  }
}

// The types 30 and -1 lie beyond the two ends. The call returns null but still consumes the block,
// so one bad type does not disturb the statements after it; reaching the end of the file at the
// last step confirms this for both blocks.
TEST_F(DivisionTypes, ATypeOutsideItsTableIsSkipped) {
  CLexer::InitTokens();
  WriteFile("models.txt", "model = { cost = 5 }\nmodel = { cost = 6 }\n");
  CVXParser parser("models.txt", "r");
  ASSERT_EQ(parser.ParseSimpleStatement(), PARSE_STATEMENT);
  EXPECT_EQ(ReadDivisionTemplate(parser, 30, false), nullptr);
  ASSERT_EQ(parser.ParseSimpleStatement(), PARSE_STATEMENT) << "the block was read past";
  EXPECT_EQ(ReadDivisionTemplate(parser, -1, true), nullptr);
  EXPECT_EQ(parser.ParseSimpleStatement(), PARSE_END_OF_FILE);
}

TEST_F(DivisionTypes, ModelsAreWrittenInTheirKindsOrderAndReadBack) {
  CLexer::InitTokens();
  // The fields are filled in a different order from the one expected in the file: morale is set
  // third but written last.
  CNavalDivisionTemplate ship;
  ship.buildtime = 300;
  ship.cost = 12.5f;
  ship.morale = 40.0f;
  ship.seaattack = 3.0f;
  ship.distance = 2.0f;
  ship.airdefence = 1.0f;
  {
    CVXParser writer("ship.txt", "w");
    CLScript* script = ship.GetScript();
    // The script is reference counted. The test takes its own reference before using it and gives
    // it up with Release, not delete.
    script->AddRef();
    script->Write(writer, 0);
    CLScript::Release(script);
  }
  const std::string text = ReadFile("ship.txt");
  const char* order[] = {"buildtime = 300", "cost = 12.5",  "airdefence = 1",
                         "seaattack = 3",   "distance = 2", "morale = 40"};
  size_t at = 0;
  for (const char* statement : order) {
    // Starting at the previous match checks the order as well as the presence: a statement that
    // stands too early is not found.
    const size_t found = text.find(statement, at);
    ASSERT_NE(found, std::string::npos) << statement << " in " << text;
    at = found;
  }
  EXPECT_EQ(text.find("range"), std::string::npos) << "zero values are not written";
  // The written text is the bare block, so a keyword is put in front to make it a statement the
  // parser accepts.
  WriteFile("back.txt", "model = " + text + "\n");
  CVXParser reader("back.txt", "r");
  ASSERT_EQ(reader.ParseSimpleStatement(), PARSE_STATEMENT);
  CNavalDivisionTemplate back;
  back.ParseFields(reader);
  EXPECT_EQ(back.buildtime, 300);
  EXPECT_FLOAT_EQ(back.cost, 12.5f);
  EXPECT_FLOAT_EQ(back.seaattack, 3.0f);
  EXPECT_FLOAT_EQ(back.distance, 2.0f);
  EXPECT_FLOAT_EQ(back.morale, 40.0f);

  CLandDivisionTemplate empty;
  CLScript* script = empty.GetScript();
  EXPECT_EQ(script->GetSList()->GetSize(), 0) << "an all-zero model is an empty list";
  script->AddRef();
  CLScript::Release(script);
}

TEST_F(DivisionTypes, ACountryFindsItsNewestModel) {
  // Costs of 10, 20 and 30 tell the models apart, so a cost shows which index was found: 30 means
  // model 2.
  for (int i = 0; i < 3; ++i) AddModel<CLandDivisionTemplate>(DIV_ARMOR)->cost = 10.0f * (i + 1);
  AddBrigade<CLandDivisionTemplate>(EXTRA_ARTILLERY);
  AddBrigade<CLandDivisionTemplate>(EXTRA_ARTILLERY)->cost = 4.0f;
  CVXCountry& c = Make(3);
  c.AddNewDivisionModel(DIV_ARMOR, 0);
  // Models arrive out of order and number 2 comes twice, yet the newest is still 2.
  c.AddNewDivisionModel(DIV_ARMOR, 2);
  c.AddNewDivisionModel(DIV_ARMOR, 1);
  c.AddNewDivisionModel(DIV_ARMOR, 2);
  EXPECT_EQ(c.GetLatestDivisionModel(DIV_ARMOR), 2);
  EXPECT_FLOAT_EQ(c.FindBestTemplate(DIV_ARMOR)->cost, 30.0f);
  EXPECT_FLOAT_EQ(c.FindTemplate(DIV_ARMOR, 1)->cost, 20.0f);
  // Unlike an index that is too high, which falls back to the first model, an empty list has
  // nothing to fall back on.
  EXPECT_EQ(c.FindTemplate(DIV_INFANTRY, 0), nullptr) << "a type without models";
  c.AddNewBrigadeModel(EXTRA_ARTILLERY, 1);
  // An index of -1 leads to model 1, the one the country has just received; the first artillery
  // model was given no cost.
  EXPECT_FLOAT_EQ(c.FindExtra(EXTRA_ARTILLERY, -1)->cost, 4.0f);
}
