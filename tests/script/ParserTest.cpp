// Tests of the script reader and writer.
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ScriptTestSupport.h"
#include "WindowsCompat/stubs.h"
#include "core/Date.h"
#include "core/Point.h"
#include "core/Text.h"
#include "script/Losses.h"
#include "script/NewText.h"

namespace {

class Parser : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    gScriptLinks.TagToID = [](const char* tag) {
      if (Windows::stricmp(tag, "GER") == 0) return 3;
      if (Windows::stricmp(tag, "ENG") == 0) return 1;
      return 0;
    };
  }
};

template <class T>
std::vector<T> Items(CList<T>& list) {
  std::vector<T> items;
  for (auto it = list.Head(); !it.IsNone(); it = it.Next()) items.push_back(*it);
  return items;
}

}  // namespace

// Numbers as the game writes them are read by a quicker way than the C library's; every text
// reads as the C library reads it.
TEST_F(Parser, WholeNumbersReadAsTheCLibraryReadsThem) {
  const struct {
    const char* text;
    int value;
  } cases[] = {
      {"123", 123},
      {"-45", -45},
      {"0", 0},
      {"-0", 0},
      {"007", 7},
      {"  7", 7},
      {"+8", 8},
      {"12abc", 12},
      {"3.9", 3},
      {"-", 0},
      {"", 0},
      {"abc", 0},
      {"--5", 0},
      {"2147483647", INT_MAX},
      {"2147483648", INT_MAX},
      {"-2147483648", INT_MIN},
      {"-2147483649", INT_MIN},
      {"999999999999999999", INT_MAX},              // 18 digits
      {"-9999999999999999999", INT_MIN},            // 19 digits
      {"123456789012345678901234567890", INT_MAX},  // beyond 64 bits
  };
  for (const auto& c : cases) EXPECT_EQ(ScriptAtoi(c.text), c.value) << c.text;
}

TEST_F(Parser, FractionsReadAsTheCLibraryReadsThem) {
  const struct {
    const char* text;
    float value;
  } cases[] = {
      {"1.5", 1.5f}, {"-0.25", -0.25f}, {".5", 0.5f},     {"5.", 5.0f},    {"1.2.3", 1.2f},
      {"1-2", 1.0f}, {"-", 0.0f},       {".", 0.0f},      {"", 0.0f},      {"--1", 0.0f},
      {"+2", 2.0f},  {" 3", 3.0f},      {"1e3", 1000.0f}, {"0x10", 16.0f}, {"0.1", 0.1f},
  };
  for (const auto& c : cases) EXPECT_EQ(ScriptAtof(c.text), c.value) << c.text;
  // Texts too small or too large for a double read as the C library reads them.
  EXPECT_EQ(ScriptAtof(("0." + std::string(400, '0') + "1").c_str()), 0.0f);
  EXPECT_TRUE(std::isinf(ScriptAtof(("1" + std::string(400, '0')).c_str())));
  // The fractions a saved game writes, and texts of long and near-tie digits, read the same
  // both ways.
  for (int i = -200000; i <= 200000; i += 7) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", i * 0.0137);
    EXPECT_EQ(ScriptAtof(text), qln_atof(text)) << text;
    std::snprintf(text, sizeof text, "%.17g", static_cast<double>(static_cast<float>(i) / 3.0f));
    EXPECT_EQ(ScriptAtof(text), qln_atof(text)) << text;
  }
  for (const char* text : {"0.1000000014901161193847656250", "16777217", "3.4028235677973366e38",
                           "340282356779733661637539395458142568448", "1.00000005960464477539"})
    EXPECT_EQ(ScriptAtof(text), qln_atof(text)) << text;
}

