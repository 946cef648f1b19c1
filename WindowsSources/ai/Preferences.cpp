// The computer-player preferences: their defaults, the reader of the preference file's top level,
// its country lists and technology block, and the writer.
#include "ai/Preferences.h"

#include <cstdio>

#include "ai/PreferenceStatements.h"
#include "core/NotBuilt.h"
#include "country/CountryDB.h"
#include "savefiles/KeptStatements.h"
#include "script/Keywords.h"
#include "script/Parser.h"

namespace {

// The technology block's keys, by area.
constexpr CVXTokenType kAreaKeys[CVXPreferences::AREA_COUNT] = {
    KW_INFANTRY,       KW_ARMOR,          KW_NAVAL,           KW_AIRCRAFT,      KW_INDUSTRY,
    KW_LAND_DOCTRINES, KW_SECRET_WEAPONS, KW_NAVAL_DOCTRINES, KW_AIR_DOCTRINES,
};
// The areas in the order the writer gives them.
constexpr int kAreaWriteOrder[CVXPreferences::AREA_COUNT] = {1, 0, 4, 3, 2, 5, 6, 8, 7};

// The blocks' keys and the minister classes whose readers take them.
struct SBlock {
  // Matched against a statement's key when reading and written as the block's key by GetScript.
  CVXTokenType key;
  // Used only as the name reported when ReadBlock has no reader for the block.
  const char* reader;
};
// The order must follow the Block enumeration: the position found here is cast to Block, and a
// Block is used as an index into this table. An entry out of place would send a block to the wrong
// reader.
constexpr SBlock kBlocks[CVXPreferences::BLOCK_COUNT] = {
    {KW_ADMIRAL, "CVXAdmiralPrefs::ParseFields"},
    {KW_TRADE, "CVXTradePrefs::ParseFields"},
    {KW_TECH_SHARING, "CVXTechSharePrefs::ParseFields"},
    {KW_INVASION, "CVXInvasionPrefs::ParseFields"},
    {KW_AIR_MARSHAL, "CVXAirMarshalPrefs::ParseFields"},
    {KW_GARRISON, "CVXGarrisonPrefs::ParseFields"},
    {KW_MILITARY, "CVXMilitaryPrefs::ParseFields"},
    {KW_FRONT, "VLTFrontPrefs::ParseFields"},
    {KW_CONSTRUCTION, "VLTConstructionPrefs::ParseFields"},
    {KW_LEADER_RATIO, "CVXLeaderRatio::ParseFields"},
    {KW_BOMBER, "CVXBomberPrefs::ParseFields"},
};

// Only the number of each id is written. The type is dropped, and ParseTechStuff supplies
// ID_TECHNOLOGY again when the list is read back.
CLSList* IdList(const CList<CVXID>& ids) {
  CLSList* list = new CLSList;
  for (auto it = ids.Head(); !it.IsNone(); it = it.Next())
    list->Append(new CLInteger(static_cast<int32_t>(it.Get().number)));
  return list;
}

}  // namespace

CVXPreferences::CVXPreferences() {
  for (float& weight : m_AreaWeights) weight = 1.0f;
}

CVXPreferences::~CVXPreferences() {
  Cleanup();
  // The kept blocks are freed here and not in Cleanup, so a call to Cleanup alone leaves them in
  // place.
  for (CLScript*& block : m_KeptBlocks) {
    delete block;
    block = nullptr;
  }
}

// Frees the records these lists own and lets the ministers' blocks clear theirs. It is no return
// to the defaults: single values, area weights and the technology lists stay as they are.
void CVXPreferences::Cleanup() {
  DeleteRecords(m_Targets);
  DeleteRecords(m_Eradicate);
  DeleteRecords(m_Resistance);
  DeleteRecords(m_Befriend);
  DeleteRecords(m_Protect);
  DeleteRecords(m_ExpForceRatios);
  DeleteRecords(m_MaxFrontRatios);
  m_DemandClaims.RemoveAll();
  m_Trade.Cleanup();
  m_TechSharing.Cleanup();
  m_Garrison.Cleanup();
  m_Construction.Cleanup();
  m_AirMarshal.Cleanup();
}

// The first record for the country wins. A result of 0 can mean either that the country is not
// listed or that it is listed with 0.
int CVXPreferences::Lookup(const CList<VLTCountryValue*>& list, int country) {
  for (auto it = list.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->country == country) return it.Get()->value;
  return 0;
}

