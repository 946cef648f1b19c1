// The history page: its own list of plain black lines.
#include "reports/HistoryPage.h"

#include "graphics/NewListBox.h"
#include "graphics/Video.h"
#include "script/NewText.h"

CVXEYRHistoryPage::CVXEYRHistoryPage() : CVXTextPage(TextStrings.GetString("EYRHISTORY")) {
  _pList = new CNewListBox(944, 540, LISTBOX_DEFAULT, 0);
  _pList->_TextColour = CVideo::TrueToHigh(0, 0, 0);
  _pList->_DropShadow = false;
  _PageNumber = 21;
}
