// The edit box driven by key and mouse events: bounds, editing keys, refused characters,
// scrolling, the colour code, activation, the blink and the password mask.
#include <gtest/gtest.h>

#include <string>

#include "graphics/EditBox.h"
#include "tests/graphics/FontFixture.h"
#include "tests/graphics/InputEvents.h"

using namespace inputtest;

namespace {

class EditBoxTest : public FontTest {
 protected:
  void Type(CEditBox& box, const std::string& keys) {
    for (char c : keys) EXPECT_EQ(box.Update(Key(static_cast<uint8_t>(c)).get()), 3);
  }
};

TEST_F(EditBoxTest, HoldsItsMaximumLength) {
  CEditBox box(0, 0, 200, 5, &font, nullptr, nullptr);
  Type(box, "abcdefg");
  EXPECT_STREQ(box.GetText(), "abcde");
  box.GetKeys(8);
  Type(box, "x");
  EXPECT_STREQ(box.GetText(), "abcdx");
  // A stored text longer than the maximum is cut.
  box.StoreString(std::string(1000, 'q').c_str());
  EXPECT_EQ(std::string(box.GetText()), "qqqqq");
  CEditBox given(0, 0, 200, 3, &font, nullptr, "a long name from a file");
  EXPECT_STREQ(given.GetText(), "a l");
  EXPECT_EQ(given.GetCursor(), 0);
}

TEST_F(EditBoxTest, EditingKeys) {
  CEditBox box(0, 0, 200, 20, &font, nullptr, nullptr);
  Type(box, "abcd");
  box.GetKeys(3);  // Left
  box.GetKeys(3);
  box.GetKeys(8);  // Backspace: removes "b"
  EXPECT_STREQ(box.GetText(), "acd");
  EXPECT_EQ(box.GetCursor(), 1);
  box.GetKeys(7);  // Delete: removes "c"
  EXPECT_STREQ(box.GetText(), "ad");
  Type(box, "X");
  EXPECT_STREQ(box.GetText(), "aXd");
  box.GetKeys(16);  // Home
  EXPECT_EQ(box.GetCursor(), 0);
  box.GetKeys(13);  // Enter at 0: nothing
  EXPECT_FALSE(box.IsEntered());
  box.GetKeys(17);  // End
  EXPECT_EQ(box.GetCursor(), 3);
  box.GetKeys(13);
  EXPECT_TRUE(box.IsEntered());
  box.ClearString();
  EXPECT_STREQ(box.GetText(), "");
  EXPECT_FALSE(box.IsEntered());
}

TEST_F(EditBoxTest, RefusedCharacters) {
  CEditBox box(0, 0, 200, 20, &font, nullptr, nullptr);
  box.SetNoSeparators(true);
  Type(box, "a.b,c/d:e;f\\g\"h%i|j");
  box.GetKeys(167);
  box.GetKeys(-89);
  box.GetKeys(0);
  box.GetKeys(27);
  EXPECT_STREQ(box.GetText(), "abcdefghij");
  CEditBox digits(0, 0, 200, 20, &font, nullptr, nullptr);
  digits.SetDigitsOnly(true);
  Type(digits, "1a2b3");
  EXPECT_STREQ(digits.GetText(), "123");
}

TEST_F(EditBoxTest, ScrollsToKeepTheCursorInView) {
  // "c" is 4 wide, 5 with the extra pixel: 20 pixels show four of them.
  CEditBox box(0, 0, 20, 50, &font, nullptr, nullptr);
  Type(box, "cccccc");
  EXPECT_EQ(box.GetFirstShown(), 2);
  box.GetKeys(16);
  EXPECT_EQ(box.GetFirstShown(), 0);
}

TEST_F(EditBoxTest, ColourCodes) {
  CEditBox box(0, 0, 20, 5, &font, nullptr, nullptr);
  box.SetColor("%777");
  EXPECT_EQ(box.GetColour(), CVideo::TrueToHigh(224, 224, 224));
  box.SetColor("%77");
  box.SetColor("%7777");
  EXPECT_EQ(box.GetColour(), CVideo::TrueToHigh(224, 224, 224));
}

TEST_F(EditBoxTest, ActivationAndBlink) {
  CEditBox box(10, 10, 50, 5, &font, nullptr, nullptr);
  EXPECT_TRUE(box.IsActive());
  EXPECT_EQ(box.Update(Mouse(_CVXEVT_MOUSELBUP_, 10, 11).get()), 0);  // the left edge
  EXPECT_FALSE(box.IsActive());
  EXPECT_EQ(box.Update(Key('a').get()), 0);
  EXPECT_STREQ(box.GetText(), "");
  EXPECT_EQ(box.Update(Mouse(_CVXEVT_MOUSELBUP_, 11, 11).get()), 3);
  EXPECT_TRUE(box.IsActive());
  CVXAnimTickEvent tick(1);
  for (int i = 0; i < 9; ++i) box.Update(&tick);
  EXPECT_TRUE(box.IsCursorShown());
  box.Update(&tick);
  EXPECT_FALSE(box.IsCursorShown());
}

TEST_F(EditBoxTest, DrawsTheTextCursorAndMask) {
  CImage image(40, 8, 16);
  CEditBox box(0, 0, 40, 10, &font, &image, nullptr);
  box.SetColour(0x1234);
  Type(box, "ab");
  box.Draw(DRAW_NORMAL);
  EXPECT_EQ(image.GetPixel16(0, 0), 0x1234);
  EXPECT_EQ(image.GetPixel16(W('a') + W('b'), 0), 0xFFFF);  // the cursor after "ab"
  // A password shows its mask: "*" is 3 wide ('*' % 4 + 1), so the text "d" (1 wide) is hidden.
  CImage masked(40, 8, 16);
  CEditBox password(0, 0, 40, 10, &font, &masked, nullptr);
  password.SetPasswordMask('*');
  password.SetColour(0x1234);
  Type(password, "dd");
  password.Draw(DRAW_NORMAL);
  EXPECT_STREQ(password.GetText(), "dd");
  EXPECT_EQ(masked.GetPixel16(2, 0), 0x1234);  // inside the first "*"
  EXPECT_EQ(masked.GetPixel16(6, 0), 0xFFFF);  // the cursor after two masks
}

}  // namespace
