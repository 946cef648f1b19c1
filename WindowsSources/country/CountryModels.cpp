// The country's unit models: upgrade templates, the model numbers it has, the models it may build,
// their names and pictures, and the indexes of its terrain and weather modifiers.
#include <strings.h>

#include <charconv>
#include <cstdio>
#include <cstring>

#include "core/DataFolderNames.h"
#include "core/File.h"
#include "country/Country.h"
#include "military/DivisionTemplate.h"
#include "script/NewText.h"
#include "session/WorldLinks.h"

namespace {

constexpr int kMilitia = 11;
constexpr int kTransport = 29;

enum TemplateKind { TEMPLATE_LAND = 0, TEMPLATE_AIR = 1, TEMPLATE_NAVAL = 2 };

// A new upgrade record of a kind with its division type set, or with no type (-1) for a brigade
// kind's.
CDivisionTemplate* NewUpgradeTemplate(int kind, int divisionType) {
  CDivisionTemplate* record =
      kind == TEMPLATE_LAND  ? static_cast<CDivisionTemplate*>(new CLandDivisionTemplate)
      : kind == TEMPLATE_AIR ? static_cast<CDivisionTemplate*>(new CAirDivisionTemplate)
                             : new CNavalDivisionTemplate;
  if (divisionType >= 0 && divisionType < DIVISION_TYPE_COUNT)
    record->type = static_cast<VLTDivisionType>(divisionType);
  return record;
}

bool IsType(int type) { return type >= 0 && type < DIVISION_TYPE_COUNT; }
bool IsKind(int kind) { return kind >= 0 && kind < BRIGADE_TYPE_COUNT; }

// The head of a model list is its highest number; -1 for an empty list.
int Latest(const CList<short>& models) { return models.IsEmpty() ? -1 : models.Head().Get(); }

// Keeps the list in descending order without repeats.
void AddModel(CList<short>& models, int model) {
  const short value = static_cast<short>(model);
  if (models.Contains(value)) return;
  for (auto it = models.Head(); !it.IsNone(); it = it.Next())
    if (it.Get() < value) {
      models.InsertBefore(value, it);
      return;
    }
  models.AddTail(value);
}

bool Exists(const char* name) {
  CFile file(name);
  return !file.ErrorFlag();
}

// Ends the name after its first stem characters with "<type>_<model>.bmp"; false when the stem
// was cut or the whole does not fit, as the name written in one go would not be whole either.
bool ModelNameAt(char* name, size_t size, int stem, int type, int model) {
  if (stem < 0 || static_cast<size_t>(stem) >= size) return false;
  char* end = name + size - 1;
  char* at = std::to_chars(name + stem, end, type).ptr;
  if (at == end) return false;
  *at++ = '_';
  at = std::to_chars(at, end, model).ptr;
  static constexpr char kBmp[] = ".bmp";
  if (static_cast<size_t>(end - at) < sizeof(kBmp) - 1) return false;
  std::memcpy(at, kBmp, sizeof(kBmp));
  return true;
}

// A text of the database counts when it is found and longer than one character.
const char* Found(const char* text) {
  if (text == nullptr || strcasecmp(text, "UNKNOWN STRING WANTED\n") == 0 || std::strlen(text) <= 1)
    return nullptr;
  return text;
}

}  // namespace

void CVXCountry::ReadUpgradeTemplates() {
  for (int kind = 0; kind < BRIGADE_TYPE_COUNT; ++kind) {
    m_AllowedBrigades[kind] = false;
    m_BrigadeUpgradeTemplates[kind] =
        NewUpgradeTemplate(kind <= 13 ? TEMPLATE_LAND : TEMPLATE_NAVAL, -1);
  }
  for (int type = 0; type < DIVISION_TYPE_COUNT; ++type) {
    m_AllowedDivisions[type] = false;
    const int templateKind = type <= 11   ? TEMPLATE_LAND
                             : type <= 21 ? TEMPLATE_AIR
                                          : TEMPLATE_NAVAL;
    m_UpgradeTemplates[type] = NewUpgradeTemplate(templateKind, type);
  }
  m_AllowedDivisions[kMilitia] = true;
  m_AllowedDivisions[kTransport] = true;
}

CDivisionTemplate* CVXCountry::FindTemplate(int type, int model) const {
  return gGlobal.FindDivisionTemplate(type, model);
}

CDivisionTemplate* CVXCountry::FindBestTemplate(int type) const {
  return gGlobal.FindDivisionTemplate(type, GetLatestDivisionModel(type));
}

CDivisionTemplate* CVXCountry::FindExtra(int kind, int model) const {
  if (model == -1) model = GetLatestBrigadeModel(kind);
  return gGlobal.FindBrigadeTemplate(kind, model);
}

CDivisionTemplate* CVXCountry::FindUpgradeTemplate(int type) const {
  return IsType(type) ? m_UpgradeTemplates[type] : nullptr;
}

CDivisionTemplate* CVXCountry::FindUpgradeExtra(int kind) const {
  return IsKind(kind) ? m_BrigadeUpgradeTemplates[kind] : nullptr;
}

