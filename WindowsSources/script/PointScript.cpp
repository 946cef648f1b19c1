// The script form of a point: x and y.
#include "core/Point.h"
#include "script/Parser.h"
#include "script/Script.h"

CLScript* CPoint::GetScript() const {
  CLSList* list = new CLSList;
  list->Append(new CLSymbol(KW_X, new CLInteger(x)));
  list->Append(new CLSymbol(KW_Y, new CLInteger(y)));
  return list;
}

int CPoint::ParseFields(CVXParser& parser) {
  for (;;) {
    if (parser.ParseBlockStatement() != PARSE_STATEMENT) return 0;
    if (parser.GetKey().type == KW_X)
      x = ScriptAtoi(parser.GetValue().text);
    else if (parser.GetKey().type == KW_Y)
      y = ScriptAtoi(parser.GetValue().text);
    else if (parser.GetValue().type == TOK_LBRACE)
      parser.SkipBlock();  // other keys are skipped
  }
}
