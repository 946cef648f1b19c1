// The country block's unit tables: models, allowed division types, brigades and buildings,
// production factors, mission efficiencies, positioning limits and unit modifiers.
#include <cstdio>

#include "core/Text.h"
#include "country/Country.h"
#include "military/DivisionTemplate.h"
#include "savefiles/SaveBlocks.h"
#include "script/Script.h"

namespace {

// The writer leaves out types that stand at exactly this value and the reader leaves absent types
// alone, so it must equal what a country holds before its block is read.
constexpr float kMaxPositioning = 0.2f;
// Bound by the same rule as the maximum above, for the lower limit.
constexpr float kMinPositioning = 0.1f;

// Keeps the order of the list, which carries meaning: ParseModels restores it when model 0 is
// among the numbers.
CLSList* ShortList(const CList<short>& models) {
  CLSList* list = new CLSList;
  for (auto it = models.Head(); !it.IsNone(); it = it.Next()) list->Append(new CLInteger(*it));
  return list;
}

// Every other value counts as no, a number included.
bool Yes(const CToken& value) { return value.type == KW_YES; }

// The shared loop: each complete statement goes to handle; its "}" (or the file's end) ends it.
template <class Handle>
int ReadTable(CVXParser& parser, Handle handle) {
  // The handler sees the key and the first token of the value only. When that token opens a block,
  // the handler must read or skip it, or this loop would take the inner statements for its own.
  while (parser.ParseBlockStatement() == PARSE_STATEMENT)
    handle(parser.GetKey().type, parser.GetValue());
  // The result is 0 at the closing brace and at the end of the file alike; callers cannot tell the
  // two apart by it.
  return 0;
}

}  // namespace

CVXTokenType CVXCountry::GetToken(int modifier) { return ModifierKeyword(modifier); }

// Division types and brigade kinds share one block without any mark between them, so their
// keywords must all differ. Entries without a template are left out.
CLScript* CVXCountry::GetUpgradeTemplateScript() const {
  CLSList* list = new CLSList;
  for (int type = 0; type < DIVISION_TYPE_COUNT; ++type)
    if (const CDivisionTemplate* upgrade = m_UpgradeTemplates[type])
      list->Append(new CLSymbol(DivisionTypeKeyword(type), upgrade->GetScript()));
  for (int kind = 0; kind < BRIGADE_TYPE_COUNT; ++kind)
    if (const CDivisionTemplate* upgrade = m_BrigadeUpgradeTemplates[kind])
      list->Append(new CLSymbol(BrigadeKindKeyword(kind), upgrade->GetScript()));
  return list;
}

// Fills templates the country already has and creates none. Each key is tried as a division type
// first and as a brigade kind only when that fails.
int CVXCountry::ParseUpgradeTemplates(CVXParser& parser) {
  return ReadTable(parser, [&](CVXTokenType key, const CToken& value) {
    const int type = DivisionTypeOf(key);
    // -1 says that the key was a division type and the kind is not to be used; the error test
    // below relies on the brigade count only when the type failed.
    const int kind = type < DIVISION_TYPE_COUNT ? -1 : BrigadeKindOf(key);
    if (type >= DIVISION_TYPE_COUNT && kind >= BRIGADE_TYPE_COUNT)
      parser.ParseError("Parse error in country division upgrade templates!");
    CDivisionTemplate* upgrade =
        type < DIVISION_TYPE_COUNT ? m_UpgradeTemplates[type] : m_BrigadeUpgradeTemplates[kind];
    if (value.type != TOK_LBRACE) return;
    // The block is passed over when there is no template to fill, so the parser still stands at
    // the next statement.
    if (upgrade)
      upgrade->ParseFields(parser);
    else
      parser.SkipBlock();
  });
}

// ---- Writers ----

CLScript* CVXCountry::GetDivisionModelsScript(VLTDivisionType, const CList<short>& models) const {
  return ShortList(models);
}

CLScript* CVXCountry::GetBrigadeModelsScript(VLTDivisionExtra, const CList<short>& models) const {
  return ShortList(models);
}

