// A country's (empty) losses record.
#include "script/Losses.h"

#include "script/Parser.h"

CLScript* CVXLosses::GetScript() const { return new CLSList; }

int CVXLosses::ParseFields(CVXParser& parser) {
  // Statements, malformed ones too, are dropped up to the closing brace; nested blocks whole.
  for (;;) {
    int result = parser.ParseBlockStatement();
    if (result != PARSE_STATEMENT) return result;
    if (parser.GetValue().type == TOK_LBRACE) parser.SkipBlock();
  }
}
