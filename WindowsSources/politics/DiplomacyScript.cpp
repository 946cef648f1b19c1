// The relation records' saved form, and the script pieces the diplomatic blocks share.
#include "politics/DiplomacyScript.h"

#include <cmath>
#include <string>

#include "core/Identity.h"
#include "core/Text.h"
#include "country/Country.h"
#include "country/CountryDB.h"
#include "politics/Diplomacy.h"

namespace DiplomacyScript {

bool IsYes(const CToken& token) { return token.type == KW_YES; }
bool IsNumber(const CToken& token) { return token.type == TOK_NUMBER || token.type == TOK_FLOAT; }
float FiniteNumber(CVXParser& parser, const CToken& token) {
  const float value = qln_atof(token.text);
  // The finite test stands beside the range test because a NaN compares false with both limits and
  // would pass them.
  if (!std::isfinite(value) || value < -SCRIPT_MOST_FRACTION || value > SCRIPT_MOST_FRACTION)
    parser.RefuseValue("holds a number out of range");
  return value;
}
int TagToID(const char* tag) { return CCountryDB::TagToID(tag); }
CLScript* Tag(int country) { return new CLID(CVXID(ID_COUNTRY, static_cast<uint32_t>(country))); }
CLScript* YesNo(bool on) { return new CLIdentifier(on ? KW_YES : KW_NO); }

void NeedBlock(CVXParser& parser, const char* reason) {
  if (parser.GetValue().type != TOK_LBRACE) parser.ParseError(reason);
}

bool NextStatement(CVXParser& parser, const char* block) {
  const int result = parser.ParseBlockStatement();
  // The end of the file is told apart from the closing brace: both end the caller's loop, but a
  // block cut short must not be taken for a complete one.
  if (result == PARSE_END_OF_FILE) {
    const std::string reason = std::string(block) + " : the file ends inside the block";
    parser.ParseError(reason.c_str());
  }
  return result == PARSE_STATEMENT;
}

bool NextListToken(CVXParser& parser, CToken& token, const char* list) {
  CLexer* lexer = parser.GetLexer();
  for (;;) {
    // The end is looked for before a token is taken. ParseError has to leave the function here,
    // since the lines below use the lexer, which may be null in this branch.
    if (lexer == nullptr || lexer->peek()->type == TOK_EOF) {
      const std::string reason = std::string(list) + " : the file ends inside the list";
      parser.ParseError(reason.c_str());
    }
    lexer->getTok();
    token = lexer->GetToken();
    // Commas carry no meaning: "1 2" and "1, 2" give the same two elements.
    if (token.type == TOK_COMMA) continue;
    return token.type != TOK_RBRACE;
  }
}

void SkipValue(CVXParser& parser) {
  // A plain value was taken with its key. A block's contents are still ahead and would otherwise
  // be read as statements of the enclosing block.
  if (parser.GetValue().type == TOK_LBRACE) parser.SkipBlock();
}

void GiveNewID(CVXDynamicObject& object) {
  DynamicID id = CVXDynamicObject::GetUniqueDynamicID();
  // The type is replaced before Create, so the object is registered under the creator type and not
  // the one the id was drawn with.
  id.type = ID_CREATOR_BASE;
  object.Create(id);
}

void ReadDate(CVXParser& parser, CDate& date, const char* reason) {
  NeedBlock(parser, reason);
  // Starting from a zeroed date keeps a field that the block leaves out from holding over from the
  // earlier date.
  date = CDate{};
  date.ParseFields(parser);
}

CVXID ReadID(CVXParser& parser, const char* reason) {
  NeedBlock(parser, reason);
  CVXID id;
  id.ParseFields(parser);
  return id;
}

}  // namespace DiplomacyScript

using namespace DiplomacyScript;

// ---- A relation record ----

CLScript* CVXDipRelation::GetScript() const {
  CLSList* list = new CLSList;
  list->Append(new CLSymbol(KW_TAG, Tag(m_Country)));
  list->Append(new CLSymbol(KW_VALUE, new CLFloat(m_Value)));
  list->Append(new CLSymbol(KW_FRUSTRATION, new CLFloat(m_Frustration)));
  // Flags are written only when on, so a missing field means no. The non-aggression pact is not
  // written at all, and ParseFields skips that field when a block holds it.
  if (m_bRefuseTrade) list->Append(new CLSymbol(KW_REFUSETRADE, YesNo(true)));
  if (m_bTrade) list->Append(new CLSymbol(KW_TRADE, YesNo(true)));
  if (m_bAccess) list->Append(new CLSymbol(KW_ACCESS, YesNo(true)));
  if (m_WarnedDate.year > 0) list->Append(new CLSymbol(KW_WARNED, m_WarnedDate.GetScript()));
  if (m_GuaranteeDate.year >= 1)
    list->Append(new CLSymbol(KW_GUARANTEED, m_GuaranteeDate.GetScript()));
  return list;
}

