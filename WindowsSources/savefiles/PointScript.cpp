// The script form of a point: x and y.
#include "core/Point.h"
#include "savefiles/Script.h"
#include "script/Parser.h"

// Writes a point as a block of two whole numbers and reads it back by key, so the order of x and y
// does not matter and a missing key leaves that coordinate as it was.
CLScript* CPoint::GetScript() const {
  CLSList* list = new CLSList;
  list->Append(new CLSymbol(KW_X, new CLInteger(x)));
  list->Append(new CLSymbol(KW_Y, new CLInteger(y)));
  return list;
}

int CPoint::ParseFields(CVXParser& parser) {
  for (;;) {
    int result = parser.ParseSimpleStatement();
    if (result == PARSE_DONE) {
      parser.GetLexer()->getTok();
      return 0;
    }
    // A block cut off by the end of the file still answers 0, with what was read so far.
    if (result == PARSE_END_OF_FILE) return 0;
    if (result != PARSE_STATEMENT) continue;
    if (parser.GetKey().type == KW_X) x = ScriptAtoi(parser.GetValue().text);
    else if (parser.GetKey().type == KW_Y) y = ScriptAtoi(parser.GetValue().text);
    else if (parser.GetValue().type == TOK_LBRACE) parser.SkipBlock();  // other keys are skipped
  }
}
