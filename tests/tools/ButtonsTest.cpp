// The generated button file read back through the game's button table: every id has its button
// of the written kind, pictures of their sizes, texts, shortcuts and the map-mode group; two
// runs write the same bytes.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "graphics/Bitmap.h"
#include "graphics/ButtonDB.h"
#include "graphics/InterfaceButton.h"
#include "graphics/Sprite.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"
#include "script/NewText.h"
#include "script/lexer.h"
#include "tests/core/DataFolderFixture.h"
#include "tests/tools/GeneratedDataFolder.h"
#include "tools/datagen/Buttons.h"

namespace {

// Builds a CVXButtonDB from the generated config\buttons.txt and compares each button with the
// manifest entry behind it. The GeneratedButtons fixture readies the lexer tokens, text strings
// and a font before a test makes its table, and drops the table before clearing the sprite cache,
// texts and font database. The picture test goes round the table and opens the bitmaps and their
// raw bytes. ButtonWriter runs the writer itself, twice, into two folders.
class GeneratedButtons : public InGeneratedDataFolder {
 protected:
  void SetUp() override {
    InGeneratedDataFolder::SetUp();
    CLexer::InitTokens();
    // A fatal failure here skips the test body, but gtest still calls TearDown, which therefore
    // has to cope with an empty table.
    ASSERT_TRUE(TextStrings.Init(0));
    ASSERT_EQ(font.Init("gfx\\fonts\\eurostilecond14.bmp", 14), 1);
  }
  void TearDown() override {
    // Reset by hand because the fixture's members are destroyed only after TearDown, when the
    // cache, texts and font database are already gone.
    table.reset();
    CSprite::ClearCache();
    TextStrings.DeleteAll();
    delete gpFontDB;
    // The global outlives this test, so it must not keep pointing at the deleted database.
    gpFontDB = nullptr;
    InGeneratedDataFolder::TearDown();
  }

  CFont font;
  std::unique_ptr<CVXButtonDB> table;
};

TEST_F(GeneratedButtons, EveryIdHasItsButton) {
  table = std::make_unique<CVXButtonDB>("config\\buttons.txt");
  const auto& manifest = datagen::ButtonManifest();
  ASSERT_EQ(manifest.size(), 61u);
  for (size_t i = 0; i < manifest.size(); ++i) {
    const datagen::ButtonEntry& entry = manifest[i];
    SCOPED_TRACE(entry.name);
    // Manifest and ButtonDefs are paired by position, so reordering one without the other shifts
    // the pairs. Ids have gaps: 9 and 10 yield no button below.
    const int id = ButtonDefs[i].id;
    CVXInterfaceBaseBtn* button = table->GetButton(id);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetNumber(), id);
    EXPECT_EQ(button->IsGeneric(), entry.kind == datagen::ButtonKind::Generic);
    EXPECT_EQ(button->IsLighted(), entry.kind == datagen::ButtonKind::Lighted);
    EXPECT_EQ(dynamic_cast<CVXInterfaceHoldButton*>(button) != nullptr,
              entry.kind == datagen::ButtonKind::Hold);
    // Its own picture, not the stand-in.
    EXPECT_EQ(button->GetTotalFrames(), 4);
    // This is the width of one frame; the bitmap holds four side by side, as the picture test
    // checks.
    EXPECT_EQ(button->GetWidth(), entry.frameWidth);
    EXPECT_EQ(button->GetHeight(), entry.height);
    if (entry.icon) EXPECT_EQ(button->GetIcon().GetWidth(), 16);
    EXPECT_EQ(button->HasShadow(), entry.shadow);
    EXPECT_STREQ(button->GetUpperText(), entry.upper);
    // A null lower text in the manifest comes back as an empty string, and EXPECT_STREQ treats
    // null and "" as different.
    EXPECT_STREQ(button->GetLowerText(), entry.lower ? entry.lower : "");
    EXPECT_EQ(button->GetUpList().GetSize(), entry.mapMode ? 12 : 0);
    if (entry.kind == datagen::ButtonKind::Generic)
      EXPECT_EQ(button->GetImage()->GetBitsPerPixel(), 16) << "the label is printed on a copy";
  }
  EXPECT_EQ(table->GetButton(9), nullptr);
  EXPECT_EQ(table->GetButton(10), nullptr);
  EXPECT_EQ(table->GetButton(BUTTON_PAUSE)->GetHotKey(), 19);
  EXPECT_EQ(table->GetButton(BUTTON_ZOOM_IN)->GetHotKey(), '+');
  EXPECT_EQ(table->GetButton(BUTTON_QUICK_SAVE)->GetHotKey(), 351);
  EXPECT_EQ(table->GetButton(BUTTON_GAME_SETTING)->GetHotKey(), 346);
  EXPECT_EQ(table->GetButton(BUTTON_LOCATE_ARMIES)->GetHotKey(), 0);
}