TEST_F(Parser, StatementReaderResults) {
  MemoryParser p("a = b\nc d e = f }");
  EXPECT_EQ(p->ParseSimpleStatement(), 1);
  EXPECT_STREQ(p->GetKey().text, "a");
  EXPECT_STREQ(p->GetOperator().text, "=");
  EXPECT_STREQ(p->GetValue().text, "b");
  EXPECT_EQ(p->ParseSimpleStatement(), -2);  // c and d are consumed
  EXPECT_EQ(p->ParseSimpleStatement(), 1);
  EXPECT_STREQ(p->GetKey().text, "e");
  EXPECT_EQ(p->ParseSimpleStatement(), 0);
  EXPECT_EQ(p->ParseSimpleStatement(), 0);  // the brace stays
  EXPECT_EQ(p->GetLexer()->peek()->type, TOK_RBRACE);

  MemoryParser empty("");
  EXPECT_EQ(empty->ParseSimpleStatement(), -1);
  MemoryParser cut("a =");
  EXPECT_EQ(cut->ParseSimpleStatement(), -1);
  MemoryParser last("a = last");  // a last value without a line end is still read
  EXPECT_EQ(last->ParseSimpleStatement(), 1);
  EXPECT_STREQ(last->GetValue().text, "last");
}

TEST_F(Parser, NumberLists) {
  {
    MemoryParser p("0 0 5 0 } 0 0 5 0 }");
    CList<int> ints;
    CList<float> floats;
    EXPECT_EQ(p->ParseListValues(ints), 0);
    EXPECT_EQ(p->ParseListValues(floats), 0);
    EXPECT_EQ(Items(ints), (std::vector<int>{0, 5}));
    EXPECT_EQ(Items(floats), (std::vector<float>{0, 0, 5, 0}));
  }
  for (const char* text : {"1, 2 , 3 }", "1 2 3 }", "1, 2, 3, }", "1 x 2 y 3 }"}) {
    MemoryParser p(text);
    CList<int> ints;
    EXPECT_EQ(p->ParseListValues(ints), 0) << text;
    EXPECT_EQ(Items(ints), (std::vector<int>{1, 2, 3})) << text;
    EXPECT_EQ(p->GetLexer()->peek()->type, TOK_EOF) << text;
  }
  {
    // The short list keeps the low 16 bits, and a 0 only once, also one cut from 65536.
    MemoryParser p("0 70000 0 -1 65536 }");
    CList<short> shorts;
    p->ParseListValues(shorts);
    EXPECT_EQ(Items(shorts), (std::vector<short>{0, 4464, -1}));
  }
  {
    MemoryParser p("99999999999 -99999999999 }");
    CList<int> ints;
    p->ParseListValues(ints);
    EXPECT_EQ(Items(ints), (std::vector<int>{INT_MAX, INT_MIN}))
        << "numbers beyond an int end at its ends";
  }
  {
    // The array form fills only its capacity and reads the rest of the list.
    MemoryParser p("1.5 2.5 3.5 4.5 } next");
    float array[3] = {0, 0, 0};
    EXPECT_EQ(p->ParseListValues(array, 2), 0);
    EXPECT_EQ(array[0], 1.5f);
    EXPECT_EQ(array[1], 2.5f);
    EXPECT_EQ(array[2], 0.0f);  // beyond the capacity: untouched
    EXPECT_STREQ(p->GetLexer()->peek()->text, "next");
  }
  {
    MemoryParser p("1 2");  // the end of the file inside a list
    CList<int> ints;
    EXPECT_EQ(p->ParseListValues(ints), -1);
  }
}