// Brigades come before divisions, and types with an empty list get no statement. The flag only
// picks which pair of tables is read.
CLScript* CVXCountry::GetModelsScript(bool obsolete) const {
  CLSList* list = new CLSList;
  // Brigade kind 0 is left out here, while the division loop below starts at type 0.
  for (int kind = 1; kind < BRIGADE_TYPE_COUNT; ++kind) {
    const CList<short>& models = obsolete ? m_ObsoleteBrigadeModels[kind] : m_BrigadeModels[kind];
    if (models.IsEmpty()) continue;
    list->Append(new CLSymbol(BrigadeKindKeyword(kind),
                              GetBrigadeModelsScript(static_cast<VLTDivisionExtra>(kind), models)));
  }
  for (int type = 0; type < DIVISION_TYPE_COUNT; ++type) {
    const CList<short>& models = obsolete ? m_ObsoleteDivisionModels[type] : m_DivisionModels[type];
    if (models.IsEmpty()) continue;
    list->Append(new CLSymbol(DivisionTypeKeyword(type),
                              GetDivisionModelsScript(static_cast<VLTDivisionType>(type), models)));
  }
  return list;
}

// Writes only values other than 0. An absent modifier is not reset by the reader, so the table
// must hold 0 there beforehand.
CLScript* CVXCountry::GetUnitModifiersScript(VLTDivisionType type) const {
  CLSList* list = new CLSList;
  for (int m = 0; m < UNIT_MODIFIER_COUNT; ++m) {
    // One flat table with a row of UNIT_MODIFIER_COUNT values for each type: modifier 3 of type 2
    // stands at 2 * UNIT_MODIFIER_COUNT + 3. ParseUnitModifiers uses the same sum.
    const int16_t value = m_UnitModifiers[type * UNIT_MODIFIER_COUNT + m];
    if (value != 0) list->Append(new CLSymbol(ModifierKeyword(m), new CLInteger(value)));
  }
  return list;
}

// Every division type gets a block, an empty one when all its modifiers are 0.
CLScript* CVXCountry::GetModifiersScript() const {
  CLSList* list = new CLSList;
  for (int type = 0; type < DIVISION_TYPE_COUNT; ++type)
    list->Append(new CLSymbol(DivisionTypeKeyword(type),
                              GetUnitModifiersScript(static_cast<VLTDivisionType>(type))));
  return list;
}

// The types allowed from a country's creation that it has lost are written as "no": a reader
// of the saved game would otherwise allow them again.
CLScript* CVXCountry::GetAllowedDivisionScript() const {
  CLSList* list = new CLSList;
  for (int type = 0; type < DIVISION_TYPE_COUNT; ++type) {
    // For these two the value is written either way: militia gives "yes" or "no". Another type
    // gives "yes" or no statement.
    const bool fromCreation = type == DIV_MILITIA || type == DIV_TRANSPORT;
    if (m_AllowedDivisions[type] || fromCreation)
      list->Append(new CLSymbol(DivisionTypeKeyword(type), new CLBool(m_AllowedDivisions[type])));
  }
  return list;
}

// Only allowed kinds are written; nothing records that a kind was lost, unlike the division types
// above.
CLScript* CVXCountry::GetAllowedBrigadeScript() const {
  CLSList* list = new CLSList;
  for (int kind = 0; kind < BRIGADE_TYPE_COUNT; ++kind)
    if (m_AllowedBrigades[kind])
      list->Append(new CLSymbol(BrigadeKindKeyword(kind), new CLBool(true)));
  return list;
}

// Starts at 1, as ParseAllowedBuildings refuses kinds below 1.
CLScript* CVXCountry::GetAllowedBuildingScript() const {
  CLSList* list = new CLSList;
  for (int kind = 1; kind < PROVINCE_PROJECT_COUNT; ++kind)
    if (m_AllowedBuildings[kind])
      list->Append(new CLSymbol(ProductionKeyword(kind), new CLBool(true)));
  return list;
}

// Factors are written for every kind from 1 up, those at their usual value included.
CLScript* CVXCountry::GetBuildingProdModScript() const {
  CLSList* list = new CLSList;
  for (int kind = 1; kind < PROVINCE_PROJECT_COUNT; ++kind)
    list->Append(new CLSymbol(ProductionKeyword(kind), new CLFloat(m_BuildingProdMods[kind])));
  return list;
}

// Index 0 is the transports and index 1 the escorts; ParseConvoyProdMods maps the two keys the
// same way.
CLScript* CVXCountry::GetConvoyProdModScript() const {
  CLSList* list = new CLSList;
  list->Append(new CLSymbol(KW_TRANSPORTS, new CLFloat(m_ConvoyProdMods[0])));
  list->Append(new CLSymbol(KW_ESCORTS, new CLFloat(m_ConvoyProdMods[1])));
  return list;
}

