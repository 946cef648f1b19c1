#include "script/Losses.h"

#include "script/Parser.h"

CLScript* CVXLosses::GetScript() const { return new CLSList; }

int CVXLosses::ParseFields(CVXParser& parser) {
  // Statements, malformed ones too, are dropped up to the closing brace; nested blocks whole.
  for (;;) {
    int result = parser.ParseSimpleStatement();
    if (result == PARSE_DONE) {
      parser.GetLexer()->getTok();
      return PARSE_DONE;
    }
    if (result == PARSE_END_OF_FILE) return PARSE_END_OF_FILE;
    if (result == PARSE_STATEMENT && parser.GetValue().type == TOK_LBRACE) parser.SkipBlock();
  }
}
