// Tests of the script tree's text.
#include <cmath>
#include <string>
#include <vector>

#include "TreeReader.h"
#include "core/Date.h"
#include "core/Point.h"
#include "tests/script/ScriptTestSupport.h"

namespace {

class ScriptTree : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    gScriptLinks.IDToTag = [](int id) -> const char* {
      switch (id) {
        case 0: return "---";
        case 3: return "GER";
        default: return "MIN";
      }
    };
  }
};

CLSList* Symbols(int count) {
  static const CVXTokenType keys[] = {KW_X, KW_Y, KW_ID, KW_TYPE, KW_SIZE, KW_LEVEL};
  CLSList* list = new CLSList;
  for (int i = 0; i < count; ++i) list->Append(new CLSymbol(keys[i], new CLInteger(i + 1)));
  return list;
}

CDate MakeDate(int year, int month, int day, int hour) {
  CDate date{};
  date.year = static_cast<int16_t>(year);
  date.month = static_cast<int8_t>(month);
  date.day = static_cast<int8_t>(day);
  date.hour = static_cast<int8_t>(hour);
  return date;
}

}  // namespace

TEST_F(ScriptTree, NodesWriteTheirText) {
  const struct {
    CLScript* node;
    int depth;
    const char* bytes;
  } cases[] = {
      {new CLInteger(-42), 0, "-42 "},
      {new CLFloat(0.5f), 0, "0.5000 "},
      {new CLFloat(std::nanf("")), 0, "0.0000 "},
      {new CLBool(true), 0, "yes "},
      {new CLBool(false), 0, "no "},
      {new CLString("a b"), 0, "\"a b\" "},
      {new CLString("say \"hi\""), 0, "\"say \"\"hi\"\"\" "},
      {new CLSymbol(KW_NAME, new CLString("")), 0, "name = \"\" "},
      {new CLIdentifier(KW_JANUARY), 0, "january "},
      {new CLIdentifier("own_word"), 0, "own_word "},
      // Own words that would not read back as one word go out quoted.
      {new CLIdentifier("two words"), 0, "\"two words\" "},
      {new CLIdentifier("a\"}b"), 0, "\"a\"\"}b\" "},
      {new CLIdentifier(""), 0, "\"\" "},
      {new CLID(NOID), 5, "{ type = 0 id = 0 } "},
      {new CLID(ALLID), 0, "{ type = 65535 id = -1 } "},
      {new CLID(CVXID(3, 0)), 0, "--- "},
      {new CLID(CVXID(3, 3)), 0, "GER "},
      {new CLID(CVXID(3, 77)), 0, "MIN "},
      {new CLSList, 0, "{ } "},
      {Symbols(3), 0, "{ x = 1 y = 2 id = 3 } "},
      {Symbols(4), 0, "{ \n    x = 1 \n    y = 2 \n    id = 3 \n    type = 4 \n    } "},
      {Symbols(4), 2,
       "{ \n            x = 1 \n            y = 2 \n            id = 3 \n            type = 4 \n   "
       "         } "},
      {Symbols(4), 3, "{ x = 1 y = 2 id = 3 type = 4 } "},
      {new CLAssignment(new CLIdentifier(KW_X), new CLInteger(1)), 0, "x = 1 "},
      {new CLBString(nullptr), 0, ""},
  };
  testing::internal::CaptureStderr();
  for (const auto& c : cases) {
    TreeHolder hold(c.node);
    EXPECT_EQ(WrittenBytes(c.node, c.depth), c.bytes);
  }
  testing::internal::GetCapturedStderr();
}

TEST_F(ScriptTree, ListsOfValuesStayOnOneLine) {
  CLSList* ints = new CLSList;
  for (int i = 0; i < 6; ++i) ints->Append(new CLInteger(i));
  TreeHolder a(ints);
  EXPECT_EQ(WrittenBytes(ints), "{ 0 1 2 3 4 5 } ");

  CLSList* nested = new CLSList;
  nested->Append(Symbols(1));
  for (int i = 0; i < 4; ++i) nested->Append(new CLSymbol(KW_X, new CLInteger(i)));
  TreeHolder b(nested);
  EXPECT_EQ(WrittenBytes(nested), "{ { x = 1 } x = 0 x = 1 x = 2 x = 3 } ");
}