CLScript* CVXCountry::GetMissionEfficiencyScript() const {
  CLSList* list = new CLSList;
  // Starts at 0, unlike the availability statements of the country block, so the entry for no
  // mission is written too. ParseMissionEfficiency accepts its keyword for that reason.
  for (int m = 0; m < MISSION_TYPE_COUNT; ++m)
    list->Append(new CLSymbol(MissionKeyword(m), new CLFloat(m_MissionEfficiency[m])));
  return list;
}

// The comparison is exact: 0.2f itself is left out, while 0.25 or a value differing in the last
// digit is written.
CLScript* CVXCountry::GetMaxPositioningScript() const {
  CLSList* list = new CLSList;
  for (int type = 0; type < DIVISION_TYPE_COUNT; ++type)
    if (m_MaxPositioning[type] != kMaxPositioning)
      list->Append(new CLSymbol(DivisionTypeKeyword(type), new CLFloat(m_MaxPositioning[type])));
  return list;
}

// Works as the maximum does, with 0.1f as the value that leaves no statement.
CLScript* CVXCountry::GetMinPositioningScript() const {
  CLSList* list = new CLSList;
  for (int type = 0; type < DIVISION_TYPE_COUNT; ++type)
    if (m_MinPositioning[type] != kMinPositioning)
      list->Append(new CLSymbol(DivisionTypeKeyword(type), new CLFloat(m_MinPositioning[type])));
  return list;
}

// ---- Readers ----

int CVXCountry::ParseModels(CVXParser& parser, bool obsolete) {
  // Reads both the current and the obsolete table, telling divisions from brigades by the key in
  // the same way as ParseUpgradeTemplates.
  return ReadTable(parser, [&](CVXTokenType key, const CToken& value) {
    const int type = DivisionTypeOf(key);
    const int kind = type < DIVISION_TYPE_COUNT ? -1 : BrigadeKindOf(key);
    if (type >= DIVISION_TYPE_COUNT && kind >= BRIGADE_TYPE_COUNT)
      parser.ParseError("Parse error in country division/brigade models!");
    // A reference to one of four lists, so the changes below go straight into the country.
    CList<short>& models =
        type < DIVISION_TYPE_COUNT
            ? (obsolete ? m_ObsoleteDivisionModels[type] : m_DivisionModels[type])
            : (obsolete ? m_ObsoleteBrigadeModels[kind] : m_BrigadeModels[kind]);
    // A list that names model 0 is taken in its own order (a model found during play stands
    // where the country put it, before model 0); one that does not is read after what the list
    // holds.
    if (value.type == TOK_LBRACE) {
      // Read apart from the country's list, since whether to replace or extend it depends on the
      // whole of what was read.
      CList<short> read;
      parser.ParseListValues(read);
      // With 0 already held, reading 3 0 1 clears the list and gives 3 0 1, while reading 1 2
      // extends it to 0 1 2.
      if (read.Contains(0)) models.RemoveAll();
      // A 0 is added only while the list has none, so model 0 cannot stand twice; other numbers
      // are not tested for duplicates.
      for (auto it = read.Head(); !it.IsNone(); it = it.Next())
        if (it.Get() != 0 || !models.Contains(0)) models.AddTail(it.Get());
    }
    // The number of models defined for this type, so the templates must be loaded before any
    // country block is read.
    const int known = type < DIVISION_TYPE_COUNT ? gGlobal.m_DivisionTemplates[type].GetSize()
                                                 : gGlobal.m_BrigadeTemplates[kind].GetSize();
    // Checks the whole list, including models held before this statement. With four models
    // defined, 0 to 3 pass and 4 is reported.
    for (auto it = models.Head(); !it.IsNone(); it = it.Next()) {
      if (*it >= 0 && *it < known) continue;
      char reason[96];
      std::snprintf(reason, sizeof reason, "Illegal model %d for %s", *it,
                    type < DIVISION_TYPE_COUNT ? DivisionTypeNames[type] : BrigadeTypeNames[kind]);
      parser.ParseError(reason);
    }
  });
}

// Changes only the types named in the block. That is why the writer has to state "no" for a type
// allowed from the creation.
int CVXCountry::ParseAllowedDivisions(CVXParser& parser) {
  return ReadTable(parser, [&](CVXTokenType key, const CToken& value) {
    const int type = DivisionTypeOf(key);
    if (type >= DIVISION_TYPE_COUNT) parser.ParseError("Error in division types allowed");
    m_AllowedDivisions[type] = Yes(value);
  });
}