TEST_F(GeneratedButtons, MapModesFormOneGroup) {
  table = std::make_unique<CVXButtonDB>("config\\buttons.txt");
  CVXInterfaceBaseBtn* weather = table->GetButton(BUTTON_MAPMODE_WEATHER);
  CVXInterfaceBaseBtn* normal = table->GetButton(BUTTON_MAPMODE_NORMAL);
  weather->SetShowPos(CPoint{8, 744});
  normal->SetShowPos(CPoint{32, 744});
  table->Show(BUTTON_MAPMODE_WEATHER);
  table->Show(BUTTON_MAPMODE_NORMAL);
  normal->ForceOnDown();
  EXPECT_TRUE(normal->isDown());
  // Normal is known to be down by now, so finding it up afterwards is the effect of this press and
  // not its starting state.
  weather->ForceOnDown();
  EXPECT_TRUE(weather->isDown());
  EXPECT_TRUE(normal->isUp());
}

TEST_F(GeneratedButtons, PicturesAreEightBitAndMostlyRunLength) {
  int rle = 0, pictures = 0;
  for (const datagen::ButtonEntry& entry : datagen::ButtonManifest()) {
    const std::string folder = entry.kind == datagen::ButtonKind::Lighted
                                   ? "gfx\\interface\\piw\\buildings\\"
                                   : "gfx\\interface\\button area\\";
    std::string name = entry.name;
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string file = folder + "btn_" + name + ".bmp";
    SCOPED_TRACE(file);
    CBitmap bitmap(file.c_str());
    EXPECT_EQ(bitmap.GetBitsPerPixel(), 8);
    EXPECT_EQ(bitmap.GetWidth(), entry.frameWidth * 4);
    ++pictures;
    std::string slashed = file;
    for (char& c : slashed)
      if (c == '\\') c = '/';
    std::ifstream in(slashed, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // Byte 30 is the low byte of the BMP compression field (14 bytes of file header plus 16), and
    // 1 means RLE8. The size check also covers a file that did not open.
    if (bytes.size() > 30 && bytes[30] == 1) ++rle;
  }
  // With 61 pictures the integer half is 30, so at least 31 must be run-length coded.
  EXPECT_GT(rle, pictures / 2);
}

class ButtonWriter : public DataFolderTest {};

TEST_F(ButtonWriter, TwoRunsWriteTheSameBytes) {
  std::string error;
  ASSERT_TRUE(datagen::WriteButtons("one", error)) << error;
  ASSERT_TRUE(datagen::WriteButtons("two", error)) << error;
  for (const char* file : {"config/buttons.txt", "gfx/interface/button area/btn_pause.bmp",
                           "gfx/interface/button area/icon_view_army.bmp",
                           "gfx/interface/piw/buildings/btn_editor_aa.bmp"}) {
    const std::string one = ReadFile(std::string("one/") + file);
    // Two empty results would compare equal and prove nothing.
    EXPECT_FALSE(one.empty()) << file;
    EXPECT_EQ(one, ReadFile(std::string("two/") + file)) << file;
  }
}

}  // namespace
