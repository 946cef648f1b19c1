// The options record "config.vx": defaults, damaged files, round trips and safe writing; the
// scenario's parse options.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "script/Parser.h"
#include "script/lexer.h"
#include "session/Settings.h"
#include "tests/core/DataFolderFixture.h"

namespace {

// Puts CSettings through its whole file cycle: Init reads the options record or falls back to the
// defaults, the setters change it in memory, and SaveSettings, SetOptions and GetOptions move it
// to and from disk. The record is stored as its raw 624 bytes, so the tests read the file by
// offset and build damaged files by cutting or altering such an image. A record is taken whole or
// refused whole, judged by its length and its header words. The last two tests leave the file
// aside and cover the scenario's parse options, first as a list held by CSettings, then as read
// from script text.
template <class T>
T At(const std::string& bytes, size_t offset) {
  T value;
  // Copied out because an offset into a string's buffer need not be aligned for T. There is no
  // bounds check: offset plus sizeof T must lie within the string.
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

// Copies the object as it lies in memory, padding included, so the record should be zeroed or
// filled before its fields are set.
std::string RecordBytes(const SOptionsRecord& record) {
  return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

class SettingsTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    CLexer::InitTokens();
  }
};

}  // namespace

TEST_F(SettingsTest, AMissingFileGivesTheDefaultsAndWritesThem) {
  CSettings settings;
  settings.Init();
  const std::string bytes = ReadFile(UserFile("config.vx"));
  // An ASSERT, because the reads below use fixed offsets up to the very last byte: the field at
  // 620 ends at 624.
  ASSERT_EQ(bytes.size(), 624u);
  EXPECT_EQ(At<uint32_t>(bytes, 0), 306u);
  EXPECT_EQ(At<uint32_t>(bytes, 4), 624u);
  EXPECT_EQ(At<uint32_t>(bytes, 8), 150u);
  EXPECT_EQ(At<uint32_t>(bytes, 12), 0u);
  EXPECT_STREQ(bytes.data() + 466, "Player");
  // The search starts at 472, just past "Player". The name takes 64 bytes from 466, the address 32
  // bytes from 530, and two zero bytes follow, so the first nonzero byte is at 564. That is the
  // low byte of the value 1, which little-endian storage puts first.
  EXPECT_EQ(bytes.find_first_not_of('\0', 466 + 6), 530u + 32 + 2)
      << "name and address fields are zero after the text";
  struct Field {
    size_t offset;
    int32_t value;
  };
  // Fifteen 4-byte fields fill the rest of the record without a gap: 564 + 15 * 4 = 624.
  for (Field f : {Field{564, 1},
                  {568, 2},
                  {572, 2},
                  {576, 0},
                  {580, 100},
                  {584, 100},
                  {588, 1},
                  {592, 1},
                  {596, 1},
                  {600, 0},
                  {604, 1},
                  {608, 1},
                  {612, 1},
                  {616, 1},
                  {620, 0}})
    EXPECT_EQ(At<int32_t>(bytes, f.offset), f.value) << "offset " << f.offset;
  EXPECT_FALSE(std::filesystem::exists("config.vx.part"));
}

TEST_F(SettingsTest, AShortOrForeignFileIsReplacedByTheDefaults) {
  SOptionsRecord good;
  std::memset(&good, 0, sizeof good);
  good.header[0] = 306;
  good.header[1] = 624;
  good.header[2] = 150;
  // Differs from the default of 2, so a foreign record that was taken over would show in the check
  // below.
  good.difficulty = 4;
  struct Case {
    const char* what;
    std::string bytes;
  };
  SOptionsRecord foreign = good;
  // The length and the other header words stay valid, so this one word alone must cause the
  // refusal.
  foreign.header[2] = 149;
  const Case cases[] = {
      {"empty", ""},
      {"header only", RecordBytes(good).substr(0, 12)},
      {"cut short", RecordBytes(good).substr(0, 400)},
      {"other number of messages", RecordBytes(foreign)},
  };
  for (const Case& c : cases) {
    WriteFile(UserFile("config.vx"), c.bytes);
    CSettings settings;
    settings.Init();
    EXPECT_EQ(settings.Record().difficulty, 2) << c.what;
    EXPECT_EQ(ReadFile(UserFile("config.vx")).size(), 624u) << c.what;
  }
}