int CVXCountry::GetLatestDivisionModel(int type) const {
  return IsType(type) ? Latest(m_DivisionModels[type]) : -1;
}

int CVXCountry::GetLatestBrigadeModel(int kind) const {
  return IsKind(kind) ? Latest(m_BrigadeModels[kind]) : -1;
}

void CVXCountry::AddNewDivisionModel(int type, int model) {
  if (IsType(type)) AddModel(m_DivisionModels[type], model);
}

void CVXCountry::AddNewBrigadeModel(int kind, int model) {
  if (IsKind(kind)) AddModel(m_BrigadeModels[kind], model);
}

const char* CVXCountry::GetModelName(VLTDivisionType type, int model) const {
  char key[320];
  std::snprintf(key, sizeof(key), "MODEL_%s_%d_%d", m_Tag, static_cast<int>(type), model);
  if (const char* text = Found(TextStrings.GetString(key))) return text;
  std::snprintf(key, sizeof(key), "MODEL_%d_%d", static_cast<int>(type), model);
  return TextStrings.GetString(key);
}

const char* CVXCountry::GetModelName(VLTDivisionExtra kind, int model) const {
  char key[320];
  std::snprintf(key, sizeof(key), "BRIG_MODEL_%s_%d_%d", m_Tag, static_cast<int>(kind), model);
  if (const char* text = Found(TextStrings.GetString(key))) return text;
  std::snprintf(key, sizeof(key), "BRIG_MODEL_%d_%d", static_cast<int>(kind), model);
  return TextStrings.GetString(key);
}

void CVXCountry::BuildModelSprites() {
  if (gWorldLinks.NewSpriteFromFile == nullptr) {
    return;
  }
  // Listed once: most countries have no picture of their own, and each name tried by opening it
  // was most of a large world's load.
  static constexpr char kFolder[] = "gfx\\interface\\models\\";
  const CDataFolderNames models(kFolder);
  // The names differ only in their two numbers: the parts before them are written once.
  char own[320], shared[320];
  const int ownStem = std::snprintf(own, sizeof(own), "%s%s_MODEL_", kFolder, m_Tag);
  const int sharedStem = std::snprintf(shared, sizeof(shared), "%sMODEL_", kFolder);
  for (int type = 0; type < DIVISION_TYPE_COUNT; ++type)
    for (int model = 0; model < MODEL_SPRITE_USED_COLUMNS; ++model) {
      const char* name = shared;
      if (ModelNameAt(own, sizeof(own), ownStem, type, model) &&
          models.MayHold(own + sizeof(kFolder) - 1) && Exists(own))
        name = own;
      else
        ModelNameAt(shared, sizeof(shared), sharedStem, type, model);
      CSprite*& slot = m_ModelSprites[type * MODEL_SPRITE_COLUMNS + model];
      if (slot != nullptr && gWorldLinks.DeleteSprite) gWorldLinks.DeleteSprite(slot);
      slot = gWorldLinks.NewSpriteFromFile(name);
    }
}

void CVXCountry::BuildSpriteName(char* dst, size_t size, const char* prefix, int type,
                                 int model) const {
  if (dst == nullptr || size == 0) return;
  if (prefix == nullptr) prefix = "";
  for (int m = model; m >= 0; --m) {
    std::snprintf(dst, size, "gfx\\interface\\models\\ill_%s_%s_%d_%d.bmp", prefix, m_Tag, type, m);
    if (Exists(dst)) return;
  }
  std::snprintf(dst, size, "gfx\\interface\\models\\ill_%s_%d_%d.bmp", prefix, type, model);
  if (Exists(dst)) return;
  std::snprintf(dst, size, "gfx\\interface\\models\\ill_%s_%d_0.bmp", prefix, type);
}

namespace {

struct ModifierRow {
  int attack, defence, move;
};
// By weather 1-6 and by terrain 1-7; row 0 stands for every other value.
constexpr ModifierRow kWeather[] = {{45, 45, 45}, {2, 19, 33}, {3, 20, 34}, {1, 18, 32},
                                    {4, 21, 35},  {0, 17, 31}, {5, 22, 36}};
constexpr ModifierRow kTerrain[] = {{45, 45, 45}, {10, 27, 41}, {8, 25, 39},  {7, 24, 38},
                                    {12, 29, 43}, {9, 26, 40},  {11, 28, 42}, {13, 30, 44}};

const ModifierRow& WeatherRow(int weather) {
  return weather >= 1 && weather <= 6 ? kWeather[weather] : kWeather[0];
}
const ModifierRow& TerrainRow(int terrain) {
  return terrain >= 1 && terrain <= 7 ? kTerrain[terrain] : kTerrain[0];
}

}  // namespace

int CVXCountry::FindWeatherModifier(int weather, bool attack) {
  return attack ? WeatherRow(weather).attack : WeatherRow(weather).defence;
}

int CVXCountry::FindTerrainModifier(int terrain, bool attack) {
  return attack ? TerrainRow(terrain).attack : TerrainRow(terrain).defence;
}

int CVXCountry::FindWeatherMoveModifier(int weather) { return WeatherRow(weather).move; }

int CVXCountry::FindTerrainMoveModifier(int terrain) { return TerrainRow(terrain).move; }