int CVXCountry::ParseAllowedBrigades(CVXParser& parser) {
  return ReadTable(parser, [&](CVXTokenType key, const CToken& value) {
    const int kind = BrigadeKindOf(key);
    if (kind >= BRIGADE_TYPE_COUNT) parser.ParseError("Error in brigade types allowed");
    m_AllowedBrigades[kind] = Yes(value);
  });
}

// A kind below 1 means that the keyword is no building the table can hold.
int CVXCountry::ParseAllowedBuildings(CVXParser& parser) {
  return ReadTable(parser, [&](CVXTokenType key, const CToken& value) {
    const int kind = ProductionKindOf(key);
    if (kind < 1) parser.ParseError("Error in building types allowed");
    m_AllowedBuildings[kind] = Yes(value);
  });
}

// Kinds the block does not name keep the factor they had.
int CVXCountry::ParseBuildingProdMods(CVXParser& parser) {
  return ReadTable(parser, [&](CVXTokenType key, const CToken&) {
    const int kind = ProductionKindOf(key);
    if (kind < 1) parser.ParseError("Error in building production modifiers");
    m_BuildingProdMods[kind] = parser.ValueFactor();
  });
}

int CVXCountry::ParseConvoyProdMods(CVXParser& parser) {
  return ReadTable(parser, [&](CVXTokenType key, const CToken&) {
    if (key != KW_TRANSPORTS && key != KW_ESCORTS)
      parser.ParseError("Error in convoy production modifiers");
    m_ConvoyProdMods[key == KW_TRANSPORTS ? 0 : 1] = parser.ValueFactor();
  });
}

int CVXCountry::ParseMissionEfficiency(CVXParser& parser) {
  return ReadTable(parser, [&](CVXTokenType key, const CToken&) {
    const int mission = MissionOf(key);
    // MissionOf gives 0 both for an unknown word and for the keyword of no mission, so the key
    // itself decides which of the two it was.
    if (mission == 0 && key != KW_NONE) parser.ParseError("Error in mission efficiencies");
    m_MissionEfficiency[mission] = parser.ValueFactor();
  });
}

// Types missing from the block keep their value, which is how the ones left out by
// GetMaxPositioningScript come back.
int CVXCountry::ParseMaxPositioning(CVXParser& parser) {
  return ReadTable(parser, [&](CVXTokenType key, const CToken&) {
    const int type = DivisionTypeOf(key);
    if (type >= DIVISION_TYPE_COUNT) parser.ParseError("Error in max positioning values");
    m_MaxPositioning[type] = parser.ValueFactor();
  });
}

int CVXCountry::ParseMinPositioning(CVXParser& parser) {
  return ReadTable(parser, [&](CVXTokenType key, const CToken&) {
    const int type = DivisionTypeOf(key);
    if (type >= DIVISION_TYPE_COUNT) parser.ParseError("Error in min positioning values");
    m_MinPositioning[type] = parser.ValueFactor();
  });
}

// Each key names a division type whose block goes to ParseUnitModifiers; a value that is not a
// block is ignored.
int CVXCountry::ParseModifiers(CVXParser& parser) {
  return ReadTable(parser, [&](CVXTokenType key, const CToken& value) {
    const int type = DivisionTypeOf(key);
    if (type >= DIVISION_TYPE_COUNT) parser.ParseError("Parse error in country unit modifiers.");
    if (value.type == TOK_LBRACE) ParseUnitModifiers(parser, static_cast<VLTDivisionType>(type));
  });
}

// Unlike the other tables, an unknown key is no error here: a plain value is ignored and a block
// is skipped. Modifiers the block does not name are left as they were.
int CVXCountry::ParseUnitModifiers(CVXParser& parser, VLTDivisionType type) {
  return ReadTable(parser, [&](CVXTokenType key, const CToken& value) {
    const int modifier = ModifierOf(key);
    if (modifier >= 0)
      m_UnitModifiers[type * UNIT_MODIFIER_COUNT + modifier] =
          static_cast<int16_t>(parser.ValueInt(INT16_MIN, INT16_MAX));  // what the table holds
    else if (value.type == TOK_LBRACE)
      parser.SkipBlock();
  });
}
