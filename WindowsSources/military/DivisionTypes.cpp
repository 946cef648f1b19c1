// The fixed tables of division types and brigade kinds: keywords, text keys, sprites and the
// per-type classifications the units, battles and computer players ask.
#include <cstdio>
#include <cstring>

#include "military/Division.h"
#include "script/Keywords.h"
#include "script/NewText.h"
#include "script/lexer.h"
#include "session/Global.h"

namespace {

// Answers questions about division types and brigade kinds from two constant tables indexed by the
// enum's number. The static functions turn numbers into tokens, texts and sprites and find a
// number from a token, while the member functions look up the division's own type. Out-of-range
// numbers are caught before the tables are read and get a default or null. Texts come from
// TextStrings by key; the attachment descriptions are put together in one shared buffer, so a
// result lasts only until the next such call.
struct STypeRow {
  uint32_t token;
  const char* key;  // the part after NAME_, SNAME_, LDESC_ and SDESC_
  int sprite;
  int category;
  int targetType;
  int navalImportance;
};

// The position of a row is its type number, so the order must follow VLTDivisionType. The sprite
// is a number of its own: row 9, the garrison, has sprite 10, and the two flying weapons share 28.
// The extra last row only serves MapSpriteType.
const STypeRow kTypes[DIVISION_TYPE_COUNT + 1] = {
    {KW_INFANTRY, "INFANTRY", 0, 0, 0, 1},
    {KW_CAVALRY, "CAVALRY", 1, 0, 0, 1},
    {KW_MOTORIZED, "MOTORIZED", 2, 0, 0, 1},
    {KW_MECHANIZED, "MECHANIZED", 3, 1, 0, 1},
    {KW_LIGHT_ARMOR, "LIGHT_ARMOR", 4, 1, 0, 1},
    {KW_ARMOR, "ARMOR", 5, 1, 0, 1},
    {KW_PARATROOPER, "PARATROOPER", 6, 0, 0, 1},
    {KW_MARINE, "MARINE", 7, 0, 0, 1},
    {KW_BERGSJAEGER, "BERGSJAEGER", 8, 0, 0, 1},
    {KW_GARRISON, "GARRISON", 10, 2, 0, 1},
    {KW_HQ, "HQ", 11, 0, 0, 1},
    {KW_MILITIA, "MILITIA", 9, 0, 0, 1},
    {KW_ESCORT, "ESCORT", 13, 0, 0, 1},
    {KW_MULTI_ROLE, "MULTI_ROLE", 12, 0, 0, 1},
    {KW_INTERCEPTOR, "INTERCEPTOR", 14, 0, 0, 1},
    {KW_STRATEGIC_BOMBER, "STRATEGIC_BOMBER", 15, 0, 0, 1},
    {KW_TACTICAL_BOMBER, "TACTICAL_BOMBER", 16, 0, 0, 1},
    {KW_NAVAL_BOMBER, "NAVAL_BOMBER", 18, 0, 0, 1},
    {KW_CAS, "CAS", 17, 0, 0, 1},
    {KW_TRANSPORT_PLANE, "TRANSPORT_PLANE", 19, 0, 0, 1},
    {KW_FLYING_BOMB, "FLYING_BOMB", 28, 0, 0, 1},
    {KW_FLYING_ROCKET, "FLYING_ROCKET", 28, 0, 0, 1},
    {KW_BATTLESHIP, "BATTLESHIP", 20, 0, 0, 7},
    {KW_LIGHT_CRUISER, "LIGHT_CRUISER", 23, 0, 2, 4},
    {KW_HEAVY_CRUISER, "HEAVY_CRUISER", 21, 0, 0, 5},
    {KW_BATTLECRUISER, "BATTLECRUISER", 22, 0, 0, 6},
    {KW_DESTROYER, "DESTROYER", 24, 0, 2, 3},
    {KW_CARRIER, "CARRIER", 25, 0, 0, 8},
    {KW_SUBMARINE, "SUBMARINE", 26, 0, 1, 2},
    {KW_TRANSPORT, "TRANSPORT", 27, 0, 0, 1},
    {0, nullptr, 29, 0, 0, 1},  // none
};

// Brigades store complete keys because their parts do not follow one pattern: the light armour
// brigade uses LIGHT_ARMOR, LIGHT_ARMOR_BRI and LIGHT_ARMOR_BRIG.
struct SKindRow {
  uint32_t token;
  const char* name;
  const char* shortName;
  const char* longDescription;
  const char* shortDescription;
};

// Row 0 stands for no brigade; it has a token but no texts, so the text functions return null for
// it.
const SKindRow kKinds[BRIGADE_TYPE_COUNT] = {
    {KW_NONE, nullptr, nullptr, nullptr, nullptr},
    {KW_ARTILLERY, "NAME_ARTILLERY", "SNAME_ARTILLERY", "LDESC_ARTILLERY", "SDESC_ARTILLERY"},
    {KW_SP_ARTILLERY, "NAME_SP_ARTILLERY", "SNAME_SP_ARTILLERY", "LDESC_SP_ARTILLERY",
     "SDESC_SP_ARTILLERY"},
    {KW_ROCKET_ARTILLERY, "NAME_ROCKET_ARTILLERY", "SNAME_ROCKET_ARTILLERY",
     "LDESC_ROCKET_ARTILLERY", "SDESC_ROCKET_ARTILLERY"},
    {KW_SP_RCT_ARTILLERY, "NAME_SP_ROCKET_ARTILLERY", "SNAME_SP_ROCKET_ARTILLERY",
     "LDESC_SP_ROCKET_ARTILLERY", "SDESC_SP_ROCKET_ARTILLERY"},
    {KW_ANTI_TANK, "NAME_ANTITANK", "SNAME_ANTITANK", "LDESC_ANTITANK", "SDESC_ANTITANK"},
    {KW_TANK_DESTROYER, "NAME_TANK_DESTROYER", "SNAME_TANK_DESTROYER", "LDESC_TANK_DESTROYER",
     "SDESC_TANK_DESTROYER"},
    {KW_LIGHT_ARMOR_BRIGADE, "NAME_LIGHT_ARMOR", "SNAME_LIGHT_ARMOR_BRI", "LDESC_LIGHT_ARMOR_BRIG",
     "SDESC_LIGHT_ARMOR_BRIG"},
    {KW_HEAVY_ARMOR, "NAME_HEAVY_ARMOR", "SNAME_HEAVY_ARMOR", "LDESC_HEAVY_ARMOR",
     "SDESC_HEAVY_ARMOR"},
    {KW_SUPER_HEAVY_ARMOR, "NAME_SUPER_HEAVY_ARMOR", "SNAME_SUPER_HEAVY_ARMOR",
     "LDESC_SUPER_HEAVY_ARMOR", "SDESC_SUPER_HEAVY_ARMOR"},
    {KW_ARMORED_CAR, "NAME_ARMORED_CAR", "SNAME_ARMORED_CAR", "LDESC_ARMORED_CAR",
     "SDESC_ARMORED_CAR"},
    {KW_ANTI_AIR, "NAME_ANTIAIR", "SNAME_ANTIAIR", "LDESC_ANTIAIR", "SDESC_ANTIAIR"},
    {KW_POLICE, "NAME_POLICE", "SNAME_POLICE", "LDESC_POLICE", "SDESC_POLICE"},
    {KW_ENGINEER, "NAME_ENGINEER", "SNAME_ENGINEER", "LDESC_ENGINEER", "SDESC_ENGINEER"},
    {KW_CAG, "NAME_CAG", "SNAME_CAG", "LDESC_CAG", "SDESC_CAG"},
};

// The extra last row of kTypes counts as invalid, which keeps its null key out of TypeText.
bool ValidType(VLTDivisionType type) { return type >= 0 && type < DIVISION_TYPE_COUNT; }
bool ValidKind(VLTDivisionExtra kind) { return kind >= 0 && kind < BRIGADE_TYPE_COUNT; }

// The text of a type's key with a prefix, null for a type without texts.
const char* TypeText(VLTDivisionType type, const char* prefix) {
  if (!ValidType(type)) return nullptr;
  // The longest key is LDESC_STRATEGIC_BOMBER with 22 characters; a new row or prefix must fit as
  // well.
  char key[64];
  std::snprintf(key, sizeof key, "%s%s", prefix, kTypes[type].key);
  return TextStrings.GetString(key);
}

const char* KindText(VLTDivisionExtra kind, const char* SKindRow::*key) {
  // The member pointer selects the column. The kind is tested first because it indexes the table.
  if (!ValidKind(kind) || kKinds[kind].*key == nullptr) return nullptr;
  return TextStrings.GetString(kKinds[kind].*key);
}

// The one buffer the attachment texts are built in; the next call overwrites it.
char gAttachmentText[8192];

void Append(const char* text) {
  const size_t used = std::strlen(gAttachmentText);
  // A null text adds nothing, and neither does a full buffer; a text that fits only in part is cut
  // and stays terminated.
  if (text == nullptr || used + 1 >= sizeof gAttachmentText) return;
  std::snprintf(gAttachmentText + used, sizeof gAttachmentText - used, "%s", text);
}

void AppendLine(const char* name) {
  char line[512];
  std::snprintf(line, sizeof line, " - %s\n", name ? name : "");
  Append(line);
}

}  // namespace

