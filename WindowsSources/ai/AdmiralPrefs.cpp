// The admiral preference block: its reader and writer.
#include "ai/AdmiralPrefs.h"

#include <cstdio>

#include "map/AreaDB.h"
#include "script/Keywords.h"
#include "script/Parser.h"

namespace {

// The list holds pointers to values that the preferences own, so each must be deleted before the
// list is emptied; RemoveAll alone would leak them.
void DeleteTargets(CList<VLTProvinceValue*>& list) {
  for (auto it = list.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  list.RemoveAll();
}

CLSList* IntList(const CList<int>& values) {
  auto* list = new CLSList;
  for (auto it = values.Head(); !it.IsNone(); it = it.Next()) list->Append(new CLInteger(it.Get()));
  return list;
}

}  // namespace

CVXAdmiralPrefs::~CVXAdmiralPrefs() { DeleteTargets(m_Targets); }

int CVXAdmiralPrefs::ParseFields(CVXParser& parser) {
  while (parser.ParseBlockStatement() == PARSE_STATEMENT) {
    // Noted before the switch, because reading a nested block moves the parser on to other values.
    const bool braced = parser.GetValue().type == TOK_LBRACE;
    switch (parser.GetKey().type) {
      case KW_MIN_ORG: m_MinOrg = parser.ValueFloat(); break;
      case KW_MIN_DMG: m_MinDmg = parser.ValueFloat(); break;
      case KW_RETURN_ORG: m_ReturnOrg = parser.ValueFloat(); break;
      case KW_RETURN_DMG: m_ReturnDmg = parser.ValueFloat(); break;
      case KW_TARGET:
        // A second target block replaces the first instead of adding to it, and a value without
        // braces just leaves the list empty.
        DeleteTargets(m_Targets);
        if (!braced) break;
        while (parser.ParseBlockStatement() == PARSE_STATEMENT) {
          if (parser.GetValue().type == TOK_LBRACE) {
            parser.SkipBlock();
            continue;
          }
          const int province = ScriptAtoi(parser.GetKey().text);
          // Entries outside the map's province numbers are dropped without an error. This includes
          // 0, which marks "no province" in the admiral's choices.
          if (province >= 1 && province <= 2607)
            m_Targets.AddTail(new VLTProvinceValue{province, parser.ValueInt()});
        }
        break;
      case KW_BASE:
        m_Bases.RemoveAll();
        if (braced) parser.ParseListValues(m_Bases);
        break;
      case KW_CORE:
        m_Core.RemoveAll();
        if (braced) parser.ParseListValues(m_Core);
        break;
      case KW_IGNORE: {
        m_Ignore.RemoveAll();
        if (!braced) break;
        // Area names stand alone without values, so they are read token by token and not as
        // statements. The end of the text also stops the loop, so a missing brace can't keep it
        // running.
        CLexer* lexer = parser.GetLexer();
        while (lexer != nullptr) {
          lexer->getTok();
          const CToken& token = lexer->GetToken();
          if (token.type == TOK_RBRACE || token.type == TOK_EOF) break;
          const int area = CVXAreaDB::WhichArea(token.text);
          // Names that give no positive area number are left out silently.
          if (area > 0) m_Ignore.AddTail(area);
        }
        break;
      }
      default: parser.ParseError("ai-prefs : Unexpected field");
    }
  }
  return 0;
}

// Writes every field, including empty lists, under the same keys that ParseFields reads.
CLScript* CVXAdmiralPrefs::GetScript() const {
  auto* list = new CLSList;
  auto add = [list](CVXTokenType key, CLScript* value) { list->Append(new CLSymbol(key, value)); };
  add(KW_MIN_ORG, new CLFloat(m_MinOrg));
  add(KW_MIN_DMG, new CLFloat(m_MinDmg));
  add(KW_RETURN_ORG, new CLFloat(m_ReturnOrg));
  add(KW_RETURN_DMG, new CLFloat(m_ReturnDmg));
  auto* targets = new CLSList;
  for (auto it = m_Targets.Head(); !it.IsNone(); it = it.Next()) {
    // The province number becomes the key of its entry, as the reader expects, so it is turned
    // into text. Sixteen characters hold any 32-bit number with its sign.
    char word[16];
    std::snprintf(word, sizeof word, "%d", it.Get()->province);
    targets->Append(new CLSymbol(new CLIdentifier(word), new CLInteger(it.Get()->value)));
  }
  add(KW_TARGET, targets);
  add(KW_CORE, IntList(m_Core));
  add(KW_BASE, IntList(m_Bases));
  auto* ignore = new CLSList;
  // Areas are kept as numbers but written as tags, since the reader looks them up by name.
  for (auto it = m_Ignore.Head(); !it.IsNone(); it = it.Next())
    ignore->Append(new CLString(CVXAreaDB::GetAreaTag(it.Get())));
  add(KW_IGNORE, ignore);
  return list;
}
