// libFuzzer target: the top-level script reader over any bytes, with block readers linked in that
// use every list reader and the date, id, point and losses blocks, and with a human player or
// without one (the first byte decides). A release assertion is the reader refusing bad data
// (expected); anything else (crash, hang, sanitizer report) is a fault.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/Date.h"
#include "core/Debug.h"
#include "core/Point.h"
#include "core/VXID.h"
#include "script/Losses.h"
#include "script/Parser.h"
#include "script/ScriptLinks.h"
#include "script/lexer.h"

namespace {

bool gPlayer = false;
int gDepth = 0;
CPoint gMouse;
CList<CVXID> gGroups[10];
CList<CVXID> gEvents[2];

int ReadBlock(CVXParser& parser);

// The value block of the last statement, by its key.
void ReadValueBlock(CVXParser& parser) {
  switch (parser.GetKey().type) {
    case KW_LIST: {
      CList<int> list;
      parser.ParseListValues(list);
      break;
    }
    case KW_VALUES: {
      CList<short> list;
      parser.ParseListValues(list);
      break;
    }
    case KW_MODIFIERS: {
      CList<float> list;
      parser.ParseListValues(list);
      break;
    }
    case KW_DATA: {
      float array[4];
      parser.ParseListValues(array, 4);
      break;
    }
    case KW_NATIONS: {
      CList<int> list;
      parser.ParseCountryListValues(list);
      break;
    }
    case KW_HISTORY: {
      CList<CVXID> list;
      parser.ParseIDList(7, list);
      break;
    }
    case KW_WARDATES: {
      CList<CVXTimeID> list;
      parser.ParseTimeIDList(6, list);
      break;
    }
    case KW_DATE:
    case KW_STARTDATE: {
      CDate date{};
      date.ParseFields(parser);
      break;
    }
    case KW_ID: {
      CVXID id = NOID;
      id.ParseFields(parser);
      break;
    }
    case KW_LOCATION: {
      CPoint point{};
      point.ParseFields(parser);
      break;
    }
    case KW_COMBATLOSSES: {
      CVXLosses losses;
      losses.ParseFields(parser);
      break;
    }
    default:
      // Nested blocks of any other key, down to a depth that the stack bears.
      if (gDepth >= 64) {
        parser.SkipBlock();
      } else {
        ++gDepth;
        ReadBlock(parser);
        --gDepth;
      }
  }
}

int ReadBlock(CVXParser& parser) {
  for (;;) {
    int result = parser.ParseBlockStatement();
    if (result != PARSE_STATEMENT) return result;
    if (parser.GetValue().type == TOK_LBRACE) ReadValueBlock(parser);
  }
}

void LinkReaders() {
  CScriptLinks& l = gScriptLinks;
  l.IsParseOption = [](const char* name) { return std::strlen(name) % 2 == 0; };
  // Three-letter upper-case words are tags.
  l.TagToID = [](const char* tag) {
    if (std::strlen(tag) != 3) return 0;
    for (const char* c = tag; *c; ++c)
      if (*c < 'A' || *c > 'Z') return 0;
    return 1 + (tag[0] - 'A') * 7 % 185;
  };
  l.ReadCountry = [](CVXParser& parser, int) { ReadBlock(parser); };
  l.ReadProvince = [](CVXParser& parser, int) { ReadBlock(parser); };
  l.ReadMap = ReadBlock;
  l.ReadGlobalData = ReadBlock;
  l.ReadHeader = ReadBlock;
  l.ReadCombat = [](CVXParser& parser) {
    return parser.GetValue().type == TOK_LBRACE && ReadBlock(parser) == 0 ? 1 : 0;
  };
  l.ReadEventFile = [](const char*) {};
  l.EventList = [](bool sleeping) { return &gEvents[sleeping ? 1 : 0]; };
  l.HasPlayer = [] { return gPlayer; };
  l.InitEYR = [] {};
  l.ReadEYRHistory = ReadBlock;
  l.ReadEYRGraph = [](CVXParser& parser) {
    if (parser.GetValue().type == TOK_LBRACE) ReadBlock(parser);
  };
  l.MousePosition = [] { return &gMouse; };
  l.SetMapFocus = [](int32_t, int32_t) {};
  l.SetColorCoding = [](int) {};
  l.SetZoomLevel = [](int) {};
  l.SetTutorialPart = [](int) {};
  l.UnitGroup = [](int group) { return &gGroups[group]; };
  l.ObjectExists = [](const CVXID& id) { return id.number % 2 == 0; };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (CLexer::InitTokens(), LinkReaders(), true);
  (void)ready;
  if (size == 0) return 0;
  gPlayer = (data[0] & 1) != 0;
  gDepth = 0;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::FILE* stream = fmemopen(bytes.data(), bytes.size(), "r");
  if (stream == nullptr) return 0;
  {
    CVXParser parser(new CLexer(stream, "fuzz.txt"));
    try {
      parser.Parse();
    } catch (const CReleaseAssertion&) {
    }
  }
  for (CList<CVXID>& group : gGroups) group.RemoveAll();
  for (CList<CVXID>& list : gEvents) list.RemoveAll();
  return 0;
}