// A country's own record overrides the general ratio, even when its value is 0. The general ratio
// serves only countries without a record.
float CVXPreferences::GetMaxFrontRatio(int country) const {
  for (auto it = m_MaxFrontRatios.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->country == country) return it.Get()->value;
  return m_MaxFrontRatio;
}

// The reverse of FindCMType. A mode outside the three named cases is written as "no", just as an
// unknown word is read as CM_NO.
CVXTokenType CVXPreferences::GetCMToken(VLTConstructionMode mode) {
  switch (mode) {
    case CM_YES: return KW_YES;
    case CM_ATWAR: return KW_ATWAR;
    case CM_NOT_ATWAR: return KW_NOT_ATWAR;
    default: return KW_NO;
  }
}

VLTConstructionMode CVXPreferences::FindCMType(const CToken& token) {
  switch (token.type) {
    case KW_ATWAR: return CM_ATWAR;
    case KW_NOT_ATWAR: return CM_NOT_ATWAR;
    case KW_YES: return CM_YES;
    default: return CM_NO;
  }
}

// Reads one entry of a list whose opening brace is already taken. It returns 1 to be called again
// and 0 when the list is over. For "AAA = 5 BBB }" with two known tags, the first call stores 5,
// the second stores the default 1, and the third takes the brace and returns 0.
int CVXPreferences::ParseCountryList(CVXParser& parser, CList<VLTCountryValue*>& list) {
  CLexer* lexer = parser.GetLexer();
  if (lexer == nullptr) return 0;
  CToken* next = lexer->peek();
  if (next->type == TOK_RBRACE) {
    // The closing brace is taken here, so the caller goes on with the statement after the list.
    lexer->getTok();
    return 0;
  }
  if (next->type == TOK_EOF) return 0;
  lexer->getTok();
  const int country = CCountryDB::TagToID(lexer->GetToken().text);
  // Only the tag has been taken at this point. For an unknown "XXX = 5" the next two calls try "="
  // and "5" as tags in turn.
  if (country == 0) return 1;  // an unknown tag is passed over, and whatever follows it
  int32_t value = 1;
  // Peeking leaves the next token in place when it is no equals sign, so it can be the next
  // entry's tag or the closing brace.
  if (lexer->peek()->type == TOK_EQUALS) {
    lexer->getTok();
    // A value that the end of the file ends is still the entry's value.
    lexer->getTok();
    // If the file ends straight after the equals sign there is no value, and no record is added.
    if (lexer->GetToken().type == TOK_EOF) return 0;
    value = ScriptAtoi(lexer->GetToken().text);
  }
  list.AddTail(new VLTCountryValue{country, value});
  return 1;
}

// Reads the technology block until something other than a statement comes. Three keys fill id
// lists and the others set area weights. The result is 0 however the block ended.
int CVXPreferences::ParseTechStuff(CVXParser& parser) {
  for (;;) {
    const int result = parser.ParseBlockStatement();
    if (result != PARSE_STATEMENT) return 0;
    const CVXTokenType key = parser.GetKey().type;
    const bool block = parser.GetValue().type == TOK_LBRACE;
    CList<CVXID>* list = key == KW_ENDGOAL      ? &m_EndGoals
                         : key == KW_PREFERENCE ? &m_Preferred
                         : key == KW_IGNORE     ? &m_Ignored
                                                : nullptr;
    if (list != nullptr) {
      // The list is emptied even when the value is not a block, so a repeated key replaces the
      // earlier list and does not add to it.
      list->RemoveAll();
      if (block && parser.ParseIDList(ID_TECHNOLOGY, *list) == PARSE_END_OF_FILE) return 0;
      continue;
    }
    // The position in kAreaKeys is also the index into m_AreaWeights, so the two must keep the
    // same order.
    int area = -1;
    for (int a = 0; a < AREA_COUNT; ++a)
      if (kAreaKeys[a] == key) area = a;
    if (area < 0) parser.ParseError("ai-prefs : Unexpected field");
    // The weight is read as a whole number.
    m_AreaWeights[area] = static_cast<float>(parser.ValueInt());
    // A nested block has to be consumed, or its inner statements would be read as further areas.
    if (block && parser.SkipBlock() != PARSE_DONE) return 0;
  }
}

// Reuses the const lookup so that the mapping stands in one place. Casting const away is allowed
// because this object is itself not const here.
CLScripter* CVXPreferences::OwnBlock(Block block) {
  return const_cast<CLScripter*>(static_cast<const CVXPreferences*>(this)->OwnBlock(block));
}

