// Tests of the generated text tables.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/tools/GeneratedDataFolder.h"
#include "core/File.h"
#include "script/NewText.h"
#include "tools/datagen/DataGenerator.h"
#include "tools/datagen/TextTables.h"

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The build's generated folder, entered as the data folder while the test runs.
class GeneratedTextTables : public InGeneratedDataFolder {
 protected:
  void TearDown() override {
    TextStrings.DeleteAll();
    InGeneratedDataFolder::TearDown();
  }
};

}  // namespace

TEST_F(GeneratedTextTables, RowsHaveTheKeyTenColumnsAndAClosingField) {
  const std::string text = ReadBytes(_root / "config" / "text.csv");
  EXPECT_EQ(text.rfind("#KEY;TEXT;TEXT;", 0), 0u);
  EXPECT_NE(text.find("\r\nDATE;M D, Y;M D, Y;M D, Y;M D, Y;M D, Y;M D, Y;M D, Y;M D, Y;M D, Y;M D, Y;X\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("\r\n#EOF;;;;;;;;;;;X\r\n"), std::string::npos);
  // Every table opens with the header row, closes with the end row, and each row in between has
  // the key, ten columns and the closing field.
  for (const char* table : {"modtext", "messages", "models", "tutorial", "event_text", "province_names", "tech_names",
                            "unit_names", "world_names", "scenario_text", "extra_text", "new_text"}) {
    const std::string bytes = ReadBytes(_root / "config" / (std::string(table) + ".csv"));
    EXPECT_EQ(bytes.rfind(datagen::TextRow("#KEY", "TEXT"), 0), 0u) << table;
    const std::string end = datagen::TextRow("#EOF", "");
    ASSERT_GE(bytes.size(), end.size()) << table;
    EXPECT_EQ(bytes.compare(bytes.size() - end.size(), end.size(), end), 0) << table;
    size_t start = 0;
    for (size_t stop; (stop = bytes.find("\r\n", start)) != std::string::npos; start = stop + 2) {
      const std::string row = bytes.substr(start, stop - start);
      EXPECT_EQ(std::count(row.begin(), row.end(), ';'), 11) << table << ": " << row;
      EXPECT_EQ(row.substr(row.size() - 2), ";X") << table << ": " << row;
    }
    EXPECT_EQ(start, bytes.size()) << table;
  }
}

TEST_F(GeneratedTextTables, TheTextDatabaseFindsEveryKeyInEveryLanguage) {
  for (int language : {0, 9}) {
    ASSERT_TRUE(TextStrings.Init(language));
    for (const datagen::TextKey& key : datagen::TextManifest()) {
      // A written "\n" is a line break of the text, read as a carriage return and a line feed.
      std::string expected = key.english;
      for (size_t at = expected.find("\\n"); at != std::string::npos; at = expected.find("\\n", at + 2))
        expected.replace(at, 2, "\r\n");
      EXPECT_STREQ(TextStrings.GetString(key.key.c_str()), expected.c_str()) << key.key << " language " << language;
    }
    EXPECT_STREQ(TextStrings.GetString("MAYS"), "May");
    EXPECT_STREQ(TextStrings.GetString("INIT_SCENARIO"), "Loading the scenario");
    EXPECT_STREQ(TextStrings.GetString("#KEY"), "UNKNOWN STRING WANTED\n");
    EXPECT_STREQ(TextStrings.GetString("NO_SUCH_KEY"), "UNKNOWN STRING WANTED\n");
  }
}

TEST_F(GeneratedTextTables, TwoRunsGiveTheSameBytes) {
  // A second run beside the build's own; the build's folder also holds what the game and the
  // shell write there, so the fresh folder's files are the ones compared.
  const fs::path second = fs::temp_directory_path() / ("veltara-again-" + std::to_string(::getpid()));
  fs::remove_all(second);
  std::string error;
  ASSERT_TRUE(datagen::GenerateDataFolder(second, error)) << error;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(second)) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), second);
    EXPECT_EQ(ReadBytes(entry.path()), ReadBytes(_root / relative)) << relative;
    ++files;
  }
  EXPECT_GT(files, 100);
  fs::remove_all(second);
}

TEST(TextManifest, EveryKeyReadsBackAndFaultyOnesAreNamed) {
  EXPECT_EQ(datagen::CheckTextKeys(datagen::TextManifest()), "");
  const std::string longText(8192, 't');
  const struct {
    datagen::TextKey key;
    const char* fault;
  } cases[] = {
      {{"TWO WORDS", "config\\text.csv", "x"}, "text key \"TWO WORDS\" cannot be read back"},
      {{"K", "config\\text.csv", "x"}, "text key \"K\" cannot be read back"},
      {{"#HIDDEN", "config\\text.csv", "x"}, "text key \"#HIDDEN\" cannot be read back"},
      {{"SEMI", "config\\text.csv", "a;b"}, "text of \"SEMI\" cannot be read back"},
      {{"BREAK", "config\\text.csv", "a\r\nb"}, "text of \"BREAK\" cannot be read back"},
      {{"LONG", "config\\text.csv", longText.c_str()}, "text of \"LONG\" cannot be read back"},
      {{"LOST", "config\\txt.csv", "x"}, "text key \"LOST\" names no text table: config\\txt.csv"},
  };
  for (const auto& c : cases) EXPECT_EQ(datagen::CheckTextKeys({c.key}), c.fault) << c.key.key;
  EXPECT_EQ(datagen::CheckTextKeys({{"Same", "config\\text.csv", "a"}, {"SAME", "config\\messages.csv", "b"}}),
            "text key \"SAME\" is given twice");
  EXPECT_EQ(datagen::CheckTextKeys({{"OK", "config\\new_text.csv", std::string(8191, 't').c_str()}}), "");
}