// The numbers of saved games are taken only as their fields hold them: out of range or not
// finite, the read stops with the field, the line and the file named, never the value.
TEST_F(Parser, ValuesOutsideTheirFieldAreRefused) {
  const struct {
    const char* text;
    int low, high;        // for a whole number
    bool fraction;        // a fraction of what the game holds instead
    const char* refusal;  // empty: taken
  } cases[] = {
      {"done = 7", 0, 1000, false, ""},
      {"done = 2147483647", 0, 1000, false,
       "ERROR : (done out of range 0 to 1000) Line = 1 file = "
       "memory.txt"},
      {"done = 99999999999", 0, 1000, false, "(done out of range 0 to 1000)"},
      {"done = -1", 0, 1000, false, "(done out of range 0 to 1000)"},
      {"done = none", 0, 1000, false, ""},  // no number reads as 0, as atoi reads it
      {"money = 12.5", 0, 0, true, ""},
      {"money = inf", 0, 0, true, "ERROR : (money is no finite number) Line = 1 file = memory.txt"},
      {"money = -inf", 0, 0, true, "(money is no finite number)"},
      {"money = nan", 0, 0, true, "(money is no finite number)"},
      {"money = 1e309", 0, 0, true, "(money is no finite number)"},
      {"money = 2000000", 0, 0, true, "(money out of range -1e+06 to 1e+06)"},
      {"\n\nstrength = 1e39", 0, 0, true, "(strength is no finite number) Line = 3 "},
  };
  for (const auto& c : cases) {
    MemoryParser p(c.text);
    ASSERT_EQ(p->ParseSimpleStatement(), PARSE_STATEMENT) << c.text;
    const std::string refusal = AssertionOf([&] {
      if (c.fraction)
        p->ValueFloat();
      else
        p->ValueInt(c.low, c.high);
    });
    if (*c.refusal == '\0')
      EXPECT_EQ(refusal, "") << c.text;
    else
      EXPECT_NE(refusal.find(c.refusal), std::string::npos) << c.text << " gave: " << refusal;
  }
  MemoryParser list("1.5 " + std::string(400, '9') + " }");  // a number beyond every float
  CList<float> floats;
  EXPECT_NE(AssertionOf([&] { list->ParseListValues(floats); }).find("is not finite"),
            std::string::npos);
}

TEST_F(Parser, CountryAndIdLists) {
  {
    MemoryParser p("GER 12 ENG XYZ min \"ger\" }");
    CList<int> countries;
    EXPECT_EQ(p->ParseCountryListValues(countries), 0);
    // 12 and the keyword min are dropped; an unknown tag is skipped, never country 0.
    EXPECT_EQ(Items(countries), (std::vector<int>{3, 1, 3}));
  }
  {
    MemoryParser p("3, 4 }");
    CList<CVXID> ids;
    EXPECT_EQ(p->ParseIDList(7, ids), 0);
    EXPECT_EQ(Items(ids), (std::vector<CVXID>{CVXID(7, 3), CVXID(7, 4)}));
  }
  {
    MemoryParser p("3 -1 }");
    CList<CVXID> ids;
    EXPECT_EQ(p->ParseIDList(7, ids), -2);
    EXPECT_EQ(Items(ids), (std::vector<CVXID>{CVXID(7, 3)}));
  }
  {
    MemoryParser p("3 x }");
    CList<CVXID> ids;
    EXPECT_EQ(p->ParseIDList(7, ids), -2);
    EXPECT_STREQ(p->GetLexer()->peek()->text, "x");
  }
  {
    // Each entry is the statements of a date up to its "}", then the number; dates carry over
    // the fields that the next entry leaves out.
    MemoryParser p("year = 1936 month = march } 5 day = 3 } 6, }");
    CList<CVXTimeID> entries;
    EXPECT_EQ(p->ParseTimeIDList(6, entries), 0);
    auto items = Items(entries);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].id, CVXID(6, 5));
    EXPECT_EQ(items[1].date.year, 1936);
    EXPECT_EQ(items[1].date.month, 2);
    EXPECT_EQ(items[1].date.day, 3);
    EXPECT_EQ(items[1].id, CVXID(6, 6));
  }
}