TEST_F(ScriptTree, NumbersAtTheirEdges) {
  // "%.4f" rounds the float's exact binary value, a true tie to the even digit.
  const struct {
    CLScript* node;
    const char* bytes;
  } cases[] = {
      {new CLFloat(0.03125f), "0.0312 "},  // a tie: the even digit stays
      {new CLFloat(0.09375f), "0.0938 "},  // a tie: the odd digit goes up
      {new CLFloat(0.00015f), "0.0002 "},  // just above the tie
      {new CLFloat(0.99995f), "0.9999 "},  // just below the tie
      {new CLFloat(0.99996f), "1.0000 "},
      {new CLFloat(-1.23455f), "-1.2345 "},
      {new CLFloat(-0.00001f), "-0.0000 "},
      {new CLFloat(-0.0f), "-0.0000 "},
      {new CLFloat(1e-45f), "0.0000 "},
      {new CLFloat(-2.5f), "-2.5000 "},
      {new CLFloat(16777217.0f), "16777216.0000 "},
      {new CLFloat(123456.789f), "123456.7891 "},
      {new CLFloat(3.4e38f), "339999995214436424907732413799364296704.0000 "},
      {new CLInteger(INT32_MIN), "-2147483648 "},
      {new CLInteger(INT32_MAX), "2147483647 "},
      {new CLInteger(0), "0 "},
      {new CLID(CVXID(65535, 0x80000000u)), "{ type = 65535 id = -2147483648 } "},
      {new CLID(CVXID(4712, 0x7FFFFFFFu)), "{ type = 4712 id = 2147483647 } "},
  };
  for (const auto& c : cases) {
    TreeHolder hold(c.node);
    EXPECT_EQ(WrittenBytes(c.node), c.bytes);
  }
}

TEST_F(ScriptTree, ListLayoutOfUnusualTrees) {
  // Block layout down to depth 2, inline from depth 3; each closing brace at its elements' indent.
  auto chain = [](auto& self, int levels) -> CLSList* {
    if (levels == 0) return Symbols(4);
    CLSList* list = Symbols(3);
    list->Append(new CLSymbol(KW_LIST, self(self, levels - 1)));
    return list;
  };
  CLSList* deep = chain(chain, 3);
  TreeHolder a(deep);
  EXPECT_EQ(WrittenBytes(deep),
            "{ \n"
            "    x = 1 \n"
            "    y = 2 \n"
            "    id = 3 \n"
            "    list = { \n"
            "        x = 1 \n"
            "        y = 2 \n"
            "        id = 3 \n"
            "        list = { \n"
            "            x = 1 \n"
            "            y = 2 \n"
            "            id = 3 \n"
            "            list = { x = 1 y = 2 id = 3 type = 4 } \n"
            "            } \n"
            "        } \n"
            "    } ");

  // Empty lists and a block whose later elements are values.
  CLSList* mixed = new CLSList;
  mixed->Append(new CLSymbol(KW_LIST, new CLSList));
  mixed->Append(new CLSList);
  mixed->Append(new CLInteger(-5));
  mixed->Append(new CLFloat(-0.5f));
  TreeHolder b(mixed);
  EXPECT_EQ(WrittenBytes(mixed), "{ \n    list = { } \n    { } \n    -5 \n    -0.5000 \n    } ");

  // Four or more values of any kind stay inline: strings, ids, booleans, floats, lists.
  CLSList* values = new CLSList;
  values->Append(new CLString("a"));
  values->Append(new CLID(CVXID(4712, 1)));
  values->Append(new CLBool(false));
  values->Append(new CLFloat(1.0f));
  values->Append(Symbols(4));
  TreeHolder c(values);
  EXPECT_EQ(WrittenBytes(values),
            "{ \"a\" { type = 4712 id = 1 } no 1.0000 { \n        x = 1 \n        y = 2 \n        "
            "id = 3 \n"
            "        type = 4 \n        } } ");

  // A statement list takes statements and literals, flattens lists and drops symbols; it is
  // written by the same rule.
  CLStatementList* statements = new CLStatementList;
  TreeHolder d(statements);
  statements->Append(new CLAssignment(new CLIdentifier(KW_X), new CLInteger(1)));
  CLSList* numbers = new CLSList;
  for (int i = 2; i <= 4; ++i) numbers->Append(new CLInteger(i));
  statements->Append(numbers);
  CLSymbol* symbol = new CLSymbol(KW_Y, new CLInteger(9));
  TreeHolder e(symbol);
  statements->Append(symbol);
  EXPECT_FALSE(statements->Contains(symbol));
  EXPECT_EQ(statements->GetSize(), 4);
  EXPECT_EQ(WrittenBytes(statements, 1),
            "{ \n        x = 1 \n        2 \n        3 \n        4 \n        } ");

  // Read back, each of them writes the same bytes again.
  for (CLScript* tree : {static_cast<CLScript*>(deep), static_cast<CLScript*>(mixed)}) {
    const std::string first = WrittenBytes(tree);
    MemoryParser p(first.substr(2));
    CLSList* again = ReadTreeList(*p->GetLexer());
    TreeHolder hold(again);
    EXPECT_EQ(WrittenBytes(again), first);
  }
}

