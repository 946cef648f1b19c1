#pragma once
// The OK button of the simple message box: a generic text button.
#include "graphics/GenericButton.h"

class CVXOKButton : public CVXGenericButton {
 public:
  CVXOKButton(const char* text, CFont* font, int width) : CVXGenericButton(text, font, width) {}
};
