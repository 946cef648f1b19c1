// The script form of an object id: { type = t id = n }, a country as its tag.
#include "core/Debug.h"
#include "core/VXID.h"
#include "script/Parser.h"
#include "script/Script.h"

CLScript* CVXID::GetScript() const { return new CLID(*this); }

int CVXID::ParseFields(CVXParser& parser) {
  for (;;) {
    int result = parser.ParseBlockStatement();
    if (result != PARSE_STATEMENT) return result;
    const int value = ScriptAtoi(parser.GetValue().text);
    switch (parser.GetKey().type) {
      case KW_TYPE:
        // The writer writes the type as an unsigned number: a negative one would come back as
        // another type, or as one the reader refuses.
        if (value < 0) parser.ParseError("Illegal id-type");
        SetScriptType(value);
        break;
      case KW_ID: number = static_cast<uint32_t>(value); break;
      default:
        mydebug("unexpected field %s found in an id at about line %d\n", parser.GetKey().text,
                static_cast<int>(parser.GetLexer()->GetLine() + 1));
        return PARSE_MALFORMED;
    }
  }
}
