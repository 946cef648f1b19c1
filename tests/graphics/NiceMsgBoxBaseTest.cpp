// The formatted boxes: text pieces into parts, the layout's height and its cap, country lists
// (growable and bounded), the pausing box's nested pause, and the button window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "country/Country.h"
#include "graphics/Btn.h"
#include "graphics/InterfaceWindow.h"
#include "graphics/NewListBox.h"
#include "graphics/NiceMsgBoxBase.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteList.h"
#include "graphics/imagebase.h"
#include "tests/graphics/BmpFiles.h"
#include "tests/graphics/BoxFixture.h"

using namespace inputtest;

namespace {

// A formatted box as the message handler builds one: text, then Init.
class TextBox : public CNiceMsgBoxBase {
 public:
  explicit TextBox(const char* text) : CNiceMsgBoxBase(0) {
    InsertText(text);
    Init();
  }
};

class NiceBoxTest : public BoxTest {
 protected:
  // The full texts of a part's lines.
  static std::vector<std::string> Lines(const CNiceMsgBoxBase& box, int n) {
    std::vector<std::string> lines;
    CNewListBox* part = box.GetPart(n);
    for (auto it = part->Head(); !it.IsNone(); it = it.Next())
      if (auto* line = dynamic_cast<CNewListBoxString*>(*it)) lines.push_back(line->GetFullText());
    return lines;
  }
  static std::vector<std::string> FirstLines(const CNiceMsgBoxBase& box) {
    std::vector<std::string> first;
    for (int n = 0; n < CNiceMsgBoxBase::kParts; ++n) {
      const auto lines = Lines(box, n);
      first.push_back(lines.empty() ? "-" : lines.front());
    }
    return first;
  }
};

TEST_F(NiceBoxTest, PiecesFillThePartsInOrder) {
  struct Case {
    const char* text;
    std::vector<std::string> parts;
  };
  for (const Case& c : {
           Case{"ab;cd;bb", {"ab", "cd", "bb", "-", "-", "-", "-", "-"}},
           // The fourth and the sixth piece are upper-cased.
           Case{"a;b;c;dd;e;ff", {"a", "b", "c", "DD", "e", "FF", "-", "-"}},
           // Seven pieces are shown, the rest dropped; part 7 never gets text.
           Case{"a;b;c;d;e;f;g;h;i", {"a", "b", "c", "D", "e", "F", "g", "-"}},
           Case{"a;;c", {"a", "-", "c", "-", "-", "-", "-", "-"}},
       }) {
    TextBox box(c.text);
    EXPECT_EQ(FirstLines(box), c.parts) << c.text;
  }
}

TEST_F(NiceBoxTest, LongPiecesAreKeptWhole) {
  // Longer than any fixed piece buffer would hold.
  const std::string word(20000, 'a');
  const std::string text = "h;" + word + ";x;" + word;
  CNiceMsgBoxBase box(0);
  box.InsertText(text.c_str());
  std::string joined;
  for (const std::string& line : Lines(box, 3)) joined += line;
  EXPECT_EQ(joined, std::string(20000, 'A'));
}

TEST_F(NiceBoxTest, HeightFollowsThePartsUpToTheCap) {
  // 86, then for parts 1 to 7 their lines x 3 + 5: two one-line parts give 86 + 16 + 25 = 127.
  TextBox small("a;b;c");
  EXPECT_EQ(small.GetWidth(), 320);
  EXPECT_EQ(small.GetHeight(), 127 / 16 * 16);
  std::string many = "head;";
  for (int i = 0; i < 250; ++i) many += "a\n";
  TextBox tall(many.c_str());
  EXPECT_EQ(tall.GetHeight(), 736);
}

TEST_F(NiceBoxTest, PictureStandsCentredAtTheTop) {
  CNiceMsgBoxBase plain(0);
  plain.Init();
  EXPECT_EQ(plain.GetHeight(), (86 + 7 * 5) / 16 * 16);
  CNiceMsgBoxBase box(0);
  box.SetPicture("gfx\\interface\\menu\\scrollbar_bar.bmp");  // 48 x 16
  box.Init();
  EXPECT_EQ(box.GetHeight(), (16 + 86 + 7 * 5) / 16 * 16);
  CImage* image = box.GetImage();
  EXPECT_NE(image->GetPixel16(160 - 24, 16), plain.GetImage()->GetPixel16(160 - 24, 16));
  EXPECT_EQ(image->GetPixel16(160 - 25, 16), plain.GetImage()->GetPixel16(160 - 25, 16));
}

TEST_F(NiceBoxTest, SetToUpperAndNewParts) {
  CNiceMsgBoxBase box(0);
  box.InsertText("ab;cd");
  box.SetToUpper(1);
  box.SetToUpper(9);  // no such part
  EXPECT_EQ(Lines(box, 1), std::vector<std::string>{"CD"});
  box.SetNewPart(2, &font, 0x1234, 90);
  EXPECT_EQ(box.GetPart(2)->GetListWidth(), 90);
  EXPECT_TRUE(box.GetPart(2)->_Centred);
  box.SetPart(4, &font, 0x4321);
  EXPECT_EQ(box.GetPart(4)->_TextColour, 0x4321);
}

TEST_F(NiceBoxTest, ShieldStandsInBothUpperCorners) {
  CNiceMsgBoxBase none(0);
  none.Init();
  EXPECT_EQ(none.GetShield(), nullptr);  // no country, no shield
  CNiceMsgBoxBase box(18);
  box.Init();
  ASSERT_NE(box.GetShield(), nullptr);
  EXPECT_EQ(box.GetShield()->GetTotalFrames(), 4);
  CImage* image = box.GetImage();
  EXPECT_EQ(image->GetPixel16(12, 14), image->GetPixel16(254, 14));
  EXPECT_NE(image->GetPixel16(12, 14), image->GetPixel16(160, 14));
  EXPECT_EQ(image->GetPixel16(11, 14), image->GetPixel16(160, 14));
}

// The shield's index 0 is its transparent surround: the box's own frame shows through there.
TEST_F(NiceBoxTest, ShieldCornersAreTransparent) {
  std::string name = CVXCountry::GetShieldName(18);
  for (char& c : name)
    if (c == '\\') c = '/';
  // Four frames of 4 x 4: column 0 of each frame is the surround, the rest index 5.
  std::string rows;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 16; ++x) rows += static_cast<char>(x % 4 == 0 ? 0 : 5);
  WriteFile(name, bmptest::Bmp(16, 4, 8, 0, rows));
  CNiceMsgBoxBase box(18);
  box.Init();
  CImage* image = box.GetImage();
  const uint16_t frame = image->GetPixel16(160, 14);
  EXPECT_EQ(image->GetPixel16(12, 14), frame);
  EXPECT_NE(image->GetPixel16(13, 14), frame);
  EXPECT_EQ(image->GetPixel16(254, 14), frame);
  EXPECT_NE(image->GetPixel16(255, 14), frame);
}