TEST_F(Parser, WhatEachReaderResultsAndLeavesUnread) {
  using Reader = int (*)(CVXParser&);
  static CList<int> ints;
  static CList<CVXID> ids;
  static CList<CVXTimeID> dated;
  const Reader statement = [](CVXParser& p) { return p.ParseSimpleStatement(); };
  const Reader intList = [](CVXParser& p) { return p.ParseListValues(ints); };
  const Reader countryList = [](CVXParser& p) { return p.ParseCountryListValues(ints); };
  const Reader idList = [](CVXParser& p) { return p.ParseIDList(7, ids); };
  const Reader datedList = [](CVXParser& p) { return p.ParseTimeIDList(7, dated); };
  const Reader block = [](CVXParser& p) { return p.ParseBlockStatement(); };
  const struct {
    const char* text;
    Reader reader;
    int result;
    const char* next;  // the text of the first token left unread ("" at the end of the file)
  } cases[] = {
      {"a = { b", statement, 1, "b"},
      {"a = = b", statement, 1, "b"},
      {"a } b", statement, -2, "b"},   // a brace in the operator's place is taken too
      {"a = } b", statement, 1, "b"},  // any token is a value
      {"} b", statement, 0, "}"},
      {"a", statement, -1, ""},
      {"a = b } c", block, 1, "}"},
      {"} c", block, 0, "c"},
      {"a b } c", block, 0, "c"},  // the malformed statement is dropped
      {"x y z = 1 } c", block, 1, "}"},
      {"1 2, } c", intList, 0, "c"},
      {", 1 , , 2 } c", intList, 0, "c"},
      {"} c", intList, 0, "c"},
      {"1 { 2 } c", intList, 0, "c"},       // a brace opens nothing: "{" is dropped
      {"GER 12 } c", countryList, 0, "c"},  // a "}" after a dropped token ends the list
      {"GER , ENG } c", countryList, 0, "c"},
      {"3, } c", idList, 0, "c"},
      {"3 -1 } c", idList, -2, "}"},
      {"3 x } c", idList, -2, "x"},
      {"3", idList, -2, ""},
      {"year = 1 } x } c", datedList, -2, "x"},
      {"year = 1 } -4 } c", datedList, -2, "}"},
      {"year = 1 } 4, } c", datedList, 0, "c"},
      {"} c", datedList, 0, "c"},
  };
  for (const auto& c : cases) {
    ints.RemoveAll();
    ids.RemoveAll();
    dated.RemoveAll();
    MemoryParser p(std::string(c.text) + " ");
    EXPECT_EQ(c.reader(*p), c.result) << c.text;
    EXPECT_STREQ(p->GetLexer()->peek()->text, c.next) << c.text;
  }
  ints.RemoveAll();
  ids.RemoveAll();
  dated.RemoveAll();
}

TEST(TimeID, EqualWhenTheDateFieldsAndTheIdAreEqual) {
  // Two entries made in memory that held different bytes: the date's fill byte differs.
  CVXTimeID a, b;
  std::memset(static_cast<void*>(&a), 0x00, sizeof a);
  std::memset(static_cast<void*>(&b), 0xFF, sizeof b);
  for (CVXTimeID* t : {&a, &b}) {
    t->date.hour = 7;
    t->date.day = 4;
    t->date.month = 5;
    t->date.year = 1936;
    t->id = CVXID(6, 5);
  }
  EXPECT_TRUE(a == b);
  b.date.day = 5;
  EXPECT_FALSE(a == b);
  b.date.day = 4;
  b.id = CVXID(6, 6);
  EXPECT_FALSE(a == b);
}

// The statement is shown in the game's own words: its keywords and signs; what the file itself
// holds (a word, a text, a number) is never quoted, whatever file a name or a link led to.
TEST_F(Parser, ErrorMessageNamesTheStatementLineAndFile) {
  MemoryParser p("country = {\n tag = XYZ\n}\n");
  EXPECT_EQ(AssertionOf([&] { p->Parse(); }),
            "ERROR : (unknown tag) 'tag = ...' Line = 3 file = memory.txt");
  MemoryParser secret("root:x:0:0:root = \"/root\" 0:0\n");
  EXPECT_EQ(AssertionOf([&] { secret->Parse(); }),
            "ERROR : (Illegal top level object) '... = ...' Line = 1 file = memory.txt");
  // A long reason is cut to the buffer, not beyond it.
  MemoryParser q("a = b");
  q->ParseSimpleStatement();
  std::string message = AssertionOf([&] { q->ParseError(std::string(3000, 'r').c_str()); });
  EXPECT_EQ(message.size(), 1023u);
}