// Opening a pipe for reading can block until a writer comes, so a wrong way of opening would show
// here as a test that hangs. A link must be replaced itself, with its target left alone. A folder
// stays where it is, and the defaults then exist in memory only.
TEST_F(SettingsTest, APipeAFolderOrALinkInItsPlaceNeverWaitsNorIsWrittenThrough) {
  WriteFile("victim.vx", "victim");
  const std::string place = UserFile("config.vx");
  const struct {
    const char* what;
    void (*make)(const std::string& place);
    bool replaced;  // the defaults are written in its place
  } cases[] = {
      {"pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, true},
      {"link",
       [](const std::string& p) {
         // The target is absolute because a relative one would be resolved from the link's own
         // folder.
         std::filesystem::create_symlink(std::filesystem::absolute("victim.vx"), p);
       },
       true},
      {"folder", [](const std::string& p) { std::filesystem::create_directory(p); }, false},
  };
  for (const auto& c : cases) {
    // Clears what the case before left behind; for a link this removes the link and not its
    // target.
    std::filesystem::remove_all(place);
    c.make(place);
    CSettings settings;
    settings.Init();
    EXPECT_EQ(settings.Record().difficulty, 2) << c.what;
    EXPECT_EQ(ReadFile("victim.vx"), "victim") << c.what;
    // symlink_status does not follow links, so a link still in place counts as no regular file.
    EXPECT_EQ(std::filesystem::is_regular_file(std::filesystem::symlink_status(place)), c.replaced)
        << c.what;
    if (c.replaced) {
      EXPECT_EQ(ReadFile(place).size(), 624u) << c.what;
    }
  }
  std::filesystem::remove_all(place);
}

TEST_F(SettingsTest, TextFieldsAlwaysEndInsideTheirBytes) {
  SOptionsRecord record;
  // No byte of the text fields is zero, so the end of each text must come from Init: 63 characters
  // in 64 bytes, 31 in 32.
  std::memset(&record, 'A', sizeof record);
  record.header[0] = 306;
  record.header[1] = 624;
  record.header[2] = 150;
  WriteFile(UserFile("config.vx"), RecordBytes(record));
  CSettings settings;
  settings.Init();
  EXPECT_EQ(std::strlen(settings.Record().playerName), 63u);
  EXPECT_EQ(std::strlen(settings.Record().lastIp), 31u);
  // The setters must cut as well: 200 characters come out as 63 and 31.
  settings.SetPlayerName(std::string(200, 'x').c_str());
  settings.SetLastIp(std::string(200, '9').c_str());
  EXPECT_EQ(std::strlen(settings.Record().playerName), 63u);
  EXPECT_EQ(std::strlen(settings.Record().lastIp), 31u);
}

TEST_F(SettingsTest, SavedOptionsLoadBackUnchanged) {
  {
    CSettings settings;
    settings.Init();
    settings.Record().gameSpeed = 6;
    settings.Record().musicVolume = 33;
    settings.SetPlayerName("Kaya");
    settings.SaveSettings();
  }
  // Kept to show that loading a valid file leaves its bytes as they were.
  const std::string first = ReadFile(UserFile("config.vx"));
  CSettings again;
  again.Init();
  EXPECT_EQ(again.Record().gameSpeed, 6);
  EXPECT_EQ(again.Record().musicVolume, 33);
  EXPECT_STREQ(again.Record().playerName, "Kaya");
  EXPECT_EQ(ReadFile(UserFile("config.vx")), first);
}

TEST_F(SettingsTest, AFailedWriteKeepsThePreviousFile) {
  // The target is a folder: the rename over it fails, and nothing of it is lost.
  std::filesystem::create_directories("game.cfg/inside");
  CSettings settings;
  settings.Init();
  // Failure is reported by the return value, and the temporary file beside the target must be gone
  // afterwards.
  EXPECT_FALSE(settings.SetOptions("game.cfg"));
  EXPECT_TRUE(std::filesystem::is_directory("game.cfg/inside"));
  EXPECT_FALSE(std::filesystem::exists("game.cfg.part"));
}

TEST_F(SettingsTest, GetOptionsTakesOnlyAMatchingFile) {
  CSettings settings;
  settings.Init();
  // A copy of the live record already has a matching header, so the first file is acceptable;
  // changing one header word then makes the second one foreign.
  SOptionsRecord other = settings.Record();
  other.difficulty = 0;
  WriteFile("scenario.cfg", RecordBytes(other));
  other.header[0] = 305;
  WriteFile("old.cfg", RecordBytes(other));
  settings.GetOptions("missing.cfg");
  settings.GetOptions("old.cfg");
  // Neither the missing nor the foreign file may touch the options in use.
  EXPECT_EQ(settings.Record().difficulty, 2);
  settings.GetOptions("scenario.cfg");
  EXPECT_EQ(settings.Record().difficulty, 0);
  // Offset 568 holds the difficulty, so GetOptions has also rewritten the user's own file.
  EXPECT_EQ(At<int32_t>(ReadFile(UserFile("config.vx")), 568), 0)
      << "the loaded options become the stored ones";
}

// AddParseOption returns null when it takes an option, or the entry that already has the name. A
// refused option is not stored, which is why the second may live on the stack while the first is
// on the heap and is not used again after ClearParseOptions.
TEST_F(SettingsTest, ParseOptionsAreFoundWithoutCaseAndNeverTwice) {
  CSettings settings;
  auto* first = new CParseOption;
  std::strcpy(first->m_Name, "Historical");
  first->m_On = true;
  EXPECT_EQ(settings.AddParseOption(first), nullptr);
  CParseOption second;
  std::strcpy(second.m_Name, "HISTORICAL");
  EXPECT_EQ(settings.AddParseOption(&second), first);
  EXPECT_EQ(settings.ParseOptions().GetSize(), 1);
  EXPECT_TRUE(settings.IsParseOption("historical"));
  EXPECT_FALSE(settings.IsParseOption("unknown"));
  // Setting an unknown name returns null and adds nothing.
  EXPECT_EQ(settings.SetParseOption("unknown", true), nullptr);
  EXPECT_EQ(settings.SetParseOption("Historical", false), first);
  EXPECT_FALSE(settings.IsParseOption("Historical"));
  settings.ClearParseOptions();
  EXPECT_EQ(settings.GetOption("Historical"), nullptr);
}

TEST_F(SettingsTest, AnOptionBlockIsOnOnlyForYes) {
  struct Case {
    const char* status;
    bool on;
  };
  // Only the bare word counts: the same word in quotes leaves the option off.
  for (Case c : {Case{"yes", true}, {"no", false}, {"1", false}, {"\"yes\"", false}}) {
    WriteFile("option.txt", std::string("option = { tag = \"fog\" status = ") + c.status +
                                " name = \"FOG_NAME\" }");
    CVXParser parser("option.txt", "r");
    // Reads the statement's head first; ParseFields then goes on from there into the block.
    ASSERT_EQ(parser.ParseSimpleStatement(), PARSE_STATEMENT);
    CParseOption option;
    option.ParseFields(parser);
    EXPECT_STREQ(option.m_Name, "fog");
    EXPECT_EQ(option.m_On, c.on) << c.status;
    EXPECT_STREQ(option.m_DisplayName, "FOG_NAME") << "a key without text keeps the key";
  }
}
