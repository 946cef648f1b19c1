// The world state's, header's and options' entry points for the script reader and the events.
#include "session/WorldLinks.h"

#include "core/Debug.h"
#include "country/Country.h"
#include "map/Province.h"
#include "politics/Diplomacy.h"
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

// ---- The provinces ----

CProvince* Slot(int id) {
  if (CGameMapProvince::Province == nullptr || id < 0 || id >= PROVINCE_SLOTS) return nullptr;
  return &CGameMapProvince::Province[id];
}
void InitProvinces() {
  // A table that cannot be read stops the game with the map's own words naming the file.
  if (!CGameMapProvince::InitProvinces()) _AssertRelease("%s", CGameMapProvince::LoadError());
}
void ShutDownProvinces() { CGameMapProvince::ShutDownProvinces(); }
void CleanupProvince(int id) {
  if (CGameMapProvince::Province != nullptr && id >= 0 && id < MAP_PROVINCE_SLOTS)
    CGameMapProvince::Province[id].Cleanup();
}
int ProvinceTerrain(int id) {
  const CProvince* province = Slot(id);
  return province ? province->GetTerrain() : -1;
}
int ProvinceOwner(int id) {
  const CProvince* province = Slot(id);
  return province && province->GetOwner() ? province->GetOwner()->GetCountryID() : -1;
}
int ProvinceController(int id) {
  const CProvince* province = Slot(id);
  return province && province->GetController() ? province->GetController()->GetCountryID() : -1;
}
bool ProvinceExcluded(int id) {
  const CProvince* province = Slot(id);
  return province && province->IsOffMap();
}
void AfterLoadProvince(int id) {
  if (CProvince* province = Slot(id)) {
    province->UpdateSupplierProvince();
    province->CalcRevoltRisk();
  }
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

void InstallProvinceLinks() {
  CSessionLinks& links = gSessionLinks;
  Fill(links.InitProvinces, &InitProvinces);
  Fill(links.ShutDownProvinces, &ShutDownProvinces);
  Fill(links.CleanupProvince, &CleanupProvince);
  Fill(links.ProvinceTerrain, &ProvinceTerrain);
  Fill(links.ProvinceOwner, &ProvinceOwner);
  Fill(links.ProvinceController, &ProvinceController);
  Fill(links.ProvinceExcluded, &ProvinceExcluded);
  Fill(links.AfterLoadProvince, &AfterLoadProvince);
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
  InstallProvinceLinks();
  InstallRelationLinks();
  gScriptLinks.ReadGlobalData = &ReadGlobalData;
  gScriptLinks.GlobalScript = &GlobalScript;
  gScriptLinks.ReadHeader = &ReadHeader;
  gScriptLinks.HeaderScript = &HeaderScript;
  if (gScriptLinks.Tickle == nullptr) gScriptLinks.Tickle = &Tickle;
  gEventHooks.WorldUpdate = &WorldUpdate;
  gEventHooks.GameSpeed = &GameSpeed;
}