int CVXDipRelation::ParseFields(CVXParser& parser) {
  while (NextStatement(parser, "Relation")) {
    const CToken& value = parser.GetValue();
    switch (parser.GetKey().type) {
      case KW_TAG: m_Country = TagToID(value.text); break;
      case KW_VALUE:
        // A value that is no number is passed over and the record keeps what it had. The setter
        // clamps, so 350 is stored as 200.
        if (IsNumber(value)) SetValue(parser.ValueFloat());
        break;
      case KW_FRUSTRATION:
        if (IsNumber(value)) SetFrustration(parser.ValueFloat());
        break;
      // Any word but yes turns trade and access off without an error, while the trade refusal
      // below accepts only yes or no.
      case KW_TRADE: m_bTrade = IsYes(value); break;
      case KW_ACCESS: m_bAccess = IsYes(value); break;
      case KW_REFUSETRADE:
        if (IsYes(value))
          m_bRefuseTrade = true;
        else if (value.type != KW_NO)
          parser.ParseError("Illegal argument");
        break;
      case KW_NON_AGGRESSION: SkipValue(parser); break;
      case KW_WARNED: ReadDate(parser, m_WarnedDate, "No left curly"); break;
      case KW_GUARANTEED:
        ReadDate(parser, m_GuaranteeDate, "No left curly");
        // ReadDate wrote the date through its CDate part, which passes by the setter, so the
        // guarantors' index is told here.
        CVXDiplomacy::GuaranteeDateWritten(m_GuaranteeDate);
        break;
      default: parser.ParseError("Relation : Unexpected field");
    }
  }
  return 0;
}

// ---- The diplomacy block ----

CLScript* CVXDiplomacy::GetScript() const {
  CLSList* list = new CLSList;
  for (int i = 0; i < COUNTRY_COUNT; ++i) {
    // A relation to a country that does not exist now is left out of the save.
    if (CVXCountry::Get(i) == nullptr) continue;
    const CVXDipRelation& r = m_Relations[i];
    // A NaN counts as not 0. A record holding only a date is written too: a guarantee given
    // without any other tie, or a warning, would otherwise end with the save.
    const bool content = r.m_bTrade || r.m_bAccess || r.m_bRefuseTrade || !(r.m_Value == 0.0f) ||
                         !(r.m_Frustration == 0.0f) || r.m_WarnedDate.year > 0 ||
                         r.GetGuaranteeDate().year >= 1;
    if (content) list->Append(new CLSymbol(KW_RELATION, r.GetScript()));
  }
  return list;
}

int CVXDiplomacy::ParseFields(CVXParser& parser) {
  while (NextStatement(parser, "Diplomacy")) {
    if (parser.GetKey().type != KW_RELATION) {
      SkipValue(parser);
      continue;
    }
    NeedBlock(parser, "No left curly");
    // The record is read into a temporary because the tag that says whose record it is may stand
    // anywhere in the block.
    CVXDipRelation read;
    read.ParseFields(parser);
    CVXDipRelation* target = GetRelation(read.m_Country);
    if (target == nullptr) continue;
    target->m_Country = read.m_Country;
    target->m_WarnedDate = read.m_WarnedDate;
    // The setter announces the target's own date; the address told while reading was that of the
    // temporary.
    target->SetGuaranteeDate(read.GetGuaranteeDate());
    // These assignments go through the value and flag types, which keep the compact copy and the
    // change logs in step. Copying the bytes would leave both stale.
    target->m_Value = read.m_Value;
    target->m_Frustration = read.m_Frustration;
    target->m_bRefuseTrade = read.m_bRefuseTrade;
    target->m_bTrade = read.m_bTrade;
    target->m_bNonAggression = read.m_bNonAggression;
    target->m_bAccess = read.m_bAccess;
    // The temporary has no owner, so the owner comes from this diplomacy.
    target->m_pOwner = m_pOwner;
  }
  return 0;
}