TEST_F(ScriptTree, DateBlock) {
  CLSymbol* symbol = new CLSymbol(KW_DATE, MakeDate(1936, 0, 0, 0).GetScript());
  TreeHolder hold(symbol);
  EXPECT_EQ(
      WrittenBytes(symbol, 0),
      "date = { \n    year = 1936 \n    month = january \n    day = 0 \n    hour = 0 \n    } ");
  EXPECT_EQ(WrittenBytes(symbol->GetValue(), 1),
            "{ \n        year = 1936 \n        month = january \n        day = 0 \n        hour = "
            "0 \n        } ");
  EXPECT_EQ(WrittenBytes(symbol, 3), "date = { year = 1936 month = january day = 0 hour = 0 } ");

  CLScript* december = MakeDate(1941, 11, 6, 7).GetScript();
  TreeHolder d(december);
  EXPECT_EQ(WrittenBytes(december, 3), "{ year = 1941 month = december day = 6 hour = 7 } ");
  CLScript* bad = MakeDate(1941, 12, 0, 0).GetScript();  // out of range: january
  TreeHolder e(bad);
  EXPECT_EQ(WrittenBytes(bad, 3), "{ year = 1941 month = january day = 0 hour = 0 } ");
}

// A dated id list is written as its reader takes it: each date's statements closed by a "}"
// that no "{" opened, then the id's number.
TEST_F(ScriptTree, DatedIdsReadBackAsWritten) {
  CLSList* list = new CLSList;
  TreeHolder hold(list);
  list->Append(new CLTimeID(MakeDate(1936, 0, 2, 0), 3));
  list->Append(new CLTimeID(MakeDate(1937, 5, 14, 6), 11));
  const std::string bytes = WrittenBytes(list);
  EXPECT_EQ(bytes,
            "{ year = 1936 month = january day = 2 hour = 0 } 3 year = 1937 month = june day = 14 "
            "hour = 6 } 11 } ");
  MemoryParser p(bytes.substr(2));
  CList<CVXTimeID> read;
  ASSERT_EQ(p->ParseTimeIDList(7, read), 0);
  ASSERT_EQ(read.GetSize(), 2);
  CVXTimeID expected[2];
  expected[0].date = MakeDate(1936, 0, 2, 0);
  expected[0].id = CVXID(7, 3);
  expected[1].date = MakeDate(1937, 5, 14, 6);
  expected[1].id = CVXID(7, 11);
  int i = 0;
  for (auto it = read.Head(); !it.IsNone(); it = it.Next(), ++i)
    EXPECT_TRUE(*it == expected[i]) << i;
  EXPECT_EQ(p->GetLexer()->peek()->type, TOK_EOF) << "the list's \"}\" was its last";
}