class CountryListTest : public NiceBoxTest {
 protected:
  void SetUp() override {
    NiceBoxTest::SetUp();
    AddText("INVAND", " and ");
    CVXCountry::InitCountryArray();
    for (int id : {5, 6, 7}) {
      auto* country = new CVXCountry;
      country->SetName(("Land" + std::to_string(id)).c_str());
      CVXCountry::_pCountry[id] = country;
    }
  }
  void TearDown() override {
    for (int id : {5, 6, 7}) {
      delete CVXCountry::_pCountry[id];
      CVXCountry::_pCountry[id] = nullptr;
    }
    NiceBoxTest::TearDown();
  }
};

TEST_F(CountryListTest, NamesAreJoinedWithAndBeforeTheLast) {
  struct Case {
    std::vector<int> ids;
    int a, b;
    std::string text;
    bool found;
  };
  for (const Case& c :
       {Case{{5, 6, 7}, 6, 0, "Land5 and Land7", true}, Case{{5}, 0, 0, "Land5", false},
        Case{{5, 6, 7}, 0, 0, "Land5, Land6 and Land7", false},
        Case{{5, 6, 7}, 5, 7, "Land6", true},
        // An id without a country is left out.
        Case{{5, 40, 7}, 0, 0, "Land5 and Land7", false}}) {
    CVXCountryList list;
    for (int id : c.ids) list.AddTail(id);
    std::string text = "War: ";
    EXPECT_EQ(CNiceMsgBoxBase::AddCountryList(text, &list, c.a, c.b), c.found);
    EXPECT_EQ(text, "War: " + c.text);
  }
}

TEST_F(CountryListTest, BoundedBufferIsCutAndTerminated) {
  CVXCountryList list;
  for (int id : {5, 6, 7}) list.AddTail(id);
  char buffer[12] = "At ";
  EXPECT_FALSE(CNiceMsgBoxBase::AddCountryList(buffer, sizeof buffer, &list, 0, 0));
  EXPECT_STREQ(buffer, "At Land5, L");
}