TEST_F(Parser, FatalTopLevelErrors) {
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"capital = 5", "Illegal top level object"},
      {"globaldata = 5", "No left curly"},
      {"map = x", "No left curly"},
      {"country = { id = 5 }", "tag HAS to be first in country"},
      {"country = { tag = XYZ }", "unknown tag"},
      {"province = { tag = 5 }", "id HAS to be first in province"},
      {"province = { id = 2608 }", "illegal province id"},
      {"province = { id = -1 }", "illegal province id"},
      {"include = \"/etc/passwd\"", "Included file outside the data folder"},
      {"include = \"db\\..\\..\\secret.txt\"", "Included file outside the data folder"},
      {"include = \"C:\\x.txt\"", "Included file outside the data folder"},
      {"event = \"../events.txt\"", "Event file outside the data folder"},
  };
  for (const auto& c : cases) {
    MemoryParser p(c.text);
    std::string message = AssertionOf([&] { p->Parse(); });
    EXPECT_EQ(message.rfind(std::string("ERROR : (") + c.reason + ")", 0), 0u)
        << c.text << " -> " << message;
  }
}

TEST_F(Parser, CountryAndProvinceBlocksGoToTheirReaders) {
  static std::vector<std::string> seen;
  seen.clear();
  gScriptLinks.ReadCountry = [](CVXParser& parser, int id) {
    seen.push_back("country " + std::to_string(id));
    parser.SkipBlock();
  };
  gScriptLinks.ReadProvince = [](CVXParser& parser, int id) {
    seen.push_back("province " + std::to_string(id));
    parser.SkipBlock();
  };
  gScriptLinks.StepLoadingBar = [] { seen.push_back("bar"); };
  MemoryParser p(
      "country = { tag = min tag = GER capital = 5 list = { 1 2 } }\n"
      "province = { id = 2607 owner = GER }\n"
      "province = { }\n"
      "country = 5\n"
      "province = { id = x }\n");
  EXPECT_EQ(p->Parse(), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"country 3", "bar", "province 2607", "bar"}));
}

TEST_F(Parser, NamePanelAndSavedCountry) {
  const char* name = gGlobal.m_ScenarioName;
  const char* panel = gGlobal.m_PanelText;
  const int32_t& saved = gGlobal.m_SavedCountry;
  {
    MemoryParser p("name = \"My Own Game\" panel = \"scenarios\\data\\x.bmp\" saved = GER");
    p->Parse();
    EXPECT_STREQ(name, "My Own Game");
    EXPECT_STREQ(p->GetName(), "My Own Game");
    EXPECT_STREQ(panel, "scenarios\\data\\x.bmp");
    EXPECT_EQ(saved, 3);
  }
  {
    // A key of the text database (any case) gives its text, not the key.
    MemoryParser p("saved = GER panel = x name = \"ai loaded\"");
    TextStrings.Init(0);  // no tables here: only the two fixed entries
    p->Parse();
    EXPECT_STREQ(name, "AI_EVENT");
    EXPECT_STREQ(p->GetName(), "AI_EVENT");
    EXPECT_STREQ(panel, "");
    EXPECT_EQ(saved, 0);
    TextStrings.DeleteAll();
  }
  {
    // A name of any length fits the 256-character field.
    MemoryParser p("name = \"" + std::string(400, 'n') + "\"");
    p->Parse();
    EXPECT_EQ(std::strlen(p->GetName()), 255u);
    EXPECT_EQ(std::strlen(name), 255u);
    MemoryParser q("panel = \"" + std::string(400, 'p') + "\"");
    q->Parse();
    EXPECT_EQ(std::strlen(panel), 255u);
  }
}

