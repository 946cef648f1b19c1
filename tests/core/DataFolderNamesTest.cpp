// Tests of a data folder's names listed once: a name it does not hold never opens.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "core/DataFolderNames.h"
#include "core/File.h"
#include "tests/core/DataFolderFixture.h"

using DataFolderNamesTest = DataFolderTest;

namespace {

bool Opens(const std::string& name) {
  CFile file(name.c_str());
  return !file.ErrorFlag();
}

}  // namespace

TEST_F(DataFolderNamesTest, ANameMissingFromTheListingNeverOpensAndEveryOtherIsKept) {
  WriteFile("gfx/Interface/MODELS/GER_model_0_0.bmp", "own");
  WriteFile("gfx/Interface/MODELS/MODEL_0_0.bmp", "shared");
  WriteFile("mymod/GFX/interface/Models/ITA_MODEL_1_2.bmp", "mod");
  std::strcpy(szModDir, "mymod");
  const CDataFolderNames names("gfx\\interface\\models");
  // Longer than the look-up's own buffers, and not a name any folder holds.
  const std::string longName = std::string(600, 'a') + ".bmp";
  struct Case {
    const char* name;
    bool held;  // as the folder's listing answers
    bool opens;
  };
  for (const Case& c : {
           Case{"GER_MODEL_0_0.bmp", true, true},  // another case than on disk
           Case{"ger_model_0_0.BMP", true, true},
           Case{"MODEL_0_0.bmp", true, true},
           Case{"ITA_MODEL_1_2.bmp", true, true},  // only the mod folder's copy has it
           Case{"FRA_MODEL_0_0.bmp", false, false},
           Case{"GER_MODEL_0_1.bmp", false, false},
           Case{"GER_MODEL_0_", false, false},  // the start of a held name only
           Case{longName.c_str(), false, false},
           // Names the lookup treats apart are left to it: they may be there.
           Case{"FRA_MODEL_0_0.bmp ", true, false},
           Case{"sub\\MODEL_0_0.bmp", true, false},
           Case{"\xC4_MODEL_0_0.bmp", true, false},
       }) {
    EXPECT_EQ(names.MayHold(c.name), c.held) << c.name;
    EXPECT_EQ(Opens(std::string("gfx\\interface\\models\\") + c.name), c.opens) << c.name;
  }
}

TEST_F(DataFolderNamesTest, AFileWrittenAfterTheListingIsFoundByTheNextOne) {
  WriteFile("gfx/interface/models/MODEL_0_0.bmp", "shared");
  const CDataFolderNames before("gfx\\interface\\models");
  EXPECT_FALSE(before.MayHold("GER_MODEL_0_0.bmp"));
  WriteFile("gfx/interface/models/GER_MODEL_0_0.bmp", "own");
  const CDataFolderNames after("gfx/interface/models/");
  EXPECT_TRUE(after.MayHold("GER_MODEL_0_0.bmp"));
  EXPECT_TRUE(Opens("gfx\\interface\\models\\GER_MODEL_0_0.bmp"));
  // A file moved in, in the same instant as the listing before it.
  WriteFile("elsewhere/ITA_MODEL_0_0.bmp", "own");
  EXPECT_FALSE(CDataFolderNames("gfx\\interface\\models").MayHold("ITA_MODEL_0_0.bmp"));
  std::filesystem::rename("elsewhere/ITA_MODEL_0_0.bmp", "gfx/interface/models/ITA_MODEL_0_0.bmp");
  EXPECT_TRUE(CDataFolderNames("gfx\\interface\\models").MayHold("ita_model_0_0.bmp"));
  EXPECT_TRUE(Opens("gfx\\interface\\models\\ITA_MODEL_0_0.bmp"));
}

TEST_F(DataFolderNamesTest, MissingAndUnreadableFoldersAndTheUsersFiles) {
  // A folder that is not there holds nothing, in the mod folder as in the data folder.
  WriteFile("gfx/interface/models/MODEL_0_0.bmp", "shared");
  std::strcpy(szModDir, "mymod");
  EXPECT_FALSE(CDataFolderNames("gfx\\no such folder").MayHold("MODEL_0_0.bmp"));
  EXPECT_TRUE(CDataFolderNames("gfx\\interface\\models").MayHold("MODEL_0_0.bmp"));
  szModDir[0] = '\0';
  // One that cannot be read may hold anything.
  WriteFile("gfx/locked/MODEL_0_0.bmp", "shared");
  std::filesystem::permissions("gfx/locked", std::filesystem::perms::owner_exec);
  const bool unreadable = ::access("gfx/locked", R_OK) != 0;  // root reads it anyway
  EXPECT_EQ(CDataFolderNames("gfx\\locked").MayHold("FRA_MODEL_0_0.bmp"), unreadable);
  std::filesystem::permissions("gfx/locked", std::filesystem::perms::owner_all);
  // The data folder's own listing has no "history.txt": the user's copy lies elsewhere.
  WriteFile("config/names.txt", "x");
  const CDataFolderNames top("");
  EXPECT_FALSE(top.MayHold("notes.txt"));
  EXPECT_TRUE(top.MayHold("config"));
  EXPECT_TRUE(top.MayHold("history.txt"));
}