uint32_t CDivision::GetToken(VLTDivisionType type) {
  // Type 0 and any number outside the table give the infantry token, which is also what row 0
  // holds.
  return type >= 1 && type <= 29 ? kTypes[type].token : static_cast<uint32_t>(KW_INFANTRY);
}

uint32_t CDivision::GetToken(VLTDivisionExtra kind) {
  // Kind 0 and numbers outside the table both give KW_NONE, so the token alone does not tell them
  // apart.
  return kind >= 1 && kind <= 14 ? kKinds[kind].token : static_cast<uint32_t>(KW_NONE);
}

VLTDivisionType CDivision::FindType(const CToken& token) {
  // The plural keyword is in no row, so it is matched before the search.
  if (token.type == KW_TRANSPORTS) return DIV_TRANSPORT;
  // The search stops before the extra row, so a token of 0 is not matched to it.
  for (int t = 0; t < DIVISION_TYPE_COUNT; ++t)
    if (token.type == kTypes[t].token) return static_cast<VLTDivisionType>(t);
  return DIV_NONE;
}

VLTDivisionExtra CDivision::FindExtra(const CToken& token) {
  for (int k = 0; k < BRIGADE_TYPE_COUNT; ++k)
    if (token.type == kKinds[k].token) return static_cast<VLTDivisionExtra>(k);
  // A token that matches no row gets a value different from kind 0, which KW_NONE finds.
  return static_cast<VLTDivisionExtra>(BRIGADE_KIND_UNKNOWN);
}