class PauseBoxTest : public NiceBoxTest {};

TEST_F(PauseBoxTest, EachBoxLowersOnlyThePauseItRaised) {
  PauseType(3);
  auto first = std::make_unique<CNiceMsgBoxBasePause>(3, 0);
  auto second = std::make_unique<CNiceMsgBoxBasePause>(3, 0);
  auto unpaused = std::make_unique<CNiceMsgBoxBasePause>(4, 0);
  EXPECT_EQ(Pause(), 2);
  EXPECT_FALSE(unpaused->HasRaisedPause());
  unpaused.reset();
  EXPECT_EQ(Pause(), 2);  // a box of an unpaused type leaves the pause alone
  first.reset();
  EXPECT_EQ(Pause(), 1);  // still paused by the second
  second.reset();
  EXPECT_EQ(Pause(), 0);
}

TEST_F(PauseBoxTest, NoPauseOutsideAStartedSinglePlayerGame) {
  PauseType(3);
  game.m_Started = false;
  {
    CNiceMsgBoxBasePause box(3, 0);
    EXPECT_EQ(Pause(), 0);
  }
  game.m_Started = true;
  players = 2;
  {
    CNiceMsgBoxBasePause box(3, 0);
    EXPECT_EQ(Pause(), 0);
  }
  players = 1;
  gpGame = nullptr;
  {
    CNiceMsgBoxBasePause box(3, 0);
    EXPECT_EQ(Pause(), 0);
  }
  gpGame = &game;
  // Raised in a single-player game, the pause is not lowered once the game has gone.
  auto box = std::make_unique<CNiceMsgBoxBasePause>(3, 0);
  EXPECT_EQ(Pause(), 1);
  gpGame = nullptr;
  box.reset();
  EXPECT_EQ(Pause(), 1);
}

// A button window that records what its buttons did.
class ButtonBox : public CInterfaceWindow {
 public:
  ButtonBox() : CInterfaceWindow(true, 0) {
    InsertText("head;body");
    Init();
  }
  int HandleButtonPressed(int id) override {
    pressed.push_back(id);
    return 1;
  }
  bool IsDisabled(int id) override { return id == 2; }
  const char* GetButtonRollover(int id) override { return id == 1 ? "first" : "second"; }
  std::vector<int> pressed;
};

TEST_F(NiceBoxTest, ButtonWindowReportsClicksByNumber) {
  ButtonBox box;
  auto* one = new CVXBtn("gfx\\interface\\menu\\scrollbar_top.bmp", 1, 0);
  auto* two = new CVXBtn("gfx\\interface\\menu\\scrollbar_top.bmp", 2, 0);
  one->MoveTo(20, 40);
  two->MoveTo(100, 40);
  box.AddButton(one);
  box.AddButton(two);
  EXPECT_EQ(box.GetExtraSize(), 2 * (12 + 4));
  EXPECT_EQ(box.GetMinSize(), 2 * (12 + 4) + 120);

  const int x = box.GetX(), y = box.GetY();
  CInput::_ClippedPos.x = x + 105;
  CInput::_ClippedPos.y = y + 45;
  // The disabled button takes the click but reports nothing.
  EXPECT_EQ(box.Update(Mouse(_CVXEVT_MOUSELBUP_, x + 105, y + 45).get()), 3);
  EXPECT_TRUE(two->IsDisabled());
  EXPECT_TRUE(box.pressed.empty());
  // Any pixel of the button's rectangle counts, transparent or not.
  CInput::_ClippedPos.x = x + 20;
  CInput::_ClippedPos.y = y + 40;
  EXPECT_EQ(box.Update(Mouse(_CVXEVT_MOUSELBUP_, x + 20, y + 40).get()), 1);
  EXPECT_EQ(box.pressed, std::vector<int>{1});

  CPoint onOne{x + 25, y + 45}, onTwo{x + 105, y + 45}, nowhere{x + 200, y + 45};
  EXPECT_STREQ(box.GetWindowInstantRollover(onOne), "first");
  EXPECT_STREQ(box.GetWindowInstantRollover(onTwo), "second");
  EXPECT_STREQ(box.GetWindowInstantRollover(nowhere), "");

  // Drawn into the window's image at their window places.
  box.Draw(DRAW_NORMAL);
  EXPECT_NE(box.GetImage()->GetPixel16(21, 41), CVideo::TransparentColour());
  EXPECT_EQ(one->GetDestinationImage(), box.GetImage());
}

}  // namespace