TEST_F(ScriptTree, DateBlockReading) {
  const struct {
    const char* text;
    int year, month, day, hour;
  } cases[] = {
      {"year = 1938 month = june day = 4 hour = 5 }", 1938, 5, 4, 5},
      {"day = 30 hour = 24 }", 1936, 1, 29, 23},
      {"month = 12 }", 1936, 11, 2, 3},
      {"month = -1 day = -3 hour = -1 }", 1936, 0, 0, 0},
      {"month = 0 }", 1936, 0, 2, 3},
      {"month = word }", 1936, 0, 2, 3},
      {"year = soon }", 1936, 1, 2, 3},
      {"year = 1939 }", 1939, 1, 2, 3},
      {"year 1940 day = 7 }", 1936, 1, 7, 3},
      {"hour = 9", 1936, 1, 2, 9},  // the end of the file ends the block
      // Years beyond what the 16-bit field holds stay at its ends instead of wrapping.
      {"year = 99999 }", 32767, 1, 2, 3},
      {"year = -99999 }", -32768, 1, 2, 3},
      {"year = 32767 }", 32767, 1, 2, 3},
      {"month = 99999999999 day = 4000000000 }", 1936, 11, 29, 3},
  };
  for (const auto& c : cases) {
    MemoryParser p(c.text);
    CDate date = MakeDate(1936, 1, 2, 3);
    EXPECT_EQ(date.ParseFields(*p), 0) << c.text;
    EXPECT_EQ(date.year, c.year) << c.text;
    EXPECT_EQ(date.month, c.month) << c.text;
    EXPECT_EQ(date.day, c.day) << c.text;
    EXPECT_EQ(date.hour, c.hour) << c.text;
  }
  MemoryParser p("week = 2 }");
  CDate date = MakeDate(1936, 0, 0, 0);
  EXPECT_EQ(AssertionOf([&] { date.ParseFields(*p); }),
            "ERROR : (Date : Unexpected field) '... = ...' Line = 1 file = memory.txt");
}

// A date outside the calendar is clamped by the block's rule, and said: the field, the value
// taken, the line and the file (not the value read, which is the file's own).
TEST_F(ScriptTree, ADateOutsideTheCalendarIsNamed) {
  const struct {
    const char* text;
    const char* warning;  // empty: nothing said
  } cases[] = {
      {"year = 1938 month = june day = 4 hour = 5 }", ""},
      {"year = 40000 }",
       "a date's year lies outside the calendar and is taken as 32767 (line 1, "
       "file memory.txt)"},
      {"\nmonth = 12 }",
       "a date's month lies outside the calendar and is taken as 11 (line 2, "
       "file memory.txt)"},
      {"day = -3 }", "a date's day lies outside the calendar and is taken as 0 (line 1, "},
      {"hour = 24 }", "a date's hour lies outside the calendar and is taken as 23 (line 1, "},
  };
  for (const auto& c : cases) {
    MemoryParser p(c.text);
    CDate date = MakeDate(1936, 1, 2, 3);
    ::testing::internal::CaptureStderr();
    date.ParseFields(*p);
    const std::string said = ::testing::internal::GetCapturedStderr();
    if (*c.warning == '\0') {
      EXPECT_EQ(said, "") << c.text;
    } else {
      EXPECT_NE(said.find(c.warning), std::string::npos) << c.text << " said: " << said;
      EXPECT_EQ(said.find("40000"), std::string::npos) << said;
    }
  }
}

