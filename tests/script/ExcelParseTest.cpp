// Tests of the ';' table reader.
#include <string>

#include "ScriptTestSupport.h"
#include "script/ExcelParse.h"
#include "tests/core/DataFolderFixture.h"

namespace {

// The order of the members matters: storage is handed to MemoryStream while table is being built,
// so it must be constructed first, and it is then destroyed last.
struct MemoryTable {
  explicit MemoryTable(const std::string& text) : table(MemoryStream(text, storage)) {}
  std::string storage;
  CExcelParse table;
};

// The text is returned even when parse_string answers false, because a field cut by the end of the
// input still delivers its characters. The size may be smaller than the buffer to test cutting,
// but never larger than 64.
std::string Field(CExcelParse& table, bool expected = true, long size = 64) {
  char buffer[64];
  EXPECT_EQ(table.parse_string(buffer, size), expected);
  return buffer;
}

class ExcelParse : public DataFolderTest {};

}  // namespace

TEST(ExcelParseFields, RowsEndAtCarriageReturnsAndLineFeedsAreDropped) {
  MemoryTable m("a;b;c\r\nd;;7\r\n");
  EXPECT_EQ(Field(m.table), "a");
  EXPECT_EQ(Field(m.table), "b");
  EXPECT_EQ(Field(m.table), "c");
  EXPECT_EQ(Field(m.table), "d");
  // Starts at -1 so that the 0 of the empty field is seen to be written.
  int value = -1;
  EXPECT_TRUE(m.table.parse_int(&value));
  EXPECT_EQ(value, 0);  // an empty field is 0
  EXPECT_TRUE(m.table.parse_int(&value));
  EXPECT_EQ(value, 7);
  EXPECT_EQ(Field(m.table, false), "");

  MemoryTable cut("x;last");
  EXPECT_EQ(Field(cut.table), "x");
  EXPECT_EQ(Field(cut.table, false), "last");
  // A number cut by the end of the input differs from a text: the call answers false and leaves
  // the variable at 5.
  MemoryTable cutNumber("x;12");
  value = 5;
  cutNumber.table.skip_entries(1);
  EXPECT_FALSE(cutNumber.table.parse_int(&value));
  EXPECT_EQ(value, 5);
}

TEST(ExcelParseFields, NumberConversions) {
  // Narrow types keep the low bits: 70000 - 65536 = 4464 and 300 - 256 = 44. The double reader
  // understands 1.5e3 as 1500, but the int reader stops at the point and gives 1, just as 12abc
  // gives 12.
  MemoryTable m("70000;300;1.5e3;1.5e3;12abc;-4;2.5;\r");
  short s = 0;
  char c = 0;
  double d = 0;
  int i = 0;
  float f = 0;
  EXPECT_TRUE(m.table.parse_short_int(&s));
  EXPECT_EQ(s, 4464);
  EXPECT_TRUE(m.table.parse_char(&c));
  EXPECT_EQ(c, 44);
  EXPECT_TRUE(m.table.parse_double(&d));
  EXPECT_EQ(d, 1500.0);
  EXPECT_TRUE(m.table.parse_int(&i));
  EXPECT_EQ(i, 1);
  EXPECT_TRUE(m.table.parse_int(&i));
  EXPECT_EQ(i, 12);
  EXPECT_TRUE(m.table.parse_int(&i));
  EXPECT_EQ(i, -4);
  EXPECT_TRUE(m.table.parse_float(&f));
  EXPECT_EQ(f, 2.5f);
}

TEST(ExcelParseFields, SkipsCountsAndReset) {
  MemoryTable m("a;b;c\r\nd;e\r\nf");
  // Counting must not move the reading position: the skip of two entries that follows still starts
  // at "a" and reaches "c".
  EXPECT_EQ(m.table.CountRows(), 2);  // the last row has no carriage return
  EXPECT_TRUE(m.table.skip_entries(2));
  EXPECT_EQ(Field(m.table), "c");
  EXPECT_TRUE(m.table.skip_entries(0));
  EXPECT_TRUE(m.table.skip_rows(1));
  EXPECT_EQ(Field(m.table, false), "f");
  EXPECT_TRUE(m.table.Reset());
  EXPECT_EQ(Field(m.table), "a");
  // After a field that ended the row, skipping one row passes the whole next row.
  EXPECT_TRUE(m.table.skip_entries(1));
  EXPECT_EQ(Field(m.table), "c");
  EXPECT_TRUE(m.table.skip_rows(1));
  EXPECT_EQ(Field(m.table, false), "f");
  EXPECT_FALSE(m.table.skip_rows(1));

  MemoryTable lines("a;b\nc;d\n");
  EXPECT_EQ(lines.table.CountRows(), 0);
  EXPECT_FALSE(lines.table.skip_rows(1));  // line feeds only: one long row
  EXPECT_TRUE(lines.table.Reset());
  EXPECT_EQ(Field(lines.table), "a");
  // The line feed between b and c is dropped without ending the field, so the two run together.
  EXPECT_EQ(Field(lines.table), "bc");
}

