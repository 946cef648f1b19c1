#pragma once
// The title buttons of a report table: a radio group of one button per column, the selected one
// (the sort column) kept down, each a blank picture of four frames with the title printed in the
// frame's colour.
#include <string>
#include <vector>

#include "graphics/NewRadioButton.h"
#include "graphics/Rect.h"

class CFont;
class CVXMenuBtn;

class CVXTableHeader : public CNewRadioButton {
 public:
  CVXTableHeader() = default;

  // The button of a column of the width, numbered by the columns before it.
  CVXMenuBtn* AddColumn(const char* title, bool centred, int width);

  void SetFont(CFont* font) { _pFont = font; }
  CFont* GetFont() const { return _pFont; }
  CRect& GetRect() { return _Rect; }
  int GetHeight() const { return 24; }
  // The titles in the order of their columns.
  const std::vector<std::string>& GetTitles() const { return _Titles; }

 private:
  CFont* _pFont = nullptr;
  CRect _Rect;
  std::vector<std::string> _Titles;
};