TEST_F(ScriptTree, IdAndPointBlocks) {
  {
    MemoryParser p("type = 4712 id = -1 } next");
    CVXID id;
    EXPECT_EQ(id.ParseFields(*p), 0);
    EXPECT_EQ(id, CVXID(4712, 0xFFFFFFFF));
    EXPECT_STREQ(p->GetLexer()->peek()->text, "next");
  }
  {
    MemoryParser p("type = 32761 id = 1 }");
    CVXID id;
    EXPECT_EQ(AssertionOf([&] { id.ParseFields(*p); }), "Illegal id-type 32761");
  }
  // The writer writes a type as an unsigned number: a negative one would come back as another
  // type (-32769 as 32767, which the reader refuses), so it is refused where it is read.
  for (const char* type : {"-1", "-32769"}) {
    MemoryParser p(std::string("type = ") + type + " id = 1 }");
    CVXID id;
    EXPECT_EQ(AssertionOf([&] { id.ParseFields(*p); }),
              "ERROR : (Illegal id-type) 'type = ...' Line = 1 file = memory.txt")
        << type;
  }
  {
    MemoryParser p("type = 6 name = x id = 1 }");
    CVXID id;
    EXPECT_EQ(id.ParseFields(*p), -2);
    EXPECT_EQ(id.type, 6);
  }
  {
    CVXID id(4712, 9);
    CLScript* script = id.GetScript();
    TreeHolder hold(script);
    EXPECT_EQ(WrittenBytes(script), "{ type = 4712 id = 9 } ");
    EXPECT_EQ(script->GetID(), id);
  }
  {
    CPoint point;
    point.x = -5;
    point.y = 12;
    CLScript* script = point.GetScript();
    TreeHolder hold(script);
    EXPECT_EQ(WrittenBytes(script), "{ x = -5 y = 12 } ");
    MemoryParser p("y = 7 z = 1 w = { a = b } x = 3 }");
    CPoint read;
    read.x = read.y = 0;
    EXPECT_EQ(read.ParseFields(*p), 0);
    EXPECT_EQ(read.x, 3);
    EXPECT_EQ(read.y, 7);
  }
}

TEST_F(ScriptTree, ReferenceCountsShareAndFree) {
  CLInteger* shared = new CLInteger(7);
  CLSList* a = new CLSList;
  a->AddRef();
  a->Append(shared);
  {
    CLSList* b = new CLSList;
    b->AddRef();
    b->Append(shared);
    EXPECT_EQ(shared->GetCount(), 2);
    CLScript::Release(b);
  }
  EXPECT_EQ(shared->GetCount(), 1);

  // Merging a list moves its elements and frees it; merging anything else appends it.
  CLSList* other = Symbols(2);
  a->Merge(other);
  a->Merge(new CLInteger(9));
  a->Merge(nullptr);
  EXPECT_EQ(a->GetSize(), 4);
  EXPECT_EQ(WrittenBytes(a), "{ 7 x = 1 y = 2 9 } ");

  CLScript* copy = a->Copy();
  copy->AddRef();
  EXPECT_EQ(shared->GetCount(), 2);
  a->Delete(shared);
  EXPECT_EQ(shared->GetCount(), 1);
  EXPECT_FALSE(a->Contains(shared));
  EXPECT_TRUE(copy->GetSList()->Contains(shared));
  CLScript::Release(copy);
  CLScript::Release(a);
}

