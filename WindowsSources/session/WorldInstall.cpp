// The world state's and the scenario header's entry points for the script reader.
#include "session/WorldInstall.h"

#include "ai/Preferences.h"
#include "combat/CombatInstall.h"
#include "country/Country.h"
#include "country/CountryInstall.h"
#include "history/Flags.h"
#include "history/HistoryInstall.h"
#include "map/PathInstall.h"
#include "military/MilitaryInstall.h"
#include "politics/DiplomacyLinks.h"
#include "savefiles/SaveBlocks.h"
#include "script/Parser.h"
#include "script/ScriptLinks.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/ScenarioInformation.h"
#include "session/Server.h"
#include "session/Settings.h"
#include "session/WorldLinks.h"

namespace {

// Connects the script reader to the world state, the scenario header and the flags by filling the
// function pointers in gScriptLinks. The small functions look up gGlobal at the time of the call,
// so they follow the current objects even when these are replaced after installing. InstallWorld
// runs the installers of the other parts of the world as well, and its links must be in place
// before a script is read through them.
int ReadGlobalData(CVXParser& parser) { return gGlobal.ParseFields(parser); }
CLScript* GlobalScript() { return gGlobal.GetScript(); }

int ReadHeader(CVXParser& parser) {
  // A second header replaces the first: the old one is closed before it is deleted. The new one is
  // stored before parsing, so HeaderScript already finds it then, and it stays whatever
  // ParseFields returns.
  if (CVXScenarioInformation* old = gGlobal.m_pScenarioInformation) {
    old->Close();
    delete old;
  }
  gGlobal.m_pScenarioInformation = new CVXScenarioInformation;
  return gGlobal.m_pScenarioInformation->ParseFields(parser);
}

CLScript* HeaderScript() {
  return gGlobal.m_pScenarioInformation ? gGlobal.m_pScenarioInformation->GetScript() : nullptr;
}

void Tickle() {
  // Looks up the target on each call, so it may be set after installing; until then nothing
  // happens.
  if (gWorldLinks.Tickle) gWorldLinks.Tickle();
}

bool Tutorial() { return CVXGame::IsTutorial(); }
bool MultiPlayer() { return CVXGame::IsMultiPlayer(); }

// The player's units file: the world's flags and the flags of the player's computer-player
// preferences.
CLScript* WorldFlags() { return gGlobal.m_pFlags ? gGlobal.m_pFlags->GetScript() : nullptr; }
CLScript* PlayerAIFlags() {
  // Without a player lookup the country is 0. A missing country or missing preferences give null.
  const int id = gScriptLinks.PlayerCountry ? gScriptLinks.PlayerCountry() : 0;
  const CVXCountry* country = CVXCountry::Get(id);
  return country && country->m_pPreferences ? country->m_pPreferences->m_Flags.GetScript()
                                            : nullptr;
}

}  // namespace

void InstallWorldLinks() {
  InstallDiplomacyLinks();
  gScriptLinks.ReadGlobalData = &ReadGlobalData;
  gScriptLinks.GlobalScript = &GlobalScript;
  gScriptLinks.ReadHeader = &ReadHeader;
  gScriptLinks.HeaderScript = &HeaderScript;
  gScriptLinks.IsTutorial = &Tutorial;
  gScriptLinks.IsMultiPlayer = &MultiPlayer;
  gScriptLinks.GlobalFlagsScript = &WorldFlags;
  gScriptLinks.PlayerAIFlagsScript = &PlayerAIFlags;
  InstallSettingsLinks();
  // A handler set earlier is kept.
  if (gScriptLinks.Tickle == nullptr) gScriptLinks.Tickle = &Tickle;
}

void InstallWorld() {
  InstallCountryLinks();
  InstallPathLinks();
  InstallMilitaryLinks();
  InstallCombatLinks();
  InstallWorldLinks();
  InstallSaveLinks();
  InstallHistoryLinks();
  InstallServerLookup();
}