TEST_F(Parser, HistoryListsAndUnknownBlocks) {
  static CList<CVXID> happened, sleeping;
  happened.RemoveAll();
  sleeping.RemoveAll();
  gScriptLinks.EventList = [](bool sleep) { return sleep ? &sleeping : &happened; };
  // Blocks of subsystems that are not running are passed over whole.
  MemoryParser p(
      "header = { a = { b = { } } }\nglobaldata = { }\nmap = { yes = all }\n"
      "combat = { x = { } }\nhistory = { 1 2 3 }\nsleepevent = { 9 }\n");
  EXPECT_EQ(p->Parse(), 0);
  EXPECT_EQ(Items(happened), (std::vector<CVXID>{CVXID(7, 1), CVXID(7, 2), CVXID(7, 3)}));
  EXPECT_EQ(Items(sleeping), (std::vector<CVXID>{CVXID(7, 9)}));
  happened.RemoveAll();
  sleeping.RemoveAll();
}

TEST_F(Parser, AMalformedTopLevelStatementEndsTheRead) {
  const int32_t& saved = gGlobal.m_SavedCountry;
  MemoryParser p("saved = ENG\nbroken statement\nsaved = GER\n");
  EXPECT_EQ(p->Parse(), 0);
  EXPECT_EQ(saved, 1);
  MemoryParser q("} saved = GER");  // a stray brace is dropped
  EXPECT_EQ(q->Parse(), 0);
  EXPECT_EQ(saved, 3);
}

TEST_F(Parser, WithoutAPlayerReportAndInterfaceBlocksAreSkippedWhole) {
  const int32_t& saved = gGlobal.m_SavedCountry;
  MemoryParser p(
      "eyr = { history = { a = { b = 1 } } }\n"
      "interface = { mouse = { x = 1 y = 2 } group1 = { id = { type = 4712 id = 3 } } }\n"
      "interface = { }\nsaved = GER\n");
  EXPECT_EQ(p->Parse(), 0);
  EXPECT_EQ(saved, 3);
}

TEST_F(Parser, InterfaceStateWithAPlayer) {
  static CPoint mouse;
  static int focusX, focusY, mode, zoom, part;
  static CList<CVXID> groups[10];
  for (auto& g : groups) g.RemoveAll();
  gScriptLinks.HasPlayer = [] { return true; };
  gScriptLinks.MousePosition = [] { return &mouse; };
  gScriptLinks.SetMapFocus = [](int32_t x, int32_t y) { focusX = x, focusY = y; };
  gScriptLinks.SetColorCoding = [](int m) { mode = m; };
  gScriptLinks.SetZoomLevel = [](int z) { zoom = z; };
  gScriptLinks.SetTutorialPart = [](int t) { part = t; };
  gScriptLinks.UnitGroup = [](int g) { return &groups[g]; };
  gScriptLinks.ObjectExists = [](const CVXID& id) { return id.number != 99; };
  MemoryParser p(
      "interface = { mouse = { x = 10 y = 20 } map = { x = 300 y = 400 } mapmode = 3 zoom = 2 "
      "tutorial = 4 group1 = { id = { type = 4712 id = 7 } id = { type = 4712 id = 99 } } "
      "group0 = { id = { type = 4713 id = 1 } } group5 = { } }");
  EXPECT_EQ(p->Parse(), 0);
  EXPECT_EQ(mouse.x, 10);
  EXPECT_EQ(mouse.y, 20);
  EXPECT_EQ(focusX, 300);
  EXPECT_EQ(focusY, 400);
  EXPECT_EQ(mode, 3);
  EXPECT_EQ(zoom, 2);
  EXPECT_EQ(part, 4);
  EXPECT_EQ(Items(groups[0]), (std::vector<CVXID>{CVXID(4712, 7)}));
  EXPECT_EQ(Items(groups[9]), (std::vector<CVXID>{CVXID(4713, 1)}));
  EXPECT_EQ(groups[4].GetSize(), 0);
  for (auto& g : groups) g.RemoveAll();

  MemoryParser bad("interface = { group2 = { unit = 5 } }");
  EXPECT_EQ(AssertionOf([&] { bad->Parse(); }).rfind("ERROR : (not id field in unitlist)", 0), 0u);
  MemoryParser unknown("interface = { cursor = 5 }");
  EXPECT_EQ(AssertionOf([&] { unknown->Parse(); }).rfind("ERROR : (unknown interface data)", 0),
            0u);
  MemoryParser eyr("eyr = { page = { } }");
  EXPECT_EQ(AssertionOf([&] { eyr->Parse(); }).rfind("ERROR : (unknown EYR page)", 0), 0u);
}

