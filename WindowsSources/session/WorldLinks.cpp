// The world state's, header's and options' entry points for the script reader and the events.
#include "session/WorldLinks.h"

#include "combat/CombatInstall.h"
#include "core/Debug.h"
#include "country/Country.h"
#include "country/CountryInstall.h"
#include "history/HistoryInstall.h"
#include "map/MapInstall.h"
#include "map/PathInstall.h"
#include "military/MilitaryInstall.h"
#include "politics/Diplomacy.h"
#include "politics/DiplomacyLinks.h"
#include "politics/PoliticsInstall.h"
#include "savefiles/SaveBlocks.h"
#include "script/Parser.h"
#include "script/ScriptLinks.h"
#include "session/DomainServers.h"
#include "session/EventHooks.h"
#include "session/Global.h"
#include "session/ScenarioInformation.h"
#include "session/Server.h"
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

int GameSpeed() { return gpSettings ? gpSettings->Record().gameSpeed : 2; }

void Tickle() {
  if (gSessionLinks.Tickle) gSessionLinks.Tickle();
}

// ---- Relations ----

CVXDipRelation* Relation(int country, int toward) {
  CVXCountry* owner = CVXCountry::Get(country);
  return owner && owner->m_pDiplomacy ? owner->m_pDiplomacy->GetRelation(toward) : nullptr;
}
void SetRelationFlag(int country, int toward, int flag, bool on) {
  if (CVXDipRelation* relation = Relation(country, toward)) {
    if (flag == RELATION_TRADE) relation->m_bTrade = on;
    if (flag == RELATION_NON_AGGRESSION) relation->m_bNonAggression = on;
  }
}
bool AtWar(int country, int toward) {
  const CVXDipRelation* relation = Relation(country, toward);
  return relation && relation->m_bAtWar;
}
float RelationValue(int country, int toward) {
  const CVXDipRelation* relation = Relation(country, toward);
  return relation ? relation->GetValue() : 0.0f;
}
void SetRelationValue(int country, int toward, float value) {
  if (CVXDipRelation* relation = Relation(country, toward)) relation->SetValue(value);
}

template <class T>
void Fill(T*& entry, T* body) {
  if (entry == nullptr) entry = body;
}

void InstallRelationLinks() {
  CSessionLinks& links = gSessionLinks;
  Fill(links.SetRelationFlag, &SetRelationFlag);
  Fill(links.AtWar, &AtWar);
  Fill(links.RelationValue, &RelationValue);
  Fill(links.SetRelationValue, &SetRelationValue);
}

}  // namespace

void InstallWorldLinks() {
  InstallMapLinks();
  InstallDiplomacyLinks();
  InstallRelationLinks();
  gScriptLinks.ReadGlobalData = &ReadGlobalData;
  gScriptLinks.GlobalScript = &GlobalScript;
  gScriptLinks.ReadHeader = &ReadHeader;
  gScriptLinks.HeaderScript = &HeaderScript;
  if (gScriptLinks.Tickle == nullptr) gScriptLinks.Tickle = &Tickle;
  gEventHooks.GameSpeed = &GameSpeed;
}

void InstallWorld() {
  InstallCountryLinks();
  // The combat server first: the politics servers hand it the numbers they do not take.
  InstallDomainServers();
  InstallPoliticsLinks();
  InstallMapLinks();
  InstallPathLinks();
  InstallMilitaryLinks();
  InstallCombatLinks();
  InstallWorldLinks();
  InstallSaveLinks();
  InstallHistoryLinks();
  InstallServerLookup();
}
