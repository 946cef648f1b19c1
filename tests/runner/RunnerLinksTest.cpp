// The headless runner fills what the game fills, except what only draws: every entry that runs
// is filled, or waits for a folder this build does not hold.
#include <gtest/gtest.h>

#include "WindowsCompat/PrefsLinks.h"
#include "script/ScriptLinks.h"
#include "session/WorldLinks.h"
#include "tests/MacSource/LinkCheck.h"
#include "tools/runner/Runner.h"

TEST(RunnerLinks, EveryEntryThatRunsIsFilledOrWaitsForAFolderNotBuilt) {
  runner::InstallLinks();
  linkcheck::ExpectEntries("CWorldLinks", &gWorldLinks, sizeof gWorldLinks, kWorldLinkEntries,
                           kWorldLinkEntryCount, "session", false);
  linkcheck::ExpectEntries("CScriptLinks", &gScriptLinks, sizeof gScriptLinks, kScriptLinkEntries,
                           kScriptLinkEntryCount, "script", false);
  linkcheck::ExpectTable("PrefsLinks", Kestrel::gPrefsLinks, Kestrel::kPrefsLinksFolder,
                         "WindowsCompat");
}