// Gives the member that holds a block's values, or null for a block without one, such as the
// bomber block. GetScript takes null as the sign to look for a kept block.
const CLScripter* CVXPreferences::OwnBlock(Block block) const {
  switch (block) {
    case BLOCK_ADMIRAL: return &m_Admiral;
    case BLOCK_TRADE: return &m_Trade;
    case BLOCK_TECH_SHARING: return &m_TechSharing;
    case BLOCK_AIR_MARSHAL: return &m_AirMarshal;
    case BLOCK_MILITARY: return &m_Military;
    case BLOCK_INVASION: return &m_Invasion;
    case BLOCK_FRONT: return &m_Front;
    case BLOCK_LEADER_RATIO: return &m_LeaderRatio;
    case BLOCK_GARRISON: return &m_Garrison;
    case BLOCK_CONSTRUCTION: return &m_Construction;
    default: return nullptr;
  }
}

// Called with the block's opening brace already taken as the statement's value. The reader it
// picks consumes the rest, including the closing brace.
void CVXPreferences::ReadBlock(CVXParser& parser, Block block) {
  switch (block) {
    case BLOCK_ADMIRAL: m_Admiral.ParseFields(parser); return;
    case BLOCK_TRADE: m_Trade.ParseFields(parser); return;
    case BLOCK_TECH_SHARING: m_TechSharing.ParseFields(parser); return;
    case BLOCK_AIR_MARSHAL: m_AirMarshal.ParseFields(parser); return;
    case BLOCK_MILITARY: m_Military.ParseFields(parser); return;
    case BLOCK_LEADER_RATIO: m_LeaderRatio.ParseFields(parser); return;
    case BLOCK_GARRISON: m_Garrison.ParseFields(parser); return;
    case BLOCK_CONSTRUCTION: m_Construction.ParseFields(parser); return;
    case BLOCK_INVASION: m_Invasion.ParseFields(parser); return;
    case BLOCK_FRONT: m_Front.ParseFields(parser); return;
    // The braces give the temporary its own scope, which a switch needs before a later label can
    // follow the declaration.
    case BLOCK_BOMBER: {
      // Read for its keys, then dropped.
      CVXBomberPrefs bomber;
      bomber.ParseFields(parser);
      return;
    }
    default: break;
  }
  // Only a block without a case above gets this far. Its statements are kept as a script tree, so
  // that GetScript can write them out again.
  ReportNotBuilt(kBlocks[block].reader);
  CLScript* read = ReadKeptValue(parser);
  // The previous tree is freed once the new one has been read, so a repeated block replaces the
  // earlier one without a leak.
  delete m_KeptBlocks[block];
  m_KeptBlocks[block] = read;
}

