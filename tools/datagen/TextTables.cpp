// The writer of the thirteen text tables.
#include "tools/datagen/TextTables.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>

#include "tools/datagen/BoxPictures.h"
#include "tools/datagen/Buttons.h"
#include "tools/datagen/ControlPictures.h"
#include "tools/datagen/CountryTable.h"
#include "tools/datagen/EventWindowPictures.h"
#include "tools/datagen/Events.h"
#include "tools/datagen/FrontEndPictures.h"
#include "tools/datagen/GameTables.h"
#include "tools/datagen/GovernmentPictures.h"
#include "tools/datagen/InGameMenuPictures.h"
#include "tools/datagen/InfoWindowPictures.h"
#include "tools/datagen/MessagePictures.h"
#include "tools/datagen/PlayerPictures.h"
#include "tools/datagen/PoliticsData.h"
#include "tools/datagen/ReportPictures.h"
#include "tools/datagen/SessionTexts.h"
#include "tools/datagen/SkinPictures.h"
#include "tools/datagen/TutorialData.h"
#include "tools/datagen/UnitMapPictures.h"
#include "tools/datagen/UnitModels.h"
#include "tools/datagen/UnitNames.h"
#include "tools/datagen/WorldTables.h"

namespace datagen {
namespace {

// The tables in the order the game reads them.
const char* const kTables[13] = {
    "modtext.csv",    "text.csv",        "messages.csv",       "models.csv",
    "tutorial.csv",   "event_text.csv",  "province_names.csv", "tech_names.csv",
    "unit_names.csv", "world_names.csv", "scenario_text.csv",  "extra_text.csv",
    "new_text.csv",
};

// TextRow writes this many copies of the English text, so the number must match the column count
// the reader expects.
constexpr int kLanguages = 10;

// The keys start-up and the loading bar need.
std::vector<TextKey> StartUpKeys() {
  // Each entry is key, table, English text. The short form of May needs its own key, MAYS, because
  // CheckTextKeys refuses a second MAY.
  return {
      // Date and time formats: M month name, D day, Y year, H hour.
      {"DATE", "config\\text.csv", "M D, Y"},
      {"TIME", "config\\text.csv", "H:00 M D, Y"},
      {"JANUARY", "config\\text.csv", "January"},
      {"FEBRUARY", "config\\text.csv", "February"},
      {"MARCH", "config\\text.csv", "March"},
      {"APRIL", "config\\text.csv", "April"},
      {"MAY", "config\\text.csv", "May"},
      {"JUNE", "config\\text.csv", "June"},
      {"JULY", "config\\text.csv", "July"},
      {"AUGUST", "config\\text.csv", "August"},
      {"SEPTEMBER", "config\\text.csv", "September"},
      {"OCTOBER", "config\\text.csv", "October"},
      {"NOVEMBER", "config\\text.csv", "November"},
      {"DECEMBER", "config\\text.csv", "December"},
      {"JAN", "config\\text.csv", "Jan"},
      {"FEB", "config\\text.csv", "Feb"},
      {"MAR", "config\\text.csv", "Mar"},
      {"APR", "config\\text.csv", "Apr"},
      {"MAYS", "config\\text.csv", "May"},
      {"JUN", "config\\text.csv", "Jun"},
      {"JUL", "config\\text.csv", "Jul"},
      {"AUG", "config\\text.csv", "Aug"},
      {"SEP", "config\\text.csv", "Sep"},
      {"OCT", "config\\text.csv", "Oct"},
      {"NOV", "config\\text.csv", "Nov"},
      {"DEC", "config\\text.csv", "Dec"},
      // Loading bar texts of start-up and of building a game.
      {"INIT_SOUND", "config\\text.csv", "Starting sound"},
      {"INIT_INTERFACE", "config\\text.csv", "Building the interface"},
      {"INIT_SCRIPT", "config\\text.csv", "Reading scripts"},
      {"INIT_GAMEMAP_SPRITES", "config\\text.csv", "Loading map pictures"},
      {"INIT_PROVINCES", "config\\text.csv", "Loading provinces"},
      {"INIT_GLOBALS", "config\\text.csv", "Preparing the world"},
      {"INIT_SCENARIO", "config\\text.csv", "Loading the scenario"},
  };
}

// Each family's keys, in the order they are written.
using KeySource = std::vector<TextKey> (*)();
// The order here fixes the order of TextManifest, and so the order of rows within each table. Two
// families must not share a key, not even for different tables: CheckTextKeys compares keys across
// the whole list.
const KeySource kKeySources[] = {
    StartUpKeys,    GameTableKeys,   GeographyKeys, ProvinceNameKeys,    CountryKeys,
    ControlKeys,    BoxKeys,         ButtonKeys,    InterfaceKeys,       MessageKeys,
    PoliticsKeys,   FrontEndKeys,    UnitNameKeys,  PlayerKeys,          UnitMapKeys,
    InGameMenuKeys, EventWindowKeys, EventKeys,     UnitModelKeys,       InfoWindowKeys,
    GovernmentKeys, SessionKeys,     ReportKeys,    MultiplayerPageKeys, TutorialKeys,
};

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference and
// the key sources run just once.
const std::vector<TextKey>& TextManifest() {
  static const std::vector<TextKey> keys = [] {
    std::vector<TextKey> all;
    for (KeySource source : kKeySources) {
      std::vector<TextKey> family = source();
      all.insert(all.end(), family.begin(), family.end());
    }
    return all;
  }();
  return keys;
}

// A key and its text go in unescaped, so a ';' or line break inside either would shift the
// columns. TextRow("DATE", "M D, Y") gives DATE, ten times "M D, Y", then X: twelve fields.
std::string TextRow(const std::string& key, const std::string& text) {
  std::string row = key;
  for (int language = 0; language < kLanguages; ++language) row += ";" + text;
  // A field after the tenth column: without it the reader's row skip would take the next row.
  return row + ";X\r\n";
}

// Stops at the first fault in list order.
std::string CheckTextKeys(const std::vector<TextKey>& keys) {
  std::set<std::string> seen;
  for (const TextKey& entry : keys) {
    const std::string key = entry.key;
    const std::string text = entry.english;
    const std::string file = entry.file;
    // The length test comes first, so key[0] exists when it is read. A leading '#' is kept for the
    // "#KEY" and "#EOF" rows that WriteTextTables adds.
    if (key.size() < 2 || key.size() > 255 || key[0] == '#' ||
        key.find_first_of(" ;\r\n") != std::string::npos)
      return "text key \"" + key + "\" cannot be read back";
    // The limit counts bytes, not characters on screen; an empty text passes.
    if (text.size() > 8191 || text.find_first_of(";\r\n") != std::string::npos)
      return "text of \"" + key + "\" cannot be read back";
    // The name must match exactly, in case and with the backslash. WriteTextTables picks rows by
    // the same comparison, so without this test a misspelt table name would drop the key silently.
    if (std::none_of(std::begin(kTables), std::end(kTables),
                     [&](const char* table) { return file == std::string("config\\") + table; }))
      return "text key \"" + key + "\" names no text table: " + file;
    std::string lowered = key;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // One set serves all tables, so "Date" in one table and "DATE" in another count as the same
    // key.
    if (!seen.insert(lowered).second) return "text key \"" + key + "\" is given twice";
  }
  return "";
}

// The whole manifest is checked before the disk is touched. A later write failure leaves the
// tables already written in place.
bool WriteTextTables(const std::filesystem::path& root, std::string& error) {
  error = CheckTextKeys(TextManifest());
  if (!error.empty()) return false;
  const std::filesystem::path folder = root / "config";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // A folder that already exists is no error here.
  if (ec) {
    error = "cannot create " + folder.string() + ": " + ec.message();
    return false;
  }
  for (const char* table : kTables) {
    // The heading goes through TextRow too, so it has as many fields as the data rows. A table
    // without keys still gets this row and the closing one.
    std::string bytes = TextRow("#KEY", "TEXT");
    const std::string name = std::string("config\\") + table;
    // Filtering the full manifest once per table keeps the manifest's order within each file.
    for (const TextKey& key : TextManifest())
      if (name == key.file) bytes += TextRow(key.key, key.english);
    bytes += TextRow("#EOF", "");
    // Binary mode keeps CR LF as written; text mode on Windows would turn it into CR CR LF.
    std::ofstream out(folder / table, std::ios::binary | std::ios::trunc);
    out << bytes;
    // The flush pushes buffered bytes out, so a failed open and a failed write both show up here.
    if (!out.flush()) {
      error = "cannot write " + (folder / table).string();
      return false;
    }
  }
  return true;
}

}  // namespace datagen