TEST(ExcelParseFields, AnOverLongFieldIsReportedAndCut) {
  // A size of 8 leaves room for seven characters and the terminator. The rest of the field is
  // still consumed, so the next read starts at "next" and not among the remaining x's.
  MemoryTable m(std::string(100, 'x') + ";next;");
  testing::internal::CaptureStderr();
  EXPECT_EQ(Field(m.table, true, 8), "xxxxxxx");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("i < inMaxLength"), std::string::npos);
  EXPECT_EQ(Field(m.table), "next");
  // The edge: size - 1 characters fit without a report, size characters do not.
  MemoryTable edge("1234567;12345678;");
  testing::internal::CaptureStderr();
  EXPECT_EQ(Field(edge.table, true, 8), "1234567");
  EXPECT_EQ(testing::internal::GetCapturedStderr().find("i < inMaxLength"), std::string::npos);
  testing::internal::CaptureStderr();
  EXPECT_EQ(Field(edge.table, true, 8), "1234567");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("i < inMaxLength"), std::string::npos);
  // The number readers' scratch field: 999 digits fit, 1,000 are reported.
  MemoryTable scratch(std::string(999, '0') + "5;" + std::string(998, '0') + "5;");
  int number = 0;
  testing::internal::CaptureStderr();
  EXPECT_TRUE(scratch.table.parse_int(&number));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("i < inMaxLength"), std::string::npos);
  EXPECT_EQ(number, 0);  // the last digit was cut
  testing::internal::CaptureStderr();
  EXPECT_TRUE(scratch.table.parse_int(&number));
  EXPECT_EQ(testing::internal::GetCapturedStderr().find("i < inMaxLength"), std::string::npos);
  EXPECT_EQ(number, 5);
  // Even after the cut the digits far exceed an int, and the result stops at the largest int
  // instead of wrapping.
  MemoryTable n(std::string(5000, '7') + ";");
  int value = 0;
  testing::internal::CaptureStderr();
  EXPECT_TRUE(n.table.parse_int(&value));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(value, 2147483647);
}

TEST_F(ExcelParse, AMissingTableReadsAsEmpty) {
  CExcelParse table("db\\missing.csv");
  EXPECT_FALSE(table.IsOpen());
  // Both variables start with a visible value to show the difference on failure: the text is
  // emptied, while the number keeps its 3.
  char buffer[8] = "x";
  int value = 3;
  EXPECT_FALSE(table.parse_string(buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "");
  EXPECT_FALSE(table.parse_int(&value));
  EXPECT_EQ(value, 3);
  EXPECT_FALSE(table.skip_rows(1));
  EXPECT_FALSE(table.skip_entries(1));
  EXPECT_EQ(table.CountRows(), 0);
  EXPECT_FALSE(table.Reset());
  EXPECT_FALSE(table.write_string("a"));
}

TEST_F(ExcelParse, ModFolderFirstAndChangeStream) {
  WriteFile("db/t.csv", "plain;\r\n");
  WriteFile("mod/db/t.csv", "mod;\r\n");
  WriteFile("db/u.csv", "other;\r\n");
  // The mod folder must be set before the table is constructed, since the constructor opens the
  // file. The mod folder has no u.csv, so the later ChangeStream falls back to the plain folder.
  std::snprintf(szModDir, sizeof szModDir, "mod");
  CExcelParse table("db\\t.csv");
  EXPECT_EQ(Field(table), "mod");
  table.ChangeStream("db\\u.csv");
  EXPECT_EQ(Field(table), "other");
}

TEST_F(ExcelParse, WrittenTablesReadBack) {
  {
    CExcelParse out("out.csv", "w");
    EXPECT_TRUE(out.write_string("a"));
    EXPECT_TRUE(out.write_next());
    EXPECT_TRUE(out.write_int(7));
    EXPECT_TRUE(out.write_new());
    EXPECT_TRUE(out.write_string("b"));
    EXPECT_TRUE(out.Flush());
  }
  // A new row is written as line feed, then carriage return. It still reads back, because the line
  // feed is dropped and the carriage return ends the field 7. The final b has no separator, hence
  // the false below.
  EXPECT_EQ(ReadFile("out.csv"), "a;7\n\rb");
  CExcelParse in("out.csv");
  EXPECT_EQ(Field(in), "a");
  int value = 0;
  EXPECT_TRUE(in.parse_int(&value));
  EXPECT_EQ(value, 7);
  EXPECT_EQ(Field(in, false), "b");
}