// Reads statements until the closing brace or the end of the file. Keys may come in any order, and
// a key that is absent leaves its field unchanged. For a repeated key the last statement counts,
// since lists are emptied before they are filled.
int CVXPreferences::ParseFields(CVXParser& parser) {
  for (;;) {
    const int result = parser.ParseSimpleStatement();
    if (result == PARSE_DONE) {
      // ParseSimpleStatement leaves the closing brace unread, so it is taken here; otherwise the
      // enclosing reader would meet it again.
      if (CLexer* lexer = parser.GetLexer()) lexer->getTok();
      return 0;
    }
    if (result == PARSE_END_OF_FILE) return 0;
    if (result != PARSE_STATEMENT) continue;  // a malformed statement is passed over
    const CVXTokenType key = parser.GetKey().type;
    const CToken& value = parser.GetValue();
    // Noted before any list is read, because nested statements move the parser on to other values.
    const bool braced = value.type == TOK_LBRACE;
    auto flag = [&] { return value.type == KW_YES; };
    auto whole = [&] { return parser.ValueInt(); };
    auto fraction = [&] { return parser.ValueFloat(); };
    // A list of country values: emptied, then its entries.
    auto valueList = [&](CList<VLTCountryValue*>& list) {
      // The old records go first, even when the value is not a block, so such a statement simply
      // empties the list.
      DeleteRecords(list);
      if (braced)
        while (ParseCountryList(parser, list) != 0) {
        }
    };
    auto countryList = [&](CList<int>& list) {
      list.RemoveAll();
      if (braced) parser.ParseCountryListValues(list);
    };
    // Returns false only when the file ended inside the list. A plain value counts as a finished,
    // empty list.
    auto ratioList = [&](CList<VLTCountryFloat*>& list) {
      DeleteRecords(list);
      if (!braced) return true;
      return ReadInnerStatements(parser, [&] {
        const int country = CCountryDB::TagToID(parser.GetKey().text);
        // An unknown tag gives 0 and its ratio is dropped, while the reading goes on.
        if (country != 0) list.AddTail(new VLTCountryFloat{country, parser.ValueFloat()});
      });
    };
    // Turns false when a nested reader reports that it could not finish, and the loop then stops
    // without looking for more statements.
    bool more = true;
    switch (key) {
      case KW_SWITCH: m_Switch = flag(); break;
      case KW_FEROCITY: m_Ferocity = flag(); break;
      case KW_WAR: m_War = whole(); break;
      case KW_STRAT_REDEPLOY_THRESHOLD: m_StratRedeployThreshold = whole(); break;
      case KW_CLAIM_ACCEPTANCE: m_ClaimAcceptance = whole(); break;
      case KW_REINFORCEMENT: m_Reinforcement = fraction(); break;
      case KW_UPGRADING: m_Upgrading = fraction(); break;
      case KW_DESPERATION: m_Desperation = fraction(); break;
      case KW_MAX_REDEPLOYING: m_MaxRedeploying = fraction(); break;
      case KW_NEUTRALITY: m_Neutrality = fraction(); break;
      case KW_MAX_FRONT_RATIO: m_MaxFrontRatio = fraction(); break;
      case KW_MAX_GARRISON_PROP: m_MaxGarrisonProp = fraction(); break;
      case KW_MIN_GARRISON_PROP: m_MinGarrisonProp = fraction(); break;
      case KW_EXP_FORCE_RATIO: m_ExpForceRatio = fraction(); break;
      case KW_PROTECT: valueList(m_Protect); break;
      case KW_BEFRIEND: valueList(m_Befriend); break;
      case KW_COMBAT: valueList(m_Eradicate); break;
      case KW_RESISTANCE: valueList(m_Resistance); break;
      case KW_LIBERATE: countryList(m_Liberate); break;
      case KW_DEMAND_CLAIMS: countryList(m_DemandClaims); break;
      case KW_NO_EXP_FORCES_TO: countryList(m_NoExpForcesTo); break;
      case KW_TARGET:
        DeleteRecords(m_Targets);
        if (braced)
          more = ReadInnerStatements(parser, [&] {
            const int province = ScriptAtoi(parser.GetKey().text);
            // Province numbers from 1 to 2607 are accepted, so a key of 0 or 2608 adds no record.
            if (province >= 1 && province <= 2607)
              m_Targets.AddTail(new VLTProvinceValue{province, parser.ValueInt()});
          });
        break;
      case KW_MAX_FRONT_RATIOS: more = ratioList(m_MaxFrontRatios); break;
      case KW_EXP_FORCE_RATIOS: more = ratioList(m_ExpForceRatios); break;
      case KW_TECHNOLOGY:
        // The result is not used, as it is 0 in every case and tells nothing about how the block
        // ended.
        if (braced) ParseTechStuff(parser);
        break;
      case KW_FLAGS:
        // A result other than 0 from the flags reader ends the whole read.
        if (braced && m_Flags.ParseFields(parser) != 0) more = false;
        break;
      default: {
        // Keys not handled above are looked up among the ministers' blocks, and the position found
        // becomes the Block.
        int block = -1;
        for (int b = 0; b < BLOCK_COUNT; ++b)
          if (kBlocks[b].key == key) block = b;
        if (block < 0) parser.ParseError("ai-prefs : Unexpected field");
        // A known block key with a plain value is ignored, leaving that block's settings as they
        // were.
        if (!braced) break;
        ReadBlock(parser, static_cast<Block>(block));
        break;
      }
    }
    if (!more) return 0;
  }
}

// Empty id lists are left out, but the weight of every area is written, in the order of
// kAreaWriteOrder: armor, infantry, industry and so on.
CLScript* CVXPreferences::GetTechScript() const {
  CLSList* list = new CLSList;
  if (!m_EndGoals.IsEmpty()) list->Append(new CLSymbol(KW_ENDGOAL, IdList(m_EndGoals)));
  if (!m_Preferred.IsEmpty()) list->Append(new CLSymbol(KW_PREFERENCE, IdList(m_Preferred)));
  if (!m_Ignored.IsEmpty()) list->Append(new CLSymbol(KW_IGNORE, IdList(m_Ignored)));
  for (int area : kAreaWriteOrder)
    list->Append(new CLSymbol(kAreaKeys[area], new CLFloat(m_AreaWeights[area])));
  return list;
}

