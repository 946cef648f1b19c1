// The world state's and the scenario header's entry points for the script reader.
#include "session/WorldLinks.h"

#include "combat/CombatInstall.h"
#include "country/CountryInstall.h"
#include "history/HistoryInstall.h"
#include "map/PathInstall.h"
#include "military/MilitaryInstall.h"
#include "politics/DiplomacyLinks.h"
#include "politics/PoliticsInstall.h"
#include "savefiles/SaveBlocks.h"
#include "script/Parser.h"
#include "script/ScriptLinks.h"
#include "session/Global.h"
#include "session/ScenarioInformation.h"
#include "session/Server.h"
#include "session/SessionLinks.h"

namespace {

int ReadGlobalData(CVXParser& parser) { return gGlobal.ParseFields(parser); }
CLScript* GlobalScript() { return gGlobal.GetScript(); }

int ReadHeader(CVXParser& parser) {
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
  if (gSessionLinks.Tickle) gSessionLinks.Tickle();
}

}  // namespace

void InstallWorldLinks() {
  InstallDiplomacyLinks();
  gScriptLinks.ReadGlobalData = &ReadGlobalData;
  gScriptLinks.GlobalScript = &GlobalScript;
  gScriptLinks.ReadHeader = &ReadHeader;
  gScriptLinks.HeaderScript = &HeaderScript;
  if (gScriptLinks.Tickle == nullptr) gScriptLinks.Tickle = &Tickle;
}

void InstallWorld() {
  InstallCountryLinks();
  InstallPoliticsLinks();
  InstallPathLinks();
  InstallMilitaryLinks();
  InstallCombatLinks();
  InstallWorldLinks();
  InstallSaveLinks();
  InstallHistoryLinks();
  InstallServerLookup();
}