const char* CDivision::GetName(VLTDivisionType type) { return TypeText(type, "NAME_"); }
const char* CDivision::GetShortName(VLTDivisionType type) { return TypeText(type, "SNAME_"); }
const char* CDivision::GetLongDescription(VLTDivisionType type) { return TypeText(type, "LDESC_"); }
const char* CDivision::GetShortDescription(VLTDivisionType type) {
  return TypeText(type, "SDESC_");
}

const char* CDivision::GetName(VLTDivisionExtra kind) { return KindText(kind, &SKindRow::name); }
const char* CDivision::GetShortName(VLTDivisionExtra kind) {
  return KindText(kind, &SKindRow::shortName);
}
const char* CDivision::GetLongDescription(VLTDivisionExtra kind) {
  return KindText(kind, &SKindRow::longDescription);
}
const char* CDivision::GetShortDescription(VLTDivisionExtra kind) {
  return KindText(kind, &SKindRow::shortDescription);
}
const char* CDivision::GetExtraLongDescription(VLTDivisionExtra kind) {
  return GetLongDescription(kind);
}
const char* CDivision::GetExtraShortDescription(VLTDivisionExtra kind) {
  return GetShortDescription(kind);
}

const char* CDivision::GetAllowedAttachmentDesc(VLTDivisionType type) {
  gAttachmentText[0] = '\0';
  bool any = false;
  // Counting starts at 1 because kind 0 is no brigade.
  if (ValidType(type))
    for (int k = 1; k < BRIGADE_TYPE_COUNT; ++k) any = any || gGlobal.m_AllowedBrigades[type][k];
  // An invalid type also ends here, so the loop below indexes the permissions with a valid type
  // only.
  if (!any) {
    Append(TextStrings.GetString("NOPOSSBRIGADE"));
    return gAttachmentText;
  }
  Append(TextStrings.GetString("ATTACHTOTHIS"));
  for (int k = 1; k < BRIGADE_TYPE_COUNT; ++k)
    if (gGlobal.m_AllowedBrigades[type][k]) AppendLine(GetName(static_cast<VLTDivisionExtra>(k)));
  return gAttachmentText;
}

// The reverse question: it reads one kind's column over all types. The heading is written even if
// no type follows it.
const char* CDivision::GetAllowedAttachmentDesc(VLTDivisionExtra kind) {
  gAttachmentText[0] = '\0';
  Append(TextStrings.GetString("ATTACHTHIS"));
  if (!ValidKind(kind)) return gAttachmentText;
  for (int t = 0; t < DIVISION_TYPE_COUNT; ++t)
    if (gGlobal.m_AllowedBrigades[t][kind]) AppendLine(GetName(static_cast<VLTDivisionType>(t)));
  return gAttachmentText;
}

int CDivision::MapSpriteType(VLTDivisionType type) {
  // A type outside the table gets the extra row's sprite, 29.
  return ValidType(type) ? kTypes[type].sprite : kTypes[DIVISION_TYPE_COUNT].sprite;
}

int CDivision::GetCategory() const { return ValidType(type) ? kTypes[type].category : 0; }

// Light cruisers and destroyers answer 2, submarines 1 and all other types 0.
int CDivision::GetTargetType() const { return ValidType(type) ? kTypes[type].targetType : 0; }

int CDivision::GetNavalImportance() const {
  // The fallback of 1 is the value of land, air and transport rows; warships go from 2 for a
  // submarine to 8 for a carrier.
  return ValidType(type) ? kTypes[type].navalImportance : 1;
}

bool CDivision::IsSoft() const {
  if (IsAir()) return true;
  if (IsNaval()) return false;
  // The cast needs a land division, so air and naval ones are answered before it. A softness of
  // exactly 50 counts as soft.
  return static_cast<const CLandDivision*>(this)->softness >= 50.0f;
}

// Transports never fire, whatever their organisation; others stop when it falls below 0.5.
bool CDivision::MayFireInCombat() const { return organisation >= 0.5f && type != DIV_TRANSPORT; }
