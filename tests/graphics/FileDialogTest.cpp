// The file dialog over a real folder: the listing, choosing a file, confirming, folder lines,
// refused characters, long names and folders that cannot be read.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "graphics/Btn.h"
#include "graphics/EditBox.h"
#include "graphics/FileDialog.h"
#include "graphics/NewListBox.h"
#include "tests/graphics/WidgetFixture.h"

using namespace inputtest;

namespace {

// Runs the dialog over files written for each test. With the default files the list holds four
// lines: 0 the parent, 1 the folder "sub", 2 the file "a" and 3 the file "c".
class FileDialogTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    panel = std::make_unique<CSprite>(320, 420, 16);
    WriteFile("saves/game/a.vxg", "x");
    WriteFile("saves/game/note.txt", "x");
    // Contains the extension but does not end with it, so it must not be listed.
    WriteFile("saves/game/b.vxg.bak", "x");
    // Listed as "c": the shown name ends at the first full stop, not at the last.
    WriteFile("saves/game/c.d.vxg", "x");
    // The file is there only to make the folder "sub" exist.
    WriteFile("saves/game/sub/keep", "x");
  }

  // Collects the stored texts with their colour codes, so the tests can tell the parent, folders
  // and files apart by their prefix.
  std::vector<std::string> Lines(CFileDialog& dialog) {
    std::vector<std::string> lines;
    for (auto it = dialog.GetList()->Head(); !it.IsNone(); it = it.Next())
      lines.push_back(static_cast<CNewListBoxString*>(*it)->GetFullText());
    return lines;
  }

  // Line i of the list, which stands at (42, 64) with lines 3 pixels high.
  void ClickLine(CFileDialog& dialog, int i) {
    dialog.Update(Mouse(_CVXEVT_MOUSELBUP_, 50, 64 + 3 * i + 1).get());
  }

  // A button needs the press and the release, both inside it.
  void ClickOK(CFileDialog& dialog) {
    CVXBtn* ok = dialog.GetOKButton();
    dialog.Update(Mouse(_CVXEVT_MOUSELBDOWN_, ok->GetX() + 10, ok->GetY() + 10).get());
    dialog.Update(Mouse(_CVXEVT_MOUSELBUP_, ok->GetX() + 10, ok->GetY() + 10).get());
  }

  std::unique_ptr<CSprite> panel;
};

TEST_F(FileDialogTest, ListsFoldersThenFilesWithoutExtension) {
  CFileDialog dialog("Save", panel.get(), "new", "saves\\game", "vxg");
  EXPECT_EQ(Lines(dialog),
            (std::vector<std::string>{"%070[ . . ]", "%373[sub]", "%766a", "%766c"}));
  auto* parent = static_cast<CSelectableListBoxString*>(*dialog.GetList()->Head());
  EXPECT_EQ(parent->_Value, 131072);
  EXPECT_STREQ(dialog.GetNameField()->GetText(), "new");
}

TEST_F(FileDialogTest, ChoosingAFileAndConfirming) {
  CFileDialog dialog("Save", panel.get(), "new", "saves\\game", "vxg");
  ClickLine(dialog, 2);
  EXPECT_STREQ(dialog.GetNameField()->GetText(), "a");
  EXPECT_FALSE(dialog.IsDone());
  ClickOK(dialog);
  EXPECT_TRUE(dialog.IsDone());
  EXPECT_TRUE(dialog.IsConfirmed());
  // The caller owns the returned array and must free it with delete[]. The path carries the name
  // without its extension.
  std::unique_ptr<char[]> path(dialog.GetSelected());
  EXPECT_STREQ(path.get(), "saves\\game\\a");
}

TEST_F(FileDialogTest, OKWithAFolderLineDoesNothing) {
  CFileDialog dialog("Save", panel.get(), "new", "saves\\game", "vxg");
  // The selection survives the press; the list clears it only on releases it receives.
  ClickLine(dialog, 1);
  // Makes sure the folder line really is selected; otherwise the check at the end would not show
  // that OK refuses a folder.
  ASSERT_NE(dialog.GetList()->GetSelection(), nullptr);
  CVXBtn* ok = dialog.GetOKButton();
  dialog.Update(Mouse(_CVXEVT_MOUSELBDOWN_, ok->GetX() + 10, ok->GetY() + 10).get());
  dialog.Update(Mouse(_CVXEVT_MOUSELBUP_, ok->GetX() + 10, ok->GetY() + 10).get());
  EXPECT_FALSE(dialog.IsDone());
}

TEST_F(FileDialogTest, CancelEndsUnconfirmed) {
  CFileDialog dialog("Save", panel.get(), "new", "saves\\game", "vxg");
  CVXBtn* cancel = dialog.GetCancelButton();
  dialog.Update(Mouse(_CVXEVT_MOUSELBDOWN_, cancel->GetX() + 10, cancel->GetY() + 10).get());
  dialog.Update(Mouse(_CVXEVT_MOUSELBUP_, cancel->GetX() + 10, cancel->GetY() + 10).get());
  // A cancelled dialog is done as well, so a caller has to ask IsConfirmed before using the
  // result.
  EXPECT_TRUE(dialog.IsDone());
  EXPECT_FALSE(dialog.IsConfirmed());
}

TEST_F(FileDialogTest, NameFieldRefusesAFullStopAndConfirmsWithEnter) {
  CFileDialog dialog("Save", panel.get(), nullptr, "saves\\game", "vxg");
  // 17 is End and 13 is Enter. Enter is ignored while the cursor is at 0, so End goes first. The
  // int{} around the letters gives the list a single element type, which the loop needs.
  for (int key : {int{'x'}, int{'.'}, int{'y'}, 17, 13}) dialog.Update(Key(key).get());
  EXPECT_STREQ(dialog.GetNameField()->GetText(), "xy");
  EXPECT_TRUE(dialog.IsDone());
  EXPECT_TRUE(dialog.IsConfirmed());
}

TEST_F(FileDialogTest, LongNamesAreCutSafely) {
  // Names as long as the file system allows: a folder line of 257 characters and a file name
  // longer than the name field.
  WriteFile("saves/game/" + std::string(251, 'f') + "/keep", "x");
  WriteFile("saves/game/" + std::string(250, 'n') + ".vxg", "x");
  CFileDialog dialog("Save", panel.get(), "new", "saves\\game", "vxg");
  const auto lines = Lines(dialog);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[1].size(), CFileDialog::kLineLength);
  EXPECT_EQ(lines[1].substr(0, 6), "%373[f");
  ClickLine(dialog, 5);
  // Of the 250 characters the name field keeps 128, and the path below is built from that cut name
  // rather than from the full one on disk.
  EXPECT_EQ(std::string(dialog.GetNameField()->GetText()), std::string(128, 'n'));
  std::unique_ptr<char[]> path(dialog.GetSelected());
  EXPECT_EQ(std::string(path.get()), "saves\\game\\" + std::string(128, 'n'));
}

TEST_F(FileDialogTest, UnreadableFolderListsOnlyTheParent) {
  CFileDialog dialog("Save", panel.get(), "new", "saves\\none", "vxg");
  EXPECT_EQ(Lines(dialog), (std::vector<std::string>{"%070[ . . ]"}));
  // Nothing is compared here: drawing a list with a single line just has to finish.
  dialog.Draw(DRAW_NORMAL);
}

}  // namespace