// Builds the tree in a fixed order that differs from the order of the reader's cases, which does
// no harm because the reader takes keys in any order.
CLScript* CVXPreferences::GetScript() const {
  CLSList* list = new CLSList;
  auto add = [list](CVXTokenType key, CLScript* value) { list->Append(new CLSymbol(key, value)); };
  auto addFloat = [&](CVXTokenType key, float value) { add(key, new CLFloat(value)); };
  auto addInt = [&](CVXTokenType key, int32_t value) { add(key, new CLInteger(value)); };
  // Unlike the two helpers below, this one gives a list even when there are no records, so both
  // ratio keys are written with empty braces.
  auto ratios = [](const CList<VLTCountryFloat*>& records) {
    CLSList* inner = new CLSList;
    for (auto it = records.Head(); !it.IsNone(); it = it.Next())
      inner->Append(new CLSymbol(TagKey(it.Get()->country), new CLFloat(it.Get()->value)));
    return inner;
  };
  auto values = [&](CVXTokenType key, const CList<VLTCountryValue*>& records) {
    // An empty list gets no statement at all.
    if (records.IsEmpty()) return;
    CLSList* inner = new CLSList;
    for (auto it = records.Head(); !it.IsNone(); it = it.Next())
      inner->Append(new CLSymbol(TagKey(it.Get()->country), new CLInteger(it.Get()->value)));
    add(key, inner);
  };
  auto countries = [&](CVXTokenType key, const CList<int>& records) {
    if (!records.IsEmpty()) add(key, CountryList(records));
  };

  add(KW_SWITCH, new CLBool(m_Switch));
  add(KW_FLAGS, m_Flags.GetScript());
  addFloat(KW_MAX_FRONT_RATIO, m_MaxFrontRatio);
  add(KW_MAX_FRONT_RATIOS, ratios(m_MaxFrontRatios));
  addFloat(KW_MAX_GARRISON_PROP, m_MaxGarrisonProp);
  addFloat(KW_MIN_GARRISON_PROP, m_MinGarrisonProp);
  addFloat(KW_NEUTRALITY, m_Neutrality);
  addInt(KW_WAR, m_War);
  add(KW_FEROCITY, new CLBool(m_Ferocity));
  addFloat(KW_REINFORCEMENT, m_Reinforcement);
  addFloat(KW_UPGRADING, m_Upgrading);
  addFloat(KW_DESPERATION, m_Desperation);
  addInt(KW_STRAT_REDEPLOY_THRESHOLD, m_StratRedeployThreshold);
  addFloat(KW_MAX_REDEPLOYING, m_MaxRedeploying);
  values(KW_COMBAT, m_Eradicate);
  values(KW_RESISTANCE, m_Resistance);
  values(KW_PROTECT, m_Protect);
  values(KW_BEFRIEND, m_Befriend);
  countries(KW_DEMAND_CLAIMS, m_DemandClaims);
  if (m_ClaimAcceptance != 0) addInt(KW_CLAIM_ACCEPTANCE, m_ClaimAcceptance);
  countries(KW_LIBERATE, m_Liberate);
  if (!m_Targets.IsEmpty()) {
    CLSList* inner = new CLSList;
    for (auto it = m_Targets.Head(); !it.IsNone(); it = it.Next()) {
      // Sixteen characters hold any 32-bit number: the longest takes 11 with its sign, plus the
      // terminator.
      char word[16];
      std::snprintf(word, sizeof word, "%d", it.Get()->province);
      inner->Append(new CLSymbol(new CLIdentifier(word), new CLInteger(it.Get()->value)));
    }
    add(KW_TARGET, inner);
  }
  addFloat(KW_EXP_FORCE_RATIO, m_ExpForceRatio);
  add(KW_EXP_FORCE_RATIOS, ratios(m_ExpForceRatios));
  countries(KW_NO_EXP_FORCES_TO, m_NoExpForcesTo);
  // The ministers' blocks: their own, or as read while their readers are not built.
  auto block = [&](Block b) {
    // A block's own values take precedence over a kept tree. The kept tree is copied because
    // m_KeptBlocks goes on owning the original until the destructor frees it.
    if (const CLScripter* own = OwnBlock(b))
      add(kBlocks[b].key, own->GetScript());
    else if (m_KeptBlocks[b] != nullptr)
      add(kBlocks[b].key, m_KeptBlocks[b]->Copy());
  };
  // Covers the blocks from admiral to construction, positions 0 to 8 of kBlocks. The leader ratio
  // comes after the technology block, and the bomber block is not written, as its values are
  // dropped on reading.
  for (int b = BLOCK_ADMIRAL; b <= BLOCK_CONSTRUCTION; ++b) block(static_cast<Block>(b));
  add(KW_TECHNOLOGY, GetTechScript());
  block(BLOCK_LEADER_RATIO);
  return list;
}
