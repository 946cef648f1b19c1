// The password box: the 100-character limit, finishing with Return, or with Escape and no text,
// modal clicks and the masked drawing at the screen's middle.
#include <gtest/gtest.h>

#include <string>

#include "graphics/EditBox.h"
#include "graphics/PasswordBox.h"
#include "tests/graphics/WidgetFixture.h"
#include "tools/datagen/BoxPictures.h"

using namespace inputtest;

namespace {

class PasswordBoxTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    std::string error;
    ASSERT_TRUE(datagen::WriteBoxPictures(".", error)) << error;
  }
  static void Type(CVXPasswordBox& box, const std::string& text) {
    for (char c : text) ASSERT_EQ(box.Update(Key(static_cast<unsigned char>(c)).get()), 3);
  }
};

TEST_F(PasswordBoxTest, KeepsTheFirstHundredCharacters) {
  CVXPasswordBox box;
  const std::string typed = std::string(100, 'a') + "b";
  Type(box, typed);
  EXPECT_EQ(std::string(box.GetPassword()), std::string(100, 'a'));
}

TEST_F(PasswordBoxTest, ReturnFinishesWithTheTypedText) {
  struct Case {
    const char* typed;
    int key;
  };
  for (const Case& c : {Case{"", 13}, Case{"", 10}, Case{"abc", 13}, Case{"dd", 10}}) {
    CVXPasswordBox box;
    Type(box, c.typed);
    EXPECT_EQ(box.Update(Key(c.key).get()), 1) << c.typed << " " << c.key;
    EXPECT_STREQ(box.GetPassword(), c.typed);
  }
}

TEST_F(PasswordBoxTest, EscapeEmptiesTheFieldAndFinishes) {
  // The lobby takes result 1 and goes on with the empty password.
  for (const char* typed : {"secret", ""}) {
    CVXPasswordBox box;
    Type(box, typed);
    EXPECT_EQ(box.Update(Key(14).get()), 1) << typed;
    EXPECT_STREQ(box.GetPassword(), "") << typed;
  }
}

TEST_F(PasswordBoxTest, ClicksAnywhereAreConsumed) {
  CVXPasswordBox box;
  for (auto type : {_CVXEVT_MOUSELBDOWN_, _CVXEVT_MOUSELBUP_})
    for (auto [x, y] : {std::pair{0, 0}, std::pair{320, 240}, std::pair{639, 479}})
      EXPECT_EQ(box.Update(Mouse(type, x, y).get()), 3) << type << " at " << x << "," << y;
  EXPECT_EQ(box.Update(Mouse(_CVXEVT_MOUSEMOVE_, 5, 5).get()), 0);
  EXPECT_EQ(box.Update(Mouse(_CVXEVT_MOUSERBUP_, 5, 5).get()), 0);
  EXPECT_EQ(box.Update(Tick().get()), 0);
  EXPECT_EQ(box.Update(Key(2).get()), 3);  // a key that the field does not take
  EXPECT_EQ(box.Update(nullptr), 0);
}

TEST_F(PasswordBoxTest, DrawsTheMaskedFieldOnThePanelAtTheMiddle) {
  CVXPasswordBox box;
  Type(box, "ddd");  // 'd' is 1 pixel wide, '*' 3 in the block font
  back->Clear();
  box.Draw(DRAW_NORMAL);
  const int cx = 320, cy = 240;
  const uint16_t ink = CVideo::TrueToHigh(224, 224, 224);
  EXPECT_EQ(back->GetPixel16(cx - 250 + 6, cy), ink);  // the third asterisk
  EXPECT_EQ(back->GetPixel16(cx - 250 + 7, cy), ink);
  EXPECT_NE(back->GetPixel16(cx - 300, cy - 32), CVideo::TransparentColour());  // the panel
  EXPECT_EQ(back->GetPixel16(cx - 301, cy - 32), CVideo::TransparentColour());
  EXPECT_EQ(back->GetPixel16(cx - 290, cy - 21), CVideo::TrueToHigh(208, 232, 248));  // title
}

}  // namespace
