// The report's cells, its sortable table with its totals row and kept selection, and the graph's
// lines and scale.
#include <memory>

#include "graphics/font.h"
#include "reports/Graph.h"
#include "tests/reports/ReportsFixture.h"

namespace {

class ReportFrameworkTest : public ReportsTest {};

TEST_F(ReportFrameworkTest, CellsWriteTheirKindsTextAfterTheBlackColourCode) {
  // Every text starts with the colour code %000. As a percent sign opens such a code, a literal
  // one is written with a backslash before it. Population counts in hundred thousands: 12.5
  // becomes 1, 250 000.
  const struct {
    CVXColumn* cell;
    const char* text;
  } cases[] = {
      {new CVXPercentColumn(12.345f), "%00012.3\\%"},
      {new CVXMoneyColumn(1234.5f), "%0001234.50 $"},
      {new CVXIntegerColumn(7.0f), "%0007"},
      {new CVXNumericalColumn(1.5f), "%0001.5"},
      {new CVXPopulationColumn(12.5f), "%0001, 250 000"},
      {new CVXPopulationColumn(10.05f), "%0001, 005 000"},
      {new CVXPopulationColumn(5.5f), "%000550 000"},
      {new CVXPopulationColumn(9.96f), "%0000, 996 000"},
      {new CVXPopulationColumn(9.5f), "%000950 000"},
      {new CVXStringColumn("Berlin"), "%000Berlin"},
      {new CVXStringColumn(nullptr), "%000"},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(c.cell->GetText(), c.text);
    // EXPECT lets the loop run on after a mismatch, so every cell made above is still deleted.
    delete c.cell;
  }
}

// For numbers the greater value is the greater cell, but for texts it is the one earlier in the
// alphabet. One sort direction therefore puts the largest numbers first and also runs texts from A
// to Z.
TEST_F(ReportFrameworkTest, CellsCompareNumbersByValueAndTextsAlphabeticallyWithoutCase) {
  CVXIntegerColumn two(2.0f), five(5.0f);
  EXPECT_TRUE(five > two);
  EXPECT_FALSE(two > five);
  CVXStringColumn alpha("alpha"), beta("Beta"), upper("ALPHA");
  EXPECT_TRUE(alpha > beta);  // earlier in the alphabet comes first
  EXPECT_FALSE(beta > alpha);
  // Neither cell is greater than the other, which makes texts that differ only in case equal for
  // the sort.
  EXPECT_FALSE(alpha > upper);
  EXPECT_FALSE(upper > alpha);
  CVXStringColumn empty(nullptr);
  EXPECT_TRUE(empty > alpha);  // the bare colour code sorts before any text
}

TEST_F(ReportFrameworkTest, AnUpgradeCellOfADivisionNoLongerThereShowsThreeHyphens) {
  CVXUpgradeColumn cell(DynamicID(77, 123456));
  // The cell looks its division up in Refresh and not in the constructor, so before the first
  // Refresh it has only the colour code.
  EXPECT_STREQ(cell.GetText(), "%000");
  cell.Refresh();
  EXPECT_STREQ(cell.GetText(), "%000---");
}

TEST_F(ReportFrameworkTest, AnUpgradeCellShowsTheProgressOfWhatThePlayerCanUpgrade) {
  CVXUnit& army = Unit<PLAYER_TEST_LAND>(player, home, 0);
  CDivision& tanks = AddDivision(army, DIV_LIGHT_ARMOR);
  tanks.model = 2;
  tanks.div_upgr_progress = 0.25f;
  // With both lists empty there is no model to upgrade to, and the progress of 0.25 stays hidden
  // behind the hyphens.
  player->m_DivisionModels[DIV_LIGHT_ARMOR].RemoveAll();
  player->m_DivisionModels[DIV_ARMOR].RemoveAll();
  CVXUpgradeColumn cell(tanks.GetID());
  cell.Refresh();
  EXPECT_STREQ(cell.GetText(), "%000---");
  // The last light tank follows the tanks' second model.
  player->m_DivisionModels[DIV_ARMOR].AddTail(2);
  // The text is made anew only by Refresh, so the model just added does not show without this
  // call.
  cell.Refresh();
  EXPECT_STREQ(cell.GetText(), "%00025.00\\%");
  CVXUnit& fleet = Unit<PLAYER_TEST_NAVAL>(player, home, 0);
  CDivision& ship = AddDivision(fleet, DIV_DESTROYER);
  ship.extra = EXTRA_CAG;
  ship.brig_upgr_progress = 0.5f;
  // The destroyer has a model to go to as well, so the hyphen before the slash does not come from
  // a missing model. The part after the slash is the brigade's progress.
  player->m_DivisionModels[DIV_DESTROYER].AddTail(1);
  player->m_BrigadeModels[EXTRA_CAG].AddTail(1);
  CVXUpgradeColumn shipCell(ship.GetID());
  shipCell.Refresh();
  EXPECT_STREQ(shipCell.GetText(), "%000-/50.00\\%");  // a ship never shows its own progress
}

// Rows are given as functions because Show builds the cells anew each time. Beta and Gamma share
// the value 2, which lets the sort test see what happens to equal rows.
std::vector<CVXColumn*> Beta() { return {eyrtest::Cell("beta"), new CVXIntegerColumn(2)}; }
std::vector<CVXColumn*> Alpha() { return {eyrtest::Cell("Alpha"), new CVXIntegerColumn(5)}; }
std::vector<CVXColumn*> Gamma() { return {eyrtest::Cell("gamma"), new CVXIntegerColumn(2)}; }
std::vector<CVXColumn*> Delta() { return {eyrtest::Cell("delta"), new CVXIntegerColumn(7)}; }

TEST_F(ReportFrameworkTest, TitlesSortTheRowsAndTheSameTitleTwiceReversesThem) {
  TestTable table;
  table.AddTitle("EYRANAME", false, 100);
  table.AddTitle("EYR_V_VALUE", true, 0);
  table.rows = {Beta, Alpha, Gamma, Delta};
  table.Show();
  // The first Show sorts by the first column, from A to Z and without regard to case.
  EXPECT_EQ(Column(table, 0),
            (std::vector<std::string>{"%000Alpha", "%000beta", "%000delta", "%000gamma"}));
  // Another title sorts in the present direction; equal rows keep their order.
  ClickTitle(table, 1);
  EXPECT_EQ(table.GetHeader().GetSelected(), 1);
  // The values run 7, 5, 2, 2. Beta stays before gamma because it stood before it in the sort by
  // name.
  EXPECT_EQ(Column(table, 0),
            (std::vector<std::string>{"%000delta", "%000Alpha", "%000beta", "%000gamma"}));
  ClickTitle(table, 1);
  EXPECT_FALSE(table.GetSortDirection());
  // The second click turns the whole order round, equal rows included: gamma now comes before
  // beta.
  EXPECT_EQ(Column(table, 0),
            (std::vector<std::string>{"%000gamma", "%000beta", "%000Alpha", "%000delta"}));
  // The direction stays when the sort column changes.
  ClickTitle(table, 0);
  EXPECT_EQ(Column(table, 0),
            (std::vector<std::string>{"%000gamma", "%000delta", "%000beta", "%000Alpha"}));
  table.Hide();
  // Hide drops the rows, so pointers to them must not be kept beyond it.
  EXPECT_TRUE(table.GetRows().empty());
}

// The five cells cover the kinds a totals row treats differently: text, number, percentage, money
// and text again.
std::vector<CVXColumn*> RowA() {
  return {eyrtest::Cell("a"), new CVXIntegerColumn(1), new CVXPercentColumn(10),
          new CVXMoneyColumn(1234.5f), eyrtest::Cell("x")};
}
std::vector<CVXColumn*> RowB() {
  return {eyrtest::Cell("b"), new CVXIntegerColumn(2), new CVXPercentColumn(20),
          new CVXMoneyColumn(0), eyrtest::Cell("y")};
}
std::vector<CVXColumn*> RowC() {
  return {eyrtest::Cell("c"), new CVXIntegerColumn(4), new CVXPercentColumn(60),
          new CVXMoneyColumn(0), eyrtest::Cell("z")};
}

TEST_F(ReportFrameworkTest, TheTotalsRowSumsNumbersAndMoneyAndAveragesPercentages) {
  TestTable table(true);
  for (const char* key : {"EYRANAME", "EYRHA", "EYRSOFT", "EYR_C_MONEY", "EYRTYPE"})
    table.AddTitle(key, true, 0);
  table.rows = {RowA, RowB, RowC};
  table.Show();
  ASSERT_NE(table.GetBottomLine(), nullptr);
  // The numbers give 1 + 2 + 4 = 7, shown with one decimal even for an integer column. The
  // percentages give (10 + 20 + 60) / 3 = 30, and text columns stay blank.
  EXPECT_EQ(
      Texts(table.GetBottomLine()),
      (std::vector<std::string>{"%000Total", "%0007.0", "%00030.0\\%", "%0001234.50 $", "%000"}));
  table.Hide();
  EXPECT_EQ(table.GetBottomLine(), nullptr);
  // Without rows there is nothing to average, and the totals row is made without cells.
  table.rows.clear();
  table.Show();
  ASSERT_NE(table.GetBottomLine(), nullptr);
  EXPECT_EQ(table.GetBottomLine()->GetSize(), 0);  // no rows: an empty totals row
}

TEST_F(ReportFrameworkTest, TheSelectedRowSurvivesHidingWhenItsTextAndObjectAreTheSame) {
  TestTable table;
  table.AddTitle("EYRANAME", false, 100);
  table.AddTitle("EYR_V_VALUE", true, 0);
  table.rows = {Beta, Alpha, Gamma};
  table.ids = {10, 11, 12};
  table.Show();
  table.GetList()->SetSelection(RowOf(table, "%000gamma"));
  table.Hide();
  // Show builds new rows, so the old selection cannot be found by its pointer. It is found by its
  // text and its object's id.
  table.Show();
  auto* selected = static_cast<CVXTableEntry*>(table.GetList()->GetSelection());
  ASSERT_NE(selected, nullptr);
  EXPECT_STREQ(selected->Get(0)->GetText(), "%000gamma");
  table.Hide();
  // Gamma's id changes from 12 to 99 while its text stays, so no row matches and nothing is
  // selected.
  table.ids = {10, 11, 99};  // the same text for another object
  table.Show();
  EXPECT_EQ(table.GetList()->GetSelection(), nullptr);
}

TEST_F(ReportFrameworkTest, AColumnIsAtLeastAsWideAsItsTitleAndTheTableIsCentred) {
  TestTable table;
  CFont* font = table.GetHeader().GetFont();
  ASSERT_NE(font, nullptr);
  table.AddColumn("Organisation", true, 10, nullptr);
  table.AddColumn("x", false, 200, nullptr);
  table.AddColumn("Fit", true, 0, nullptr);
  // GetColX gives a column's left edge, so the edge of column 1 is the width of column 0. The 10
  // asked for is less than the title plus 12 and gives way; the 200 below is wide enough and
  // stays.
  EXPECT_EQ(table.GetColX(1), font->Length("Organisation") + 12);
  EXPECT_EQ(table.GetColX(2) - table.GetColX(1), 200);
  EXPECT_EQ(table.GetColX(3) - table.GetColX(2), font->Length("Fit") + 12);
  EXPECT_EQ(table.GetTotalWidth(), table.GetColX(3));
  // Half of the total width lies on each side of x = 512.
  EXPECT_EQ(table.GetStartX(), 512 - table.GetTotalWidth() / 2);
}

TEST_F(ReportFrameworkTest, PagingKeysMoveATableTwentyRows) {
  TestTable table;
  table.AddTitle("EYRANAME", false, 100);
  table.AddTitle("EYR_V_VALUE", true, 0);
  for (int i = 0; i < 60; ++i) table.rows.push_back(Beta);
  table.Show();
  // All sixty rows show the same text, so the first shown row can only be told by its pointer.
  const auto rows = table.GetRows();
  EXPECT_EQ(table.Update(inputtest::Key(261).get()), 3);
  EXPECT_EQ(table.GetList()->GetFirstShown(), rows[20]);
  EXPECT_EQ(table.Update(inputtest::Key(260).get()), 3);
  EXPECT_EQ(table.GetList()->GetFirstShown(), rows[0]);
  table.Hide();
}

// ---- Graphs ----

TEST_F(ReportFrameworkTest, AGraphLineClampsItsValuesAndHoldsAtMostItsCapacity) {
  CVXLine line("GER", 0, 0, 3);
  // Values are held between 0 and 1,000,000. The maximum is the largest value stored so far and
  // does not fall when 42 follows.
  const struct {
    float added;
    int size;
    float stored;
    float maximum;
  } steps[] = {
      {-5.0f, 1, 0.0f, 0.0f},
      {2.0e6f, 2, 1.0e6f, 1.0e6f},
      {42.0f, 3, 42.0f, 1.0e6f},
  };
  for (const auto& s : steps) {
    line.AddEntry(s.added);
    EXPECT_EQ(line.GetSize(), s.size);
    EXPECT_FLOAT_EQ(line.Get(s.size - 1), s.stored);
    EXPECT_FLOAT_EQ(line.GetMaximum(), s.maximum);
  }
  CVXLine small("FRA", 0, 0, 1);
  small.AddEntry(1.0f);
  small.AddEntry(9.0f);  // the line is full: dropped, and the top stays
  EXPECT_EQ(small.GetSize(), 1);
  EXPECT_FLOAT_EQ(small.GetMaximum(), 1.0f);
}

TEST_F(ReportFrameworkTest, AGraphScalesItsTallestLineAndPrintsEachValueLabelOnce) {
  CVXGraph graph("graph");
  CSprite axis("gfx\\interface\\eyr\\eyr_graph_vline.bmp");
  const float height = static_cast<float>(axis.GetHeight() - 47);
  // The labels run from the top down in fifths of the top value, with fractions dropped. For 3
  // these are 3, 2.4, 1.8, 1.2 and 0.6, so 3, 2, 1, 1 and 0; the second 1 is left blank.
  const struct {
    std::vector<float> values;
    float top;
    std::vector<std::string> labels;
  } cases[] = {
      {{0.0f, 3.0f}, 3.0f, {"3", "2", "1", "", "0"}},
      {{10.0f, 50.0f}, 50.0f, {"50", "40", "30", "20", "10"}},
      {{0.0f}, 0.0f, {"0", "", "", "", ""}},
  };
  for (const auto& c : cases) {
    CVXGraph g("graph");
    auto* line = new CVXLine("GER", 0, 0, 301);
    for (float v : c.values) line->AddEntry(v);
    g.AddLine(line);
    EXPECT_TRUE(line->isDown());
    EXPECT_FLOAT_EQ(g.GetTop(), c.top);
    // The tallest value fills the axis less 47 pixels. A top of 0 gives a scale of 0, since it
    // cannot be divided by.
    EXPECT_FLOAT_EQ(g.GetScale(c.top), c.top > 0.0f ? height / c.top : 0.0f);
    EXPECT_EQ(g.ValueLabels(c.top), c.labels);
  }
  // Five label places a sixth of each axis apart.
  EXPECT_EQ(CVXGraph::_YPos[0], 110 + axis.GetHeight() / 6);
  // The sixth is rounded down before it is multiplied: for a height of 100 the last place lies 5 x
  // 16 = 80 below 110, not 83.
  EXPECT_EQ(CVXGraph::_YPos[4], 110 + 5 * (axis.GetHeight() / 6));
}

}  // namespace