TEST_F(Parser, LossesRecordSkipsItsBlock) {
  MemoryParser p("a = 1 b c = 2 d = { e = { } } } after = 1");
  CVXLosses losses;
  EXPECT_EQ(losses.ParseFields(*p), 0);
  EXPECT_STREQ(p->GetLexer()->peek()->text, "after");
  CLScript* script = losses.GetScript();
  EXPECT_EQ(script->GetKind(), static_cast<uint32_t>(LS_LIST));
  script->AddRef();
  CLScript::Release(script);
}

TEST_F(Parser, LongLoadsTickleAndTheCurrentCountryLastsOneStatement) {
  static std::string trace;
  static CVXCountry* const kCountry = reinterpret_cast<CVXCountry*>(&trace);  // never dereferenced
  trace.clear();
  gScriptLinks.Tickle = [] { trace += "T "; };
  gScriptLinks.ReadCountry = [](CVXParser& parser, int id) {
    trace += "country" + std::to_string(id) + " ";
    parser.SetCurrentCountry(kCountry);
    parser.SkipBlock();
  };
  gScriptLinks.ReadProvince = [](CVXParser& parser, int) {
    trace += parser.GetCurrentCountry() == nullptr ? "province " : "province-with-country ";
    parser.SkipBlock();
  };
  MemoryParser p("saved = GER country = { tag = GER a = 1 } country = { } province = { id = 1 } ");
  EXPECT_EQ(p->Parse(), 0);
  // Before and after each top-level statement, at both ends of a country block; the end of the
  // file is a statement read too.
  EXPECT_EQ(trace, "T T T T T country3 T T T T T T T province T T ");
  EXPECT_EQ(p->GetCurrentCountry(), nullptr);
}

TEST_F(Parser, ShortFormsReadThreeStatementsAndTheMapReader) {
  MemoryParser header("name = x panel = y saved = GER globaldata = 5");
  EXPECT_EQ(header->ParseOnlyHeader(), 0);
  EXPECT_EQ(gGlobal.m_SavedCountry, 3);
  EXPECT_STREQ(header->GetLexer()->peek()->text, "globaldata");  // not read
  MemoryParser shortFile("name = x saved = GER");
  EXPECT_EQ(shortFile->ParseOnlyName(), -1);
  MemoryParser broken("name = x a b saved = GER");
  EXPECT_EQ(broken->ParseOnlyName(), 0);  // the second result (-2) is not looked at

  // Without the map's reader its block is passed over; with it, its result is passed on.
  MemoryParser skipped("a = { b = 1 } } next");
  EXPECT_EQ(skipped->ParseMap(), 0);
  EXPECT_STREQ(skipped->GetLexer()->peek()->text, "next");
  EXPECT_EQ(skipped->GetMap(), nullptr);
  gScriptLinks.ReadMap = [](CVXParser&) { return 7; };
  static CLSList mapScript;
  gScriptLinks.MapScript = [] { return static_cast<CLScript*>(&mapScript); };
  EXPECT_EQ(skipped->ParseMap(), 7);
  EXPECT_EQ(skipped->GetMap(), &mapScript);
}
