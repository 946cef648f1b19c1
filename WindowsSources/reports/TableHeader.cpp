// The report table's title buttons: their pictures and the radio group they form.
#include "reports/TableHeader.h"

#include <algorithm>
#include <cstdio>

#include "graphics/MenuBtn.h"
#include "graphics/SpriteList.h"
#include "graphics/font.h"

CVXMenuBtn* CVXTableHeader::AddColumn(const char* title, bool centred, int width) {
  const char* text = title ? title : "";
  _Titles.push_back(text);
  const int frameWidth = (width / 4) * 4 + 6;
  const int fontHeight = _pFont ? _pFont->GetHeight() : 0;
  const int height = fontHeight + 8;
  auto* button = new CVXMenuBtn(frameWidth * 4, height, 16);
  button->SetTotalFrames(4);
  button->SetNumber(GetSize());
  // The title's blank is transparent: the whole button takes the clicks.
  button->SetWholeBox(true);
  if (_pFont != nullptr && button->GetImage() != nullptr) {
    // Up black, over and down gold, disabled grey.
    static const char* const kFormats[4] = {"%%000%s", "%%067%s", "%%067%s", "%%555%s"};
    const int length = _pFont->Length(text);
    const int shift = centred ? std::max(frameWidth / 2 - length / 2 - 5, 0) : 2;
    const int y = std::max((height - fontHeight) / 2, 0);
    for (int k = 0; k < 4; ++k) {
      char label[300];
      std::snprintf(label, sizeof label, kFormats[k], text);
      _pFont->Print(label, k * frameWidth + 9 + shift, y, button->GetImage(), 0);
    }
  }
  GetList()->AddTail(button);
  SetSelected(GetSelected());
  return button;
}
