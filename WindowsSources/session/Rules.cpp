// The game rules block.
#include "session/Rules.h"

#include "savefiles/Script.h"
#include "script/Parser.h"

// Holds four program-wide switches, all on until a rules block says otherwise. ParseFields changes
// only the rules a block names, so the others keep their earlier values, while GetScript writes
// all four.
bool CVXRules::_ProductionOn = true;
bool CVXRules::_DiplomacyOn = true;
bool CVXRules::_TechnologyOn = true;
bool CVXRules::_ConvoysOn = true;

int CVXRules::ParseFields(CVXParser& parser) {
  while (parser.ParseBlockStatement() == PARSE_STATEMENT) {
    const CToken& value = parser.GetValue();
    // A block given as a value is passed over whole, whatever its key, so its contents are not
    // taken for rules.
    if (value.type == TOK_LBRACE) {
      parser.SkipBlock();
      continue;
    }
    // Any value other than yes turns the named rule off.
    const bool yes = value.type == KW_YES;
    switch (parser.GetKey().type) {
      case KW_CONVOY: _ConvoysOn = yes; break;
      case KW_DIPLOMACY: _DiplomacyOn = yes; break;
      case KW_PRODUCTION: _ProductionOn = yes; break;
      case KW_TECHNOLOGY: _TechnologyOn = yes; break;
      default: break;
    }
  }
  return 0;
}

CLScript* CVXRules::GetScript() {
  CLSList* list = new CLSList;
  list->Append(new CLSymbol(KW_PRODUCTION, new CLBool(_ProductionOn)));
  list->Append(new CLSymbol(KW_DIPLOMACY, new CLBool(_DiplomacyOn)));
  list->Append(new CLSymbol(KW_TECHNOLOGY, new CLBool(_TechnologyOn)));
  list->Append(new CLSymbol(KW_CONVOY, new CLBool(_ConvoysOn)));
  return list;
}
