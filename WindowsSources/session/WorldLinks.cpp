// The world state's, header's and options' entry points for the script reader and the events.
#include "session/WorldLinks.h"

#include "script/Parser.h"
#include "script/ScriptLinks.h"
#include "session/EventHooks.h"
#include "session/Global.h"
#include "session/ScenarioInformation.h"
#include "session/SessionLinks.h"
#include "session/Settings.h"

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

int WorldUpdate(CVXEvent* event) { return gGlobal.Update(event); }

int GameSpeed() { return gpSettings ? gpSettings->Record().gameSpeed : 2; }

void Tickle() {
  if (gSessionLinks.Tickle) gSessionLinks.Tickle();
}

}  // namespace

void InstallWorldLinks() {
  gScriptLinks.ReadGlobalData = &ReadGlobalData;
  gScriptLinks.GlobalScript = &GlobalScript;
  gScriptLinks.ReadHeader = &ReadHeader;
  gScriptLinks.HeaderScript = &HeaderScript;
  if (gScriptLinks.Tickle == nullptr) gScriptLinks.Tickle = &Tickle;
  gEventHooks.WorldUpdate = &WorldUpdate;
  gEventHooks.GameSpeed = &GameSpeed;
}
