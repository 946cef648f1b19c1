// Reading and writing the map definition block; the shorter of the two forms of the off-map list
// is written, and reading it back gives the same flags.
#include "map/MapDefine.h"

#include <algorithm>

#include "map/Province.h"
#include "savefiles/Script.h"
#include "script/Keywords.h"
#include "script/Parser.h"

CMapDefine CMapDefine::_Define;

namespace {

void SetAll(bool off) {
  for (int id = 0; id < PROVINCE_ROWS; ++id)
    if (CProvince* p = CProvince::GetProvince(id)) p->SetOffMap(off);
}

bool IsOff(int id) {
  const CProvince* p = CProvince::GetProvince(id);
  return p != nullptr && p->IsOffMap();
}

}  // namespace

int CMapDefine::ParseFields(CVXParser& parser) {
  for (;;) {
    const int result = parser.ParseSimpleStatement();
    if (result == PARSE_END_OF_FILE) return 0;
    if (result == PARSE_DONE) {
      parser.SkipBlock();  // takes the "}"
      return 0;
    }
    if (result != PARSE_STATEMENT) continue;
    const CVXTokenType key = parser.GetKey().type;
    const CToken& value = parser.GetValue();
    if (key == KW_NO || key == KW_YES) {
      const bool off = key == KW_NO;
      if (value.type == KW_ALL) {
        SetAll(off);
      } else {
        const int id = ScriptAtoi(value.text);
        // Ids outside the slots name no province: passed over.
        if (IsProvinceSlot(id))
          if (CProvince* p = CProvince::GetProvince(id)) p->SetOffMap(off);
      }
    } else if ((key == KW_TOP || key == KW_BOTTOM) && value.type == TOK_LBRACE) {
      CPoint& corner = key == KW_TOP ? top : bottom;
      corner.ParseFields(parser);
      // The view clamps its focus to these corners, so they are kept inside the world; a top x
      // of -1 stays: it says there is no rectangle.
      if (!(key == KW_TOP && corner.x == -1)) {
        corner.x = std::clamp(corner.x, 0, WORLD_WIDTH - 1);
        corner.y = std::clamp(corner.y, 0, WORLD_HEIGHT - 1);
      }
    } else {
      parser.ParseError("unknown Map Definition");
    }
  }
}

CLScript* CMapDefine::GetScript() const {
  CLSList* list = new CLSList;
  int off = 0;
  for (int id = 0; id < PROVINCE_ROWS; ++id)
    if (IsOff(id)) ++off;
  if (off < 1305) {
    for (int id = 0; id < PROVINCE_ROWS; ++id)
      if (IsOff(id)) list->Append(new CLSymbol(KW_NO, new CLInteger(id)));
  } else {
    list->Append(new CLSymbol(KW_NO, new CLIdentifier(static_cast<CVXTokenType>(KW_ALL))));
    for (int id = 0; id < PROVINCE_ROWS; ++id)
      if (!IsOff(id)) list->Append(new CLSymbol(KW_YES, new CLInteger(id)));
  }
  if (IsLimited()) {
    list->Append(new CLSymbol(KW_TOP, top.GetScript()));
    list->Append(new CLSymbol(KW_BOTTOM, bottom.GetScript()));
  }
  return list;
}
