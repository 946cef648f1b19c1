// The country object: its fields' initial values, its construction and destruction, the country
// array and the factory that fills it by control kind.
#include "country/Country.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "WindowsCompat/Logging.h"
#include "ai/AI.h"
#include "ai/Aliens.h"
#include "ai/Preferences.h"
#include "country/CountryDB.h"
#include "map/Path.h"
#include "military/Division.h"
#include "military/DivisionTemplate.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "politics/Convoy.h"
#include "politics/Development.h"
#include "politics/Diplomacy.h"
#include "politics/DiplomacySprites.h"
#include "politics/DomesticPolicy.h"
#include "politics/MinisterReplacement.h"
#include "politics/TechnologyProject.h"
#include "politics/TechnologyTeam.h"
#include "session/EventHooks.h"
#include "session/Game.h"
#include "session/WorldLinks.h"
#include "session/timer.h"

CVXCountry* CVXCountry::_pCountry[COUNTRY_COUNT];

namespace {

constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kError);

// The missions a new country may fly: none, attack, rebase, support_attack, support_defense,
// reserves, anti_partisan_duty, air_superiority, naval_interdiction, shore_bombardment,
// sea_transport, naval_combat_patrol.
constexpr int kEnabledMissions[] = {0, 1, 2, 4, 5, 6, 7, 8, 23, 24, 26, 27};
constexpr int kMissionAirSupply = 18;
constexpr int kMissionAirborneAssault = 19;
constexpr int kMissionNuke = 20;
constexpr int kMissionAmphibiousAssault = 25;

}  // namespace

// ---- Fields ----

void CVXCountry::InitFields() {
#define VX_FIELD(type, name, init) name = init;
#define VX_FIELD_ARRAY(type, name, count, init) \
  for (auto& element : name) element = init;
#define VX_FIELD_OBJECT(type, name)
#define VX_FIELD_OBJECT_ARRAY(type, name, count)
#include "country/CountryFields.def"
#undef VX_FIELD
#undef VX_FIELD_ARRAY
#undef VX_FIELD_OBJECT
#undef VX_FIELD_OBJECT_ARRAY
}

// ---- Construction and destruction ----

CVXCountry::CVXCountry() : CVXObj("d") {
  InitFields();
  m_BaseVP.m_pOwner = this;
  try {
    if (gWorldLinks.NewSprite) m_pFlagSprite = gWorldLinks.NewSprite();
    for (int mission : kEnabledMissions) m_EnabledTasks[mission] = true;
    for (int i = 0; i < MISSION_TYPE_COUNT; ++i)
      m_MissionEfficiency[i] = m_EnabledTasks[i] ? 1.0f : 0.5f;
    m_MissionEfficiency[kMissionNuke] = 1.0f;
    m_MissionEfficiency[kMissionAirSupply] = 0.5f;
    m_MissionEfficiency[kMissionAmphibiousAssault] = 0.5f;
    m_MissionEfficiency[kMissionAirborneAssault] = 0.25f;

    if (gWorldLinks.FindPalette) m_pCounterPalette = gWorldLinks.FindPalette("counter.bmp");
    ReadUpgradeTemplates();

    m_pEventArchive = new CList<CVXTimeID>;
    if (gpTimer) m_LastPeace = gpTimer->GetDate();

    for (auto& models : m_BrigadeModels) models.AddTail(0);
    for (int type = 0; type < DIVISION_TYPE_COUNT; ++type) {
      m_DivisionModels[type].AddTail(0);
      for (int i = 0; i < UNIT_MODIFIER_COUNT; ++i)
        m_UnitModifiers[type * UNIT_MODIFIER_COUNT + i] =
            static_cast<int16_t>(gGlobal.m_UnitModifiers[type][i]);
    }

    m_pDomesticPolicy = new CVXDomesticPolicy(this);
    m_pLeaderTable = new CVXLeaderTable;
    m_pDiplomacy = new CVXDiplomacy(this);
    m_pDiplomacySprites = new CVXDiplomacySprites;
    m_pPreferences = new CVXPreferences;
    std::snprintf(m_PreferenceFile, sizeof(m_PreferenceFile), "%s", "minor_default.ai");
    CalcDivisionCount();
  } catch (...) {
    ReleaseFlagAndArchive();
    ReleaseOwned();
    throw;
  }
}

