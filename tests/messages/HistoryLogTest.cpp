// The history band: records and their lines, the record limit, the word wrap, the file kept
// beside them, the lines' clicks and the band's buttons.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "graphics/Btn.h"
#include "messages/MessageProp.h"
#include "tests/messages/MessagesFixture.h"

namespace {

class HistoryTest : public MessagesTest {
 protected:
  static std::vector<std::string> FileLines() {
    std::ifstream in(HistoryFile::Path(), std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
  }
  CGameLogEntry* Line(int n) {
    int i = 0;
    for (auto it = gpLogHistory->GetListBox()->Head(); !it.IsNone(); it = it.Next())
      if (!it.IsRemoved() && i++ == n) return static_cast<CGameLogEntry*>(*it);
    return nullptr;
  }
};

TEST_F(HistoryTest, BandIsLaidOutOverTheBottomOfTheMap) {
  // The block font is 3 high for every font name: band 5 x 3 + 3.
  EXPECT_EQ(gpLogHistory->GetBandHeight(), 18);
  CNewListBox* list = gpLogHistory->GetListBox();
  EXPECT_EQ(list->GetListWidth(), 640 - 256 - 40);
  EXPECT_EQ(list->GetListHeight(), 15);
  EXPECT_EQ(list->GetX(), 264);
  EXPECT_EQ(list->GetY(), 480 - (21 - 1));
  EXPECT_EQ(gpLogHistory->GetMinimise()->GetX(), 256);
  EXPECT_EQ(gpLogHistory->GetMinimise()->GetY(), 480 - 18 - 15);
  CPoint above{300, 480 - 18 - 17}, on{300, 480 - 18 - 16};
  EXPECT_FALSE(gpLogHistory->IsOver(above));
  EXPECT_TRUE(gpLogHistory->IsOver(on));
  // Collapsed by its button: clicks reach the map.
  CVXBtn* min = gpLogHistory->GetMinimise();
  Click(min->GetX() + 1, min->GetY() + 1);
  EXPECT_FALSE(gpLogHistory->IsExpanded());
  EXPECT_FALSE(gpLogHistory->IsOver(on));
  // The chat line collapses it and gives back what it was.
  gpLogHistory->SaveAndCollapse();
  gpLogHistory->RestoreShown();
  EXPECT_FALSE(gpLogHistory->IsExpanded());
}

TEST_F(HistoryTest, RecordsKeepTheLastHundredInBandAndFile) {
  for (int i = 1; i <= 101; ++i) {
    gpLogHistory->LogText(("line " + std::to_string(i)).c_str());
    // The player trims the band to its last hundred records.
    while (gpLogHistory->GetSize() > CMessageHistoryList::kKeptRecords) gpLogHistory->RemoveTop();
  }
  EXPECT_EQ(gpLogHistory->GetSize(), 100);
  EXPECT_EQ(gpLogHistory->GetListBox()->GetSize(), 100);
  EXPECT_EQ(HistoryTexts().front(), "line 2");
  EXPECT_EQ(Line(0)->m_pRecord->m_Text, "line 2");
  // The file is appended to: it keeps every line, the band only the last hundred.
  const auto lines = FileLines();
  ASSERT_EQ(lines.size(), 101u);
  EXPECT_NE(lines.front().find("line 1"), std::string::npos);
  EXPECT_NE(lines.back().find("line 101"), std::string::npos);
  CMessageHistoryList empty;
  empty.RemoveTop();
  EXPECT_TRUE(empty.IsEmpty());
}

TEST_F(HistoryTest, FileRoundTripsTheLinesAsWritten) {
  const std::vector<std::string> texts = {"100% sure %s %d %n", "plain", ""};
  for (const std::string& text : texts) gpLogHistory->LogText(text.c_str());
  const auto first = FileLines();
  ASSERT_EQ(first.size(), 3u);
  // The game has started: every line carries the date in front.
  const CDate& date = CVXGame::GetCurrentDate();
  char prefix[64];
  std::snprintf(prefix, sizeof prefix, "%d-%02d-%02d : ", date.year, date.month, date.day);
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(first[i], prefix + texts[i]);
  // Read back and written again to an emptied file (as start-up leaves it), the file is the same.
  std::ifstream in(HistoryFile::Path(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  EmptyHistoryFile();
  game.m_Started = false;
  for (const std::string& line : first) HistoryFile::Append(line);
  std::ifstream again(HistoryFile::Path(), std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), bytes);
}

TEST_F(HistoryTest, WordWrapAsTheBandDoes) {
  // Widths of the block font: 'a' 2, 'b' 3, 'c' 4, 'd' 1, space 2.
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  };
  for (const Case& c : {
           Case{"ab ab", 100, {"ab ab"}},
           // "ab " is 7, "cc " 10: the second word would reach 17, so it wraps.
           Case{"ab cc ab", 17, {"ab ", "    cc ", "    ab"}},
           Case{"ab\r\nab", 100, {"ab", "", "ab"}},
           Case{"ab\n", 100, {"ab"}},
           Case{"\n", 100, {""}},
           Case{"", 100, {}},
       }) {
    EXPECT_EQ(WrapLogText(&font, c.text, c.width), c.lines) << c.text;
  }
  CGameLogEntry entry(&font, "ab cc ab", nullptr, 37, 0);
  EXPECT_EQ(entry.GetWidth(), 17);
  EXPECT_EQ(entry.GetHeight(), 3 * (3 + 1));
}

// The interface draws the band in its pass 4 while the map is shown: its half-dark rectangle
// with the grey line along its top, from the side bar to the right edge.
TEST_F(HistoryTest, TheInterfaceDrawsTheBand) {
  CImage* back = CVideo::pBackBuffer;
  ASSERT_NE(back, nullptr);
  const uint16_t white = CVideo::TrueToHigh(255, 255, 255);
  const int H = CVideo::GetBackBufferHeight(), top = H - gpLogHistory->GetBandHeight() - 16;
  back->Fill16Bit(white);
  ui->Draw(DRAW_LAYER4);
  EXPECT_EQ(back->GetPixel16(400, top), CVideo::TrueToHigh(128, 128, 128));
  EXPECT_NE(back->GetPixel16(600, H - 2), white) << "the band's rectangle is not darkened";
  EXPECT_EQ(back->GetPixel16(600, top - 2), white) << "above the band";
  EXPECT_EQ(back->GetPixel16(100, H - 2), white) << "the side bar";
}

TEST_F(HistoryTest, LineClicksLeadToTheirPlaces) {
  auto add = [](int province, int state, CVXID id, int type) {
    auto* record = new CHistoryLog("x");
    record->m_Province = province;
    record->m_State = state;
    record->m_ID = id;
    gpLogHistory->LogText(record, type);
  };
  add(33, -1, NOID, MT_PFIN);
  add(-1, 9, NOID, MT_CFIN);
  add(-1, -1, NOID, -1);
  CNewListBox* list = gpLogHistory->GetListBox();
  list->ResetPos();
  gpLogHistory->Draw(DRAW_NORMAL);
  auto doubleClick = [&](int n) {
    CGameLogEntry* line = Line(n);
    return Send(inputtest::Mouse(_CVXEVT_MOUSELBDOUBLECLICK_, line->GetX() + 25, line->GetY() + 1));
  };
  ResetState();
  EXPECT_EQ(doubleClick(0), 3);
  EXPECT_EQ(Centred(), 33);
  EXPECT_EQ(State(), PS_NONE);
  EXPECT_EQ(doubleClick(1), 3);
  EXPECT_EQ(State(), 9);
  EXPECT_EQ(Centred(), 0);
  ResetState();
  EXPECT_EQ(doubleClick(2), 3);
  EXPECT_EQ(Centred(), 0);
  EXPECT_EQ(State(), PS_NONE);
  // A right click opens the type's settings; a chat line has none.
  CGameLogEntry* chat = Line(2);
  EXPECT_EQ(Send(inputtest::Mouse(_CVXEVT_MOUSERBUP_, chat->GetX() + 25, chat->GetY() + 1)), 3);
  EXPECT_EQ(Front<CMessageProp>(), nullptr);
  CGameLogEntry* typed = Line(1);
  EXPECT_EQ(Send(inputtest::Mouse(_CVXEVT_MOUSERBUP_, typed->GetX() + 25, typed->GetY() + 1)), 3);
  ASSERT_NE(Front<CMessageProp>(), nullptr);
  EXPECT_EQ(Front<CMessageProp>()->GetType(), MT_CFIN);
}

}  // namespace
