// After start-up every entry point whose subsystem is built is filled: the entries left empty are
// exactly those waiting for folders not built yet, each named here with the folder it waits for.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "GameWrapper/SimpleSound.h"
#include "MacSource/GameLinks.h"
#include "combat/CombatLinks.h"
#include "country/CommandLinks.h"
#include "country/CountryEconomy.h"
#include "country/CountryLinks.h"
#include "graphics/InterfaceLinks.h"
#include "history/HistoryLinks.h"
#include "map/MapLinks.h"
#include "map/PathLinks.h"
#include "military/MilitaryLinks.h"
#include "politics/ConstructionLinks.h"
#include "politics/DiplomacyLinks.h"
#include "politics/ProductionLinks.h"
#include "script/ScriptLinks.h"
#include "session/EventHooks.h"
#include "session/SessionLinks.h"

namespace {

struct Waiting {
  size_t offset;
  const char* name;
  const char* folder;  // the folder not built yet that fills it
};

#define WAITS(table, entry, folder) \
  Waiting { offsetof(table, entry), #entry, folder }

// The slots of a table of entry points, each one function pointer wide.
template <class T>
std::vector<size_t> EmptySlots(const T& table) {
  static_assert(sizeof(T) % sizeof(void (*)()) == 0, "a table holds only entry points");
  std::vector<size_t> empty;
  for (size_t offset = 0; offset < sizeof(T); offset += sizeof(void (*)())) {
    void (*slot)() = nullptr;
    std::memcpy(&slot, reinterpret_cast<const char*>(&table) + offset, sizeof slot);
    if (slot == nullptr) empty.push_back(offset);
  }
  return empty;
}

template <class T>
void ExpectOnlyWaitingEmpty(const char* name, const T& table, size_t entries,
                            const std::vector<Waiting>& waiting) {
  EXPECT_EQ(sizeof(T), entries * sizeof(void (*)())) << name << ": the entry count changed";
  std::set<size_t> expected;
  for (const Waiting& w : waiting) expected.insert(w.offset);
  EXPECT_EQ(expected.size(), waiting.size()) << name << ": an entry is listed twice";
  std::set<size_t> empty;
  for (size_t offset : EmptySlots(table)) empty.insert(offset);
  for (size_t offset : empty)
    EXPECT_TRUE(expected.count(offset)) << name << ": entry " << offset / sizeof(void (*)())
                                        << " is empty although no folder it waits for is missing";
  for (const Waiting& w : waiting)
    EXPECT_TRUE(empty.count(w.offset))
        << name << "::" << w.name << " is filled: it no longer waits for " << w.folder;
}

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

TEST_F(GameLinks, OnlyEntriesOfFoldersNotBuiltYetAreEmpty) {
  // Table by table, the entries waiting for a folder not built yet: an entry that gets filled
  // must leave this list, and a new entry must be filled or listed here.
  ExpectOnlyWaitingEmpty(
      "CEventHooks", gEventHooks, 14,
      {
          WAITS(CEventHooks, InterfaceUpdate,
                "graphics (while start-up's interface manager exists)"),
          WAITS(CEventHooks, SetInterfaceTickFlag,
                "graphics (while start-up's interface manager exists)"),
          WAITS(CEventHooks, InterfaceHandleInput,
                "graphics (while start-up's interface manager exists)"),
          WAITS(CEventHooks, InGameMenuUpdate, "messages"),
          WAITS(CEventHooks, SuperDebug, "none: an optional redirect of the debug lines"),
      });
  ExpectOnlyWaitingEmpty("CSessionLinks", gSessionLinks, 65,
                         {
                             WAITS(CSessionLinks, DrawConsole, "mapview (the human player)"),
                             WAITS(CSessionLinks, UpdateAirPlots, "ai (the air samples)"),
                         });
  ExpectOnlyWaitingEmpty(
      "CMapLinks", gMapLinks, 8,
      {
          WAITS(CMapLinks, NotifyAreaNeighborAdded, "ai (the strategic head's sea areas)"),
          WAITS(CMapLinks, NotifyAreaNeighborRemoved, "ai (the strategic head's sea areas)"),
      });
  ExpectOnlyWaitingEmpty("CPathLinks", gPathLinks, 1,
                         {
                             WAITS(CPathLinks, AdmiralIgnoresArea, "ai (the admiral's block)"),
                         });
  ExpectOnlyWaitingEmpty(
      "CScriptLinks", gScriptLinks, 51,
      {
          WAITS(CScriptLinks, IsParseOption, "session (while start-up's options record exists)"),
          WAITS(CScriptLinks, GetTutorialPart, "mapview (the human player)"),
          WAITS(CScriptLinks, SetTutorialPart, "mapview (the human player)"),
          WAITS(CScriptLinks, GlobalFlagsScript, "mapview (the human player)"),
          WAITS(CScriptLinks, PlayerAIFlagsScript, "mapview (the human player)"),
          WAITS(CScriptLinks, IsMultiPlayer, "session (while a game exists)"),
          WAITS(CScriptLinks, IsTutorial, "session (while a game exists)"),
      });
  ExpectOnlyWaitingEmpty("CCountryEconomyLinks", gEconomyLinks, 2,
                         {
                             WAITS(CCountryEconomyLinks, ReturnDivisions,
                                   "military (the return order of divisions sent abroad)"),
                         });
  ExpectOnlyWaitingEmpty("CCountryLinks", gCountryLinks, 14,
                         {
                             WAITS(CCountryLinks, NewTutorial, "mapview (the human player)"),
                             WAITS(CCountryLinks, ParseTutorial, "mapview (the human player)"),
                         });
  ExpectOnlyWaitingEmpty(
      "CMilitaryLinks", gMilitaryLinks, 22,
      {
          WAITS(CMilitaryLinks, DeleteAirPlan, "ai (the air plans)"),
          WAITS(CMilitaryLinks, MissionFinished, "ai"),
          WAITS(CMilitaryLinks, AirMarshalValues, "ai (the air marshal's preferences block)"),
      });
  ExpectOnlyWaitingEmpty("CDiplomacyLinks", gDiplomacyLinks, 5, {});
  ExpectOnlyWaitingEmpty("CCombatLinks", gCombatLinks, 7,
                         {
                             WAITS(CCombatLinks, AdmiralCheckRetreat, "ai (the admiral)"),
                         });
  ExpectOnlyWaitingEmpty(
      "CProductionLinks", gProductionLinks, 2,
      {
          WAITS(CProductionLinks, RefreshTechnologyWindow, "mapview (the human player)"),
      });
  ExpectOnlyWaitingEmpty("CConstructionLinks", gConstructionLinks, 3,
                         {
                             WAITS(CConstructionLinks, AirPlanDivisions, "ai (the air plans)"),
                         });
  ExpectOnlyWaitingEmpty("CCommandLinks", gCommandLinks, 1, {});
  ExpectOnlyWaitingEmpty("CInterfaceLinks", gInterfaceLinks, 1,
                         {
                             WAITS(CInterfaceLinks, ChatRecipient, "multiplayer"),
                         });
  ExpectOnlyWaitingEmpty("CHistoryLinks", gHistoryLinks, 5,
                         {
                             WAITS(CHistoryLinks, EventFeedBack, "mapview (the console)"),
                         });
  ExpectOnlyWaitingEmpty("CSoundtrackLinks", gSoundtrackLinks, 1, {});
}