CVXCountry::~CVXCountry() {
  ReleaseFlagAndArchive();
  const int id = GetCountryID();
  if (_id.type == ID_COUNTRY && id >= 0 && id < COUNTRY_COUNT && _pCountry[id] == this)
    _pCountry[id] = nullptr;
  ReleaseOwned();
}

void CVXCountry::ReleaseFlagAndArchive() {
  if (m_pFlagSprite) {
    if (gWorldLinks.DeleteSprite) gWorldLinks.DeleteSprite(m_pFlagSprite);
    m_pFlagSprite = nullptr;
  }
  delete m_pEventArchive;
  m_pEventArchive = nullptr;
}

void CVXCountry::ReleaseOwned() {
  // The convoy routes kept for the transport estimate.
  for (CVXQuickConvoyPath*& path : m_ConvoyPaths) {
    delete path;
    path = nullptr;
  }
  // The leader table, the diplomacy, its sprites and the preferences.
  delete m_pLeaderTable;
  m_pLeaderTable = nullptr;
  delete m_pDiplomacy;
  m_pDiplomacy = nullptr;
  delete m_pDiplomacySprites;
  m_pDiplomacySprites = nullptr;
  delete m_pPreferences;
  m_pPreferences = nullptr;

  HandBackLeaders();
  DeleteUnits();

  // Minister records, force pool, convoys, production lines, research projects.
  for (auto it = m_MinisterReplacements.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  m_MinisterReplacements.RemoveAll();
  for (auto& shadows : m_ShadowMinisters) {
    for (auto it = shadows.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
    shadows.RemoveAll();
  }
  for (auto it = m_ForcePool.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  m_ForcePool.RemoveAll();
  for (auto it = m_Convoys.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  m_Convoys.RemoveAll();
  for (auto it = m_Developments.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  m_Developments.RemoveAll();
  for (auto it = m_Projects.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  m_Projects.RemoveAll();

  // Research teams, except those the world state's team list also holds.
  while (!m_Teams.IsEmpty()) {
    CTechnologyTeam* team = m_Teams.Head().Get();
    m_Teams.Remove(m_Teams.Head());
    if (gGlobal.m_TechnologyTeams.Contains(team)) continue;
    delete team;
  }

  // Upgrade templates, model sprites, the domestic policy.
  for (auto& templ : m_UpgradeTemplates) DeleteTemplate(templ);
  for (auto& templ : m_BrigadeUpgradeTemplates) DeleteTemplate(templ);
  for (int type = 0; type < DIVISION_TYPE_COUNT; ++type)
    for (int column = 0; column < MODEL_SPRITE_USED_COLUMNS; ++column) {
      CSprite*& sprite = m_ModelSprites[type * MODEL_SPRITE_COLUMNS + column];
      if (sprite == nullptr) continue;
      if (gWorldLinks.DeleteSprite) gWorldLinks.DeleteSprite(sprite);
      sprite = nullptr;
    }
  delete m_pDomesticPolicy;
  m_pDomesticPolicy = nullptr;

  // Units and leaders are emptied, not deleted: their objects are gone or belong elsewhere.
  m_Units.RemoveAll();
  m_Leaders.RemoveAll();
}

void CVXCountry::DeleteTemplate(CDivisionTemplate*& templ) {
  delete templ;
  templ = nullptr;
}

namespace {

// The countries named by a leader another country holds, while a whole world is freed.
struct SLeadersAbroad {
  bool noted = false;
  std::vector<const CVXCountry*> countries;
  std::vector<int> ids;

  void Add(const CVXCountry* country) {
    if (std::find(countries.begin(), countries.end(), country) == countries.end())
      countries.push_back(country);
  }
  void Add(int id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  bool Names(const CVXCountry* country, int id) const {
    return std::find(countries.begin(), countries.end(), country) != countries.end() ||
           std::find(ids.begin(), ids.end(), id) != ids.end();
  }
};
SLeadersAbroad gLeadersAbroad;

}  // namespace

// A leader in the lists of the country at `holder` changes in that country's walk only when he
// names another country: by object (SetCountry) or by id (the field).
void CVXCountry::NoteLeadersAbroad() {
  SLeadersAbroad& note = gLeadersAbroad;
  note.countries.clear();
  note.ids.clear();
  for (int holder = 0; holder < COUNTRY_COUNT; ++holder) {
    const CVXCountry* country = _pCountry[holder];
    if (country == nullptr) continue;
    auto look = [&](const CVXLeader* leader) {
      if (leader == nullptr) return;
      if (leader->GetCountry() != country) note.Add(leader->GetCountry());
      if (leader->country != holder) note.Add(static_cast<int>(leader->country));
    };
    for (auto it = country->m_Units.Head(); !it.IsNone(); it = it.Next())
      look(it.Get()->GetOwnCommander());
    for (auto it = country->m_Leaders.Head(); !it.IsNone(); it = it.Next())
      look(dynamic_cast<const CVXLeader*>(it.Get()));
  }
  note.noted = true;
}

void CVXCountry::ForgetLeadersAbroad() {
  gLeadersAbroad.noted = false;
  gLeadersAbroad.countries.clear();
  gLeadersAbroad.ids.clear();
}

bool CVXCountry::LeadersAbroadNoted() { return gLeadersAbroad.noted; }

// The leader may now sit abroad for his new country.
void CVXCountry::LeaderChangedCountry(const CVXLeader& leader) {
  if (!gLeadersAbroad.noted) return;
  gLeadersAbroad.Add(leader.GetCountry());
  gLeadersAbroad.Add(static_cast<int>(leader.country));
}

// Leaders of this country who command other countries' units go over to those countries.
void CVXCountry::HandBackLeaders() {
  const int self = GetCountryID();
  if (gLeadersAbroad.noted && !gLeadersAbroad.Names(this, self)) return;
  for (int other = 0; other < COUNTRY_COUNT; ++other) {
    CVXCountry* country = _pCountry[other];
    if (country == nullptr || country == this) continue;
    auto handBack = [&](CVXLeader* leader) {
      if (leader == nullptr) return;
      if (leader->GetCountry() == this) leader->SetCountry(country);
      if (leader->country == self) {
        leader->country = other;
        LeaderChangedCountry(*leader);
      }
    };
    for (auto it = country->m_Units.Head(); !it.IsNone(); it = it.Next())
      handBack(it.Get()->GetOwnCommander());
    for (auto it = country->m_Leaders.Head(); !it.IsNone(); it = it.Next())
      handBack(dynamic_cast<CVXLeader*>(it.Get()));
  }
}

// Land units first, then air units, then the rest, each in list order.
void CVXCountry::DeleteUnits() {
  if (m_Units.IsEmpty()) return;
  CList<CVXUnit*> land, air, rest;
  for (auto it = m_Units.Head(); !it.IsNone(); it = it.Next()) {
    CVXUnit* unit = it.Get();
    if (unit->isLandUnit())
      land.AddTail(unit);
    else if (unit->isAirUnit())
      air.AddTail(unit);
    else
      rest.AddTail(unit);
  }
  m_Units.RemoveAll();
  // A unit being deleted stays out of battles and its own events.
  for (CList<CVXUnit*>* group : {&land, &air, &rest})
    for (auto it = group->Head(); !it.IsNone(); it = it.Next()) {
      it.Get()->isBeingDeleted = true;
      delete it.Get();
    }
}

// ---- The country array ----

void CVXCountry::ShutDownAll() {
  for (int id = 0; id < COUNTRY_COUNT; ++id)
    if (CVXCountry* country = Get(id)) country->Shutdown();
}

void CVXCountry::InitCountryArray() {
  for (auto& entry : _pCountry) entry = nullptr;
}

namespace {

// The object of the class a control kind asks for. While that class's owner is not running, a
// plain country stands in (as a client makes for a computer-run country), so that a scenario's
// countries exist, own their provinces and keep their clock.
CVXCountry* MakeByControl(int control) {
  auto make = [](CVXCountry* (*maker)(), const char* what) -> CVXCountry* {
    if (maker) return maker();
    ReportNotBuilt(what);
    return new CVXCountry;
  };
  switch (control) {
    case CONTROL_COMPUTER: return CEventNetwork::IsHost() ? new CVXAI : new CVXCountry;
    case CONTROL_LOCAL:
      if (CVXGame::IsTutorial()) {
        CVXCountry* tutorial = make(gWorldLinks.NewTutorial, "CVXTutorial");
        if (tutorial) {
          if (gWorldLinks.ParseTutorial)
            gWorldLinks.ParseTutorial(tutorial);
          else
            ReportNotBuilt("CVXTutorial::ParseTutorial");
        }
        return tutorial;
      }
      return make(gWorldLinks.NewPlayer, "CVXPlayer");
    case CONTROL_REBELS: return new CVXRebels;
    // The hostile power is computer-run on every machine.
    case CONTROL_ALIENS: return new CVXAliens;
    default: return new CVXCountry;
  }
}

char gFlagName[64];

}  // namespace

void CVXCountry::ConstructCountry(CVXCountryID id) {
  if (id < 0 || id >= COUNTRY_COUNT) {
    gLog.error("no country is made for the id %d: it is outside 0-185", id);
    return;
  }
  if (_pCountry[id] != nullptr) {
    gLog.error("country %d exists already; it is not made twice", id);
    return;
  }
  CVXCountry* country = MakeByControl(gCountryControl[id]);
  if (country == nullptr) return;
  _pCountry[id] = country;
  ListsGrew();
  country->SetTag(CCountryDB::IDToTag(id));
  country->SetName(CCountryDB::IDToName(id));
  country->Create(StaticID(ID_COUNTRY, static_cast<uint32_t>(id)));
  if (country->m_pDiplomacySprites) country->m_pDiplomacySprites->Init(id);
  country->m_pDiplomacy->Init();
  country->InitGFX();
  country->BuildModelSprites();
  if (gpGameQ)
    gpGameQ->AddHead(country);
  else
    gLog.error("country %d is made while no game exists: nobody owns it", id);

  // The flag: "gfx\map\flags\flag_xxx.bmp" with the tag's first three letters.
  std::snprintf(gFlagName, sizeof(gFlagName), "%s", GetFlagName(id));
  if (country->m_pFlagSprite && gWorldLinks.SetupSprite) {
    CPalette* palette =
        gWorldLinks.FindPalette ? gWorldLinks.FindPalette("flag palette.bmp") : nullptr;
    gWorldLinks.SetupSprite(country->m_pFlagSprite, gFlagName, 25, palette);
  }
}

bool CVXCountry::Create(const StaticID& id) { return CVXStaticObject::Create(id); }

// The country's block of saved games (GetScript, ParseFields and its unit tables) is written
// and read in savefiles.

// ---- Set-up and units ----

void CVXCountry::AddManPower(float amount) {
  m_ManPower = m_ManPower + amount < 0.0f ? 0.0f : m_ManPower + amount;
}

void CVXCountry::AddLandArea(CVXLandArea& area) { m_LandAreas.AddTail(&area); }

bool CVXCountry::RemoveLandArea(CVXLandArea& area) { return m_LandAreas.Remove(&area); }

// The human player's country counts what it is building; no other class limits a province.
int CVXCountry::GetProvincialLimitAlreadyUsed(int) { return 0; }

// ---- The rebels ----

int CVXRebels::Init() { return 0; }

int CVXRebels::handleProvinceChangeControl(CVXProvEvent* event) {
  CVXCountry::handleProvinceChangeControl(event);
  return 3;
}

int CVXRebels::handleTimerMonth(CVXTimerEvent* event) {
  MergeAllRebels();
  return CVXCountry::handleTimerMonth(event);
}
