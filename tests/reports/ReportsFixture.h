#pragma once
// The report's tests: the player on the generated world (with units, divisions and leaders as the
// information windows' tests make them), the player's report set up, a table of test columns, and
// a block of script text read through the saved-game reader.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "graphics/MenuBtn.h"
#include "graphics/NewListBox.h"
#include "reports/Column.h"
#include "reports/EndOfYearReport.h"
#include "reports/ReportsInstall.h"
#include "reports/Table.h"
#include "reports/TableEntry.h"
#include "script/Parser.h"
#include "script/ScriptLinks.h"
#include "script/lexer.h"
#include "tests/infowindows/InfoWindowsFixture.h"

// Local to each test file, as the fixture it builds on.
namespace {

// A table whose rows the test gives: each row a list of cells.
class TestTable : public CVXTable {
 public:
  explicit TestTable(bool bottomLine = false) : CVXTable("Test", 520), _BottomLine(bottomLine) {}
  using CVXTable::AddTitle;
  bool IsBottomLine() override { return _BottomLine; }
  void Show() override {
    for (size_t i = 0; i < rows.size(); ++i) {
      CVXTableEntry* row = NewRow(CVXID(1, ids.empty() ? 0 : ids[i]));
      for (CVXColumn* cell : rows[i]()) row->AddTail(cell);
      AppendRow(row);
    }
    CVXTable::Show();
  }
  // Each entry makes a row's cells afresh, as a table does on every show.
  std::vector<std::vector<CVXColumn*> (*)()> rows;
  std::vector<uint32_t> ids;

 private:
  bool _BottomLine;
};

class ReportsTest : public InfoWindowsTest {
 protected:
  void SetUp() override {
    InfoWindowsTest::SetUp();
    InstallReportsLinks();
    report = player->GetEYR();
    ASSERT_NE(report, nullptr);
    if (!report->IsInitialised()) report->InitEYR();
  }
  void TearDown() override {
    if (report) report->Hide();
    CVXEndOfYearReport::_isShown = false;
    InfoWindowsTest::TearDown();
  }
  // The texts of a row's cells.
  static std::vector<std::string> Texts(CVXTableEntry* row) {
    std::vector<std::string> texts;
    for (int i = 0; row && i < row->GetSize(); ++i) texts.push_back(row->Get(i)->GetText());
    return texts;
  }
  static std::vector<std::string> Column(const CVXTable& table, int column) {
    std::vector<std::string> texts;
    for (CVXTableEntry* row : table.GetRows()) texts.push_back(row->Get(column)->GetText());
    return texts;
  }
  // The first row whose first cell's text is the given one.
  static CVXTableEntry* RowOf(const CVXTable& table, const std::string& first) {
    for (CVXTableEntry* row : table.GetRows())
      if (first == row->Get(0)->GetText()) return row;
    return nullptr;
  }
  // A press and release on a table's title button.
  static void ClickTitle(CVXTable& table, int column) {
    CVXMenuBtn* button = nullptr;
    int i = 0;
    for (auto it = table.GetHeader().GetList()->Head(); !it.IsNone(); it = it.Next(), ++i)
      if (i == column) button = static_cast<CVXMenuBtn*>(*it);
    ASSERT_NE(button, nullptr);
    const int x = button->GetX() + button->GetWidth() / 2, y = button->GetY() + 5;
    CInput::_ClippedPos = CPoint{x, y};
    table.Update(inputtest::Mouse(_CVXEVT_MOUSELBDOWN_, x, y).get());
    table.Update(inputtest::Mouse(_CVXEVT_MOUSELBUP_, x, y).get());
  }
  // The text read as one top-level statement of a saved game.
  static int ReadTopLevel(const std::string& text) {
    std::FILE* stream = std::tmpfile();
    std::fputs(text.c_str(), stream);
    std::rewind(stream);
    CVXParser parser(new CLexer(stream, "saved"));
    return parser.ParseTopLevelObj();
  }

  CVXEndOfYearReport* report = nullptr;
};

}  // namespace

namespace eyrtest {

inline CVXColumn* Cell(const char* text) { return new CVXStringColumn(text); }

}  // namespace eyrtest
