// The report page's base: its title, place and page number.
#include "reports/Page.h"

#include <cstdio>

#include "graphics/Video.h"
#include "graphics/font.h"

// A null name becomes an empty title, and one longer than 255 characters is cut to fit.
CVXPage::CVXPage(const char* name) { std::snprintf(_Name, sizeof _Name, "%s", name ? name : ""); }

CFont* CVXPage::Font(const char* file) { return gpFontDB ? gpFontDB->GetFont(file) : nullptr; }

int CVXPage::Draw(CVXDrawType) {
  CFont* font = Font(kTitleFont);
  if (font == nullptr) return 0;
  char number[16];
  // Page numbers count from 0 inside the program, so the history page, number 21, prints 22.
  std::snprintf(number, sizeof number, "%d", _PageNumber + 1);
  font->PrintCenter(number, 512, 720, CVideo::pBackBuffer, 0xFFFF);
  return 0;
}
