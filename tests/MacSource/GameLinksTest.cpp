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
#include "country/LeaderLinks.h"
#include "graphics/BoxLinks.h"
#include "graphics/CombatSoundPattern.h"
#include "graphics/GraphicsLinks.h"
#include "graphics/InterfaceButton.h"
#include "graphics/InterfaceLinks.h"
#include "graphics/Song.h"
#include "map/MapLinks.h"
#include "map/PathLinks.h"
#include "mapview/PlayerLinks.h"
#include "messages/MessagesLinks.h"
#include "military/MilitaryLinks.h"
#include "politics/ConstructionLinks.h"
#include "politics/DiplomacyLinks.h"
#include "politics/PoliticsLinks.h"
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
      "CEventHooks", gEventHooks, 24,
      {
          WAITS(CEventHooks, InterfaceUpdate,
                "graphics (while start-up's interface manager exists)"),
          WAITS(CEventHooks, SetInterfaceTickFlag,
                "graphics (while start-up's interface manager exists)"),
          WAITS(CEventHooks, InterfaceHandleInput,
                "graphics (while start-up's interface manager exists)"),
          WAITS(CEventHooks, InGame, "session (while a game exists)"),
          WAITS(CEventHooks, GameStarted, "session (while a game exists)"),
          WAITS(CEventHooks, WaitingToStart, "session (while a game exists)"),
          WAITS(CEventHooks, ClearWaitingToStart, "session (while a game exists)"),
          WAITS(CEventHooks, GameUpdate, "session (while a game exists)"),
          WAITS(CEventHooks, RouterUpdate, "session (while a game exists)"),
          WAITS(CEventHooks, InGameMenuUpdate, "messages"),
          WAITS(CEventHooks, OnGameStarted, "ai"),
          WAITS(CEventHooks, GameEventUpdate, "history"),
          WAITS(CEventHooks, GameEventServerUpdate, "history"),
          WAITS(CEventHooks, SuperDebug, "none: an optional redirect of the debug lines"),
      });
  ExpectOnlyWaitingEmpty("CSessionLinks", gSessionLinks, 169,
                         {
                             WAITS(CSessionLinks, DrawConsole, "mapview (the human player)"),
                             WAITS(CSessionLinks, InitNetwork, "multiplayer"),
                             WAITS(CSessionLinks, ShutDownNetwork, "multiplayer"),
                             WAITS(CSessionLinks, ReceiveNetwork, "multiplayer"),
                             WAITS(CSessionLinks, SessionOpen, "multiplayer"),
                             WAITS(CSessionLinks, SessionPlayerCount, "multiplayer"),
                             WAITS(CSessionLinks, LocalPlayerIndex, "multiplayer"),
                             WAITS(CSessionLinks, CheckForPlayers, "multiplayer"),
                             WAITS(CSessionLinks, EnableCheckForPlayers, "multiplayer"),
                             WAITS(CSessionLinks, SendToFirstPlayer, "multiplayer"),
                             WAITS(CSessionLinks, CheckLag, "multiplayer"),
                             WAITS(CSessionLinks, ShowLagWindow, "multiplayer"),
                             WAITS(CSessionLinks, RequesterCountry, "multiplayer"),
                             WAITS(CSessionLinks, FindConvoyRoute,
                                   "politics (treaties, alliances, policy, ministers, technology)"),
                             WAITS(CSessionLinks, SetCountryAlliances,
                                   "politics (treaties, alliances, policy, ministers, technology)"),
                             WAITS(CSessionLinks, EventServer.Create, "history"),
                             WAITS(CSessionLinks, EventServer.Delete, "history"),
                             WAITS(CSessionLinks, EventServer.Update, "history"),
                             WAITS(CSessionLinks, NewFlags, "history"),
                             WAITS(CSessionLinks, DeleteFlags, "history"),
                             WAITS(CSessionLinks, ReadFlags, "history"),
                             WAITS(CSessionLinks, FlagsScript, "history"),
                             WAITS(CSessionLinks, SetFlag, "history"),
                             WAITS(CSessionLinks, ShutDownAI, "ai"),
                             WAITS(CSessionLinks, UpdateAirPlots, "ai"),
                         });
  ExpectOnlyWaitingEmpty("CMapLinks", gMapLinks, 10,
                         {
                             WAITS(CMapLinks, NotifyProvinceOwnerChanged, "ai"),
                             WAITS(CMapLinks, NotifyAreaNeighborAdded, "ai"),
                             WAITS(CMapLinks, NotifyAreaNeighborRemoved, "ai"),
                             WAITS(CMapLinks, UpdateAlliedAreas, "ai"),
                         });
  ExpectOnlyWaitingEmpty("CPathLinks", gPathLinks, 2,
                         {
                             WAITS(CPathLinks, AdmiralIgnoresArea, "ai"),
                             WAITS(CPathLinks, NotifyAreaRemoved, "ai"),
                         });
  ExpectOnlyWaitingEmpty(
      "CScriptLinks", gScriptLinks, 51,
      {
          WAITS(CScriptLinks, IsParseOption, "session (while start-up's options record exists)"),
          WAITS(CScriptLinks, ReadEventFile, "history"),
          WAITS(CScriptLinks, EventFileCount, "history"),
          WAITS(CScriptLinks, EventFile, "history"),
          WAITS(CScriptLinks, EventList, "history"),
          WAITS(CScriptLinks, InitEYR, "reports"),
          WAITS(CScriptLinks, ReadEYRHistory, "reports"),
          WAITS(CScriptLinks, ReadEYRGraph, "reports"),
          WAITS(CScriptLinks, EYRHistoryScript, "reports"),
          WAITS(CScriptLinks, GetTutorialPart, "mapview (the human player)"),
          WAITS(CScriptLinks, SetTutorialPart, "mapview (the human player)"),
          WAITS(CScriptLinks, GlobalFlagsScript, "mapview (the human player)"),
          WAITS(CScriptLinks, PlayerAIFlagsScript, "mapview (the human player)"),
          WAITS(CScriptLinks, IsMultiPlayer, "session (while a game exists)"),
          WAITS(CScriptLinks, IsTutorial, "session (while a game exists)"),
      });
  ExpectOnlyWaitingEmpty("CCountryEconomyLinks", gEconomyLinks, 36,
                         {
                             WAITS(CCountryEconomyLinks, DrawWaitingSupplies,
                                   "politics (treaties, alliances, policy, ministers, technology)"),
                             WAITS(CCountryEconomyLinks, RunAutomatedSystems, "ai"),
                             WAITS(CCountryEconomyLinks, MaintainConvoys,
                                   "politics (treaties, alliances, policy, ministers, technology)"),
                             WAITS(CCountryEconomyLinks, ReturnDivisions,
                                   "military (the return order of divisions sent abroad)"),
                             WAITS(CCountryEconomyLinks, GoInventionEvent, "history"),
                             WAITS(CCountryEconomyLinks, YearlyReview,
                                   "politics (treaties, alliances, policy, ministers, technology)"),
                             WAITS(CCountryEconomyLinks, AnnexEmpty,
                                   "politics (treaties, alliances, policy, ministers, technology)"),
                             WAITS(CCountryEconomyLinks, InstallMinisters,
                                   "politics (treaties, alliances, policy, ministers, technology)"),
                             WAITS(CCountryEconomyLinks, DisableCheckForPlayers, "multiplayer"),
                             WAITS(CCountryEconomyLinks, ScheduleNextRandomEvent, "history"),
                             WAITS(CCountryEconomyLinks, DeactivateSecretWeapons,
                                   "politics (treaties, alliances, policy, ministers, technology)"),
                             WAITS(CCountryEconomyLinks, ResistVal,
                                   "politics (treaties, alliances, policy, ministers, technology)"),
                             WAITS(CCountryEconomyLinks, PreferredResourceValue, "ai"),
                         });
  ExpectOnlyWaitingEmpty("CCountryLinks", gCountryLinks, 57,
                         {
                             WAITS(CCountryLinks, NewAI, "ai"),
                             WAITS(CCountryLinks, NewAliens, "mapview (the human player)"),
                             WAITS(CCountryLinks, NewTutorial, "mapview (the human player)"),
                             WAITS(CCountryLinks, ParseTutorial, "mapview (the human player)"),
                             WAITS(CCountryLinks, NewPreferences, "ai"),
                             WAITS(CCountryLinks, DeletePreferences, "ai"),
                             WAITS(CCountryLinks, SessionActive, "multiplayer"),
                             WAITS(CCountryLinks, LocalSlot, "multiplayer"),
                             WAITS(CCountryLinks, SlotCountry, "multiplayer"),
                         });
  ExpectOnlyWaitingEmpty("CMilitaryLinks", gMilitaryLinks, 24,
                         {
                             WAITS(CMilitaryLinks, DeleteAirPlan, "ai"),
                             WAITS(CMilitaryLinks, RemoveRejection, "ai"),
                             WAITS(CMilitaryLinks, NotifyAI, "ai"),
                             WAITS(CMilitaryLinks, MissionFinished, "ai"),
                             WAITS(CMilitaryLinks, AirMarshalValues, "ai"),
                         });
  ExpectOnlyWaitingEmpty("CDiplomacyLinks", gDiplomacyLinks, 5, {});
  ExpectOnlyWaitingEmpty("CCombatLinks", gCombatLinks, 10,
                         {
                             WAITS(CCombatLinks, NotifyBattleResult, "ai"),
                             WAITS(CCombatLinks, CheckForRetreat, "ai"),
                             WAITS(CCombatLinks, IsControlledAI, "ai"),
                             WAITS(CCombatLinks, AdmiralCheckRetreat, "ai"),
                         });
  ExpectOnlyWaitingEmpty(
      "CProductionLinks", gProductionLinks, 3,
      {
          WAITS(CProductionLinks, MaintainProjects, "ai"),
          WAITS(CProductionLinks, RefreshTechnologyWindow, "mapview (the human player)"),
      });
  ExpectOnlyWaitingEmpty("CConstructionLinks", gConstructionLinks, 3,
                         {
                             WAITS(CConstructionLinks, AirPlanDivisions, "ai"),
                         });
  ExpectOnlyWaitingEmpty("CPoliticsLinks", gPoliticsLinks, 7,
                         {
                             WAITS(CPoliticsLinks, ParseCommandList, "history"),
                             WAITS(CPoliticsLinks, DeleteCommandList, "history"),
                             WAITS(CPoliticsLinks, ExecuteLocal, "history"),
                             WAITS(CPoliticsLinks, EffectStrings, "history"),
                             WAITS(CPoliticsLinks, HasDeactivate, "history"),
                             WAITS(CPoliticsLinks, DeactivateTargets, "history"),
                             WAITS(CPoliticsLinks, NewModels, "history (the command list)"),
                         });
  ExpectOnlyWaitingEmpty("CCommandLinks", gCommandLinks, 17, {});
  ExpectOnlyWaitingEmpty("CLeaderLinks", gLeaderLinks, 11, {});
  ExpectOnlyWaitingEmpty("CBoxLinks", gBoxLinks, 8, {});
  ExpectOnlyWaitingEmpty("CSongLinks", gSongLinks, 3, {});
  ExpectOnlyWaitingEmpty("CPatternLinks", gPatternLinks, 1, {});
  ExpectOnlyWaitingEmpty("CInterfaceLinks", gInterfaceLinks, 21,
                         {
                             WAITS(CInterfaceLinks, ConsoleExists, "mapview (the human player)"),
                             WAITS(CInterfaceLinks, UpdateTutorial, "mapview (the human player)"),
                             WAITS(CInterfaceLinks, ChatBoxOpen, "mapview (the human player)"),
                             WAITS(CInterfaceLinks, ChatBoxUpdate, "mapview (the human player)"),
                             WAITS(CInterfaceLinks, ChatBoxEntered, "mapview (the human player)"),
                             WAITS(CInterfaceLinks, ChatBoxText, "mapview (the human player)"),
                             WAITS(CInterfaceLinks, ChatBoxTarget, "mapview (the human player)"),
                             WAITS(CInterfaceLinks, DeleteChatBox, "mapview (the human player)"),
                             WAITS(CInterfaceLinks, ChatRecipient, "multiplayer"),
                         });
  ExpectOnlyWaitingEmpty(
      "CInterfaceButtonLinks", gInterfaceButtonLinks, 2,
      {
          WAITS(CInterfaceButtonLinks, IsButtonBlocked, "mapview (the human player)"),
          WAITS(CInterfaceButtonLinks, SetLastPressedButton, "mapview (the human player)"),
      });
  ExpectOnlyWaitingEmpty("CGraphicsLinks", gGraphicsLinks, 11,
                         {
                             WAITS(CGraphicsLinks, TakeHoverPermission,
                                   "graphics (while start-up's interface manager exists)"),
                             WAITS(CGraphicsLinks, InitCursors,
                                   "graphics (while start-up's interface manager exists)"),
                             WAITS(CGraphicsLinks, ConsoleUpdate, "mapview (the human player)"),
                         });
  ExpectOnlyWaitingEmpty(
      "CPlayerLinks", gPlayerLinks, 45,
      {
          WAITS(CPlayerLinks, NewInformationWindow, "infowindows"),
          WAITS(CPlayerLinks, IsOverOrderPlate, "infowindows"),
          WAITS(CPlayerLinks, InitOrderTowards, "infowindows"),
          WAITS(CPlayerLinks, SetReportCountry, "reports"),
          WAITS(CPlayerLinks, ReportShown, "reports"),
          WAITS(CPlayerLinks, ReportInitialised, "reports"),
          WAITS(CPlayerLinks, InitReport, "reports"),
          WAITS(CPlayerLinks, ReportAddYear, "reports"),
          WAITS(CPlayerLinks, ShowReport, "reports"),
          WAITS(CPlayerLinks, SetReportPage, "reports"),
          WAITS(CPlayerLinks, ReportDoubleClick, "reports"),
          WAITS(CPlayerLinks, ReportBuildRCDM, "reports"),
          WAITS(CPlayerLinks, OpenInfoBox,
                "messages (the in-game menu, info box, arrival-time window and answer popups)"),
          WAITS(CPlayerLinks, ChatOpen, "mapview (the chat)"),
          WAITS(CPlayerLinks, FocusChat, "mapview (the chat)"),
          WAITS(CPlayerLinks, OpenChat, "mapview (the chat)"),
          WAITS(CPlayerLinks, CancelTradeAgreement, "politics (trade agreements)"),
      });
  ExpectOnlyWaitingEmpty("CMessagesLinks", gMessagesLinks, 32,
                         {
                             WAITS(CMessagesLinks, AddReportHistory, "reports"),
                             WAITS(CMessagesLinks, EventFacts, "history"),
                             WAITS(CMessagesLinks, SelectEventAction, "history"),
                             WAITS(CMessagesLinks, EndgameGoalCount, "history"),
                             WAITS(CMessagesLinks, EndgameGoal, "history"),
                         });
  ExpectOnlyWaitingEmpty("CSoundtrackLinks", gSoundtrackLinks, 1,
                         {
                             WAITS(CSoundtrackLinks, NetworkReceiveTick, "multiplayer"),
                         });
}
