// The world state's, header's and options' entry points for the script reader and the events.
#include "session/WorldLinks.h"

#include <string>

#include "core/Debug.h"
#include "core/VXObjectList.h"
#include "country/Country.h"
#include "country/CountryDB.h"
#include "country/CountryLinks.h"
#include "script/Parser.h"
#include "script/ScriptLinks.h"
#include "session/EventHooks.h"
#include "session/Game.h"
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

// ---- The countries, as the session asks for them ----

void InitCountryTable() {
  std::string error;
  if (!CCountryDB::Init(error)) _AssertRelease("Error in DB: %s", error.c_str());
}
bool CountryExists(int id) { return CVXCountry::Get(id) != nullptr; }
void ConstructCountry(int id) { CVXCountry::ConstructCountry(id); }
void ClearCountries() { CVXCountry::InitCountryArray(); }
const char* CountryName(int id) { return CCountryDB::IDToName(id); }
void ShutDownCountries() {
  for (int id = 0; id < COUNTRY_COUNT; ++id)
    if (CVXCountry* country = CVXCountry::Get(id)) country->Shutdown();
}
float GetResource(int id, int resource) {
  const CVXCountry* country = CVXCountry::Get(id);
  return country ? country->GetResource(resource) : 0.0f;
}
void AddResource(int id, int resource, float amount) {
  CVXCountry* country = CVXCountry::Get(id);
  if (country == nullptr) return;
  switch (resource) {
    case RESOURCE_OIL: country->AddOil(amount); break;
    case RESOURCE_ENERGY: country->AddEnergy(amount); break;
    case RESOURCE_METAL: country->AddMetal(amount); break;
    case RESOURCE_RARE_MATERIALS: country->AddRareMaterials(amount); break;
    case RESOURCE_MONEY: country->AddMoney(amount); break;
    case RESOURCE_SUPPLIES: country->AddSupplies(amount); break;
    default: break;
  }
}
CVXObjectList* GameQueue() { return gpGameQ; }
bool IsTutorial() { return CVXGame::IsTutorial(); }

template <class T>
void Fill(T*& entry, T* body) {
  if (entry == nullptr) entry = body;
}

void InstallCountryLinks() {
  CSessionLinks& links = gSessionLinks;
  Fill(links.InitCountryTable, &InitCountryTable);
  Fill(links.CountryExists, &CountryExists);
  Fill(links.ConstructCountry, &ConstructCountry);
  Fill(links.ClearCountries, &ClearCountries);
  Fill(links.CountryName, &CountryName);
  Fill(links.ShutDownCountries, &ShutDownCountries);
  Fill(links.GetResource, &GetResource);
  Fill(links.AddResource, &AddResource);
  Fill(gScriptLinks.TagToID, &CCountryDB::TagToID);
  Fill(gScriptLinks.IDToTag, &CCountryDB::IDToTag);
  Fill(gCountryLinks.GameQueue, &GameQueue);
  Fill(gCountryLinks.IsTutorial, &IsTutorial);
}

}  // namespace

void InstallWorldLinks() {
  InstallCountryLinks();
  gScriptLinks.ReadGlobalData = &ReadGlobalData;
  gScriptLinks.GlobalScript = &GlobalScript;
  gScriptLinks.ReadHeader = &ReadHeader;
  gScriptLinks.HeaderScript = &HeaderScript;
  if (gScriptLinks.Tickle == nullptr) gScriptLinks.Tickle = &Tickle;
  gEventHooks.WorldUpdate = &WorldUpdate;
  gEventHooks.GameSpeed = &GameSpeed;
}