// A tree written as its last holder lets it go: the same bytes as Write, and whatever is held
// elsewhere as well stays alive and whole, its count back to its other holders'.
TEST_F(ScriptTree, WritingAsTheLastHolderKeepsWhatOthersHold) {
  auto freeingBytes = [](CLScript* node, int depth) {
    std::FILE* stream = std::tmpfile();
    std::string bytes;
    {
      CVXParser parser(new CLexer(stream, "tree"));
      node->AddRef();
      EXPECT_EQ(CLScript::WriteAndRelease(node, parser, depth), 0);
      std::fflush(stream);
      bytes.resize(static_cast<size_t>(std::ftell(stream)));
      std::rewind(stream);
      bytes.resize(std::fread(bytes.data(), 1, bytes.size(), stream));
    }
    return bytes;
  };
  struct Kept {
    CLScript* node;
    int count;  // its holders besides the tree
    const char* bytes;
  };
  struct Case {
    CLScript* tree;
    int depth;
    const char* bytes;
    std::vector<Kept> kept;
  };
  CLInteger* seven = new CLInteger(7);
  seven->AddRef();
  CLSList* pair = new CLSList;
  pair->Append(new CLInteger(1));
  pair->Append(new CLInteger(2));
  pair->AddRef();
  pair->AddRef();
  CLSymbol* named = new CLSymbol(KW_NAME, new CLString("a b"));
  named->AddRef();
  CLInteger* twice = new CLInteger(5);
  CLSList* inner = new CLSList;
  inner->Append(twice);
  inner->Append(twice);

  auto block = [](std::initializer_list<CLScript*> nodes) {
    CLSList* list = new CLSList;
    for (CLScript* node : nodes) list->Append(node);
    return list;
  };
  Case cases[] = {
      {new CLInteger(-3), 0, "-3 ", {}},
      {Symbols(4), 0, "{ \n    x = 1 \n    y = 2 \n    id = 3 \n    type = 4 \n    } ", {}},
      {Symbols(4), 3, "{ x = 1 y = 2 id = 3 type = 4 } ", {}},
      // A value held elsewhere inside a block of symbols.
      {block({new CLSymbol(KW_X, new CLInteger(1)), new CLSymbol(KW_Y, seven),
              new CLSymbol(KW_ID, new CLInteger(3)), new CLSymbol(KW_TYPE, new CLInteger(4))}),
       1,
       "{ \n        x = 1 \n        y = 7 \n        id = 3 \n        type = 4 \n        } ",
       {{seven, 1, "7 "}}},
      // A list held twice elsewhere, as a symbol's value; a symbol held elsewhere.
      {block({new CLSymbol(KW_LIST, pair), named}),
       0,
       "{ list = { 1 2 } name = \"a b\" } ",
       {{pair, 2, "{ 1 2 } "}, {named, 1, "name = \"a b\" "}}},
      // One node twice in the tree, held by nothing else; a null cell.
      {block({inner, nullptr, new CLBool(true)}), 0, "{ { 5 5 } yes } ", {}},
      {new CLSymbol(KW_SIZE, block({})), 2, "size = { } ", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(freeingBytes(c.tree, c.depth), c.bytes) << c.bytes;
    for (const Kept& k : c.kept) {
      EXPECT_EQ(k.node->GetCount(), k.count) << k.bytes;
      EXPECT_EQ(WrittenBytes(k.node), k.bytes);
    }
  }
  EXPECT_EQ(pair->GetSize(), 2);
  CLScript::Release(seven);
  CLScript::Release(pair);
  CLScript::Release(pair);
  CLScript::Release(named);
}

TEST_F(ScriptTree, SymbolsAndValueAnswers) {
  CLSymbol* symbol = new CLSymbol(KW_SIZE, new CLInteger(3));
  TreeHolder hold(symbol);
  EXPECT_EQ(symbol->GetTag(), static_cast<uint32_t>(KW_SIZE));
  EXPECT_TRUE(symbol->IsSymbol());
  CLScript* value = symbol->GetValue();
  CLInteger replacement(8);
  EXPECT_EQ(symbol->SetValue(&replacement), value);  // same kind: the value takes the number
  EXPECT_EQ(symbol->GetValue()->GetInteger(), 8);
  CLString other("now a text");
  CLScript* text = symbol->SetValue(&other);
  EXPECT_EQ(text->GetInteger(), 0);
  EXPECT_STREQ(symbol->GetValue()->GetString(), "");  // an integer took the text's value 0

  CLSymbol* copy = static_cast<CLSymbol*>(symbol->Copy());
  TreeHolder hold2(copy);
  EXPECT_EQ(WrittenBytes(copy), "size = 0 ");
  EXPECT_STREQ(CLString("abc").GetString(), "abc");
  EXPECT_EQ(CLScript(LS_LIST).GetList(), nullptr);
  EXPECT_EQ(CLScript(LS_LIST).GetID(), NOID);
}

TEST_F(ScriptTree, WrittenTextReadsBackToTheSameBytes) {
  CLSList* root = new CLSList;
  root->Append(new CLSymbol(KW_NAME, new CLString("Fleet \"Nord\"\twith\ra\nline ;#!{}= \xA4")));
  root->Append(new CLSymbol(KW_DATE, MakeDate(1944, 5, 5, 6).GetScript()));
  root->Append(new CLSymbol(new CLIdentifier("flag } name = \"x\""), new CLInteger(1)));
  root->Append(new CLSymbol(KW_VALUE, new CLFloat(-12.25f)));
  root->Append(new CLSymbol(KW_ACTIVE, new CLBool(true)));
  CLSList* ids = new CLSList;
  for (int i = 0; i < 5; ++i)
    ids->Append(new CLSymbol(KW_ID, CVXID(4712, static_cast<uint32_t>(i)).GetScript()));
  root->Append(new CLSymbol(KW_UNITS, ids));
  CLSList* inner = Symbols(5);
  inner->Append(new CLSymbol(KW_LIST, Symbols(4)));
  root->Append(new CLSymbol(KW_DATA, inner));
  TreeHolder hold(root);

  const std::string first = WrittenBytes(root);
  MemoryParser p(first.substr(2));  // after the opening brace
  CLSList* again = ReadTreeList(*p->GetLexer());
  TreeHolder hold2(again);
  EXPECT_EQ(WrittenBytes(again), first);
  // The name came back whole.
  CLScript* name = again->Head().Get()->GetValue();
  EXPECT_STREQ(name->GetString(), "Fleet \"Nord\"\twith\ra\nline ;#!{}= \xA4");
}

TEST_F(ScriptTree, DeletingFromALockedListKeepsTheNodeUntilUnlock) {
  CLSList* list = new CLSList;
  TreeHolder hold(list);
  CLInteger* watched = new CLInteger(5);
  watched->AddRef();  // the test's own reference, to watch the count
  list->Append(watched);
  list->Append(new CLInteger(6));
  list->Lock();
  list->Delete(watched);
  EXPECT_EQ(watched->GetCount(), 2);  // the cell is only marked
  list->Delete(watched);              // no other cell holds it
  EXPECT_EQ(watched->GetCount(), 2);
  EXPECT_EQ(WrittenBytes(list), "{ 5 6 } ");  // a marked cell stays readable
  list->Unlock();
  EXPECT_EQ(watched->GetCount(), 1);
  EXPECT_EQ(WrittenBytes(list), "{ 6 } ");
  CLScript::Release(watched);

  // A node that only the list holds lives until the locked list goes.
  CLSList* locked = new CLSList;
  locked->AddRef();
  locked->Append(new CLInteger(7));
  locked->Lock();
  locked->Delete(*locked->Head());
  EXPECT_EQ(WrittenBytes(locked), "{ 7 } ");
  CLScript::Release(locked);

  // Merging a locked list moves only the cells that were not deleted.
  CLSList* source = new CLSList;
  source->Append(new CLInteger(8));
  source->Append(new CLInteger(9));
  source->Lock();
  source->Delete(*source->Head());
  list->Merge(source);
  EXPECT_EQ(WrittenBytes(list), "{ 6 9 } ");

  // A statement list gives up the cell without letting go of its node.
  CLStatementList* statements = new CLStatementList;
  TreeHolder holdStatements(statements);
  CLInteger* literal = new CLInteger(1);
  literal->AddRef();
  statements->Append(literal);
  statements->Delete(literal);
  EXPECT_EQ(statements->GetSize(), 0);
  EXPECT_EQ(literal->GetCount(), 2);
  CLScript::Release(literal);
  CLScript::Release(literal);
}
