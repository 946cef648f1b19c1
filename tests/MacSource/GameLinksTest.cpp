// After start-up every entry of the tables of calls upward is filled, unless the folder that
// fills it is not built: which entries wait follows from the folders this build holds.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "GameWrapper/SimpleSound.h"
#include "MacSource/GameLinks.h"
#include "WindowsCompat/PrefsLinks.h"
#include "script/ScriptLinks.h"
#include "session/WorldLinks.h"
#include "tests/MacSource/LinkCheck.h"

namespace {

class GameLinks : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InstallGameLinks(); }
};

}  // namespace

TEST_F(GameLinks, NotBuiltIsReportedOncePerEntryAtOneLevel) {
  ResetNotBuiltReports();
  const int calls = NotBuiltCallCount();
  testing::internal::CaptureStderr();
  for (int i = 0; i < 3; ++i) ReportNotBuilt("CExample::First");
  ReportNotBuilt("CExample::Second");
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(NotBuiltCallCount(), calls + 4);
  EXPECT_STREQ(LastNotBuilt(), "CExample::Second");
  EXPECT_EQ(NotBuiltEntryCount(), 2);
  EXPECT_TRUE(NotBuiltReported("CExample::First"));
  EXPECT_FALSE(NotBuiltReported("CExample::Third"));
  EXPECT_EQ(log,
            "WARNING [NotBuilt.cpp] not built yet: CExample::First\n"
            "WARNING [NotBuilt.cpp] not built yet: CExample::Second\n");
  ResetNotBuiltReports();
}

// The game fills every entry its folders are built for, those that only draw included.
TEST_F(GameLinks, EveryEntryIsFilledOrWaitsForAFolderNotBuilt) {
  linkcheck::ExpectEntries("CWorldLinks", &gWorldLinks, sizeof gWorldLinks, kWorldLinkEntries,
                           kWorldLinkEntryCount, "session", true);
  linkcheck::ExpectEntries("CScriptLinks", &gScriptLinks, sizeof gScriptLinks, kScriptLinkEntries,
                           kScriptLinkEntryCount, "script", true);
  // The platform's tables.
  linkcheck::ExpectTable("CSoundtrackLinks", gSoundtrackLinks, kSoundtrackLinksFolder,
                         "GameWrapper");
  linkcheck::ExpectTable("PrefsLinks", Kestrel::gPrefsLinks, Kestrel::kPrefsLinksFolder,
                         "WindowsCompat");
}

// A folder named for an entry that is not a tier folder, or a folder beside or below its
// caller, is found (the check is checked).
TEST_F(GameLinks, TheCheckFindsAnEmptyEntryOfABuiltFolderAndAWrongFolder) {
  struct Table {
    void (*first)() = nullptr;
    void (*second)() = nullptr;
  };
  static Table table;
  table.first = [] {};
  static const SLinkEntry good[] = {{"first", "mapview", offsetof(Table, first), false},
                                    {"second", "mapview", offsetof(Table, second), true}};
  // A drawing entry may stay empty where nothing is drawn.
  linkcheck::ExpectEntries("Table", &table, sizeof table, good, 2, "session", false);
  EXPECT_NONFATAL_FAILURE(
      linkcheck::ExpectEntries("Table", &table, sizeof table, good, 2, "session", true),
      "empty although mapview is built");
  static const SLinkEntry beside[] = {{"first", "map", offsetof(Table, first), false},
                                      {"second", "mapview", offsetof(Table, second), true}};
  EXPECT_NONFATAL_FAILURE(
      linkcheck::ExpectEntries("Table", &table, sizeof table, beside, 2, "session", false),
      "which is not above session");
  static const SLinkEntry nowhere[] = {{"first", "nowhere", offsetof(Table, first), false},
                                       {"second", "mapview", offsetof(Table, second), true}};
  EXPECT_FATAL_FAILURE(
      linkcheck::ExpectEntries("Table", &table, sizeof table, nowhere, 2, "session", false),
      "nowhere is no tier folder");
  EXPECT_FATAL_FAILURE(
      linkcheck::ExpectEntries("Table", &table, sizeof table, good, 1, "session", false),
      "every entry is declared");
}
