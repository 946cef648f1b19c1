#pragma once
// A one-frame picture button that lights up under the mouse: its states are palette shades.
#include "graphics/Btn.h"

class CVXLightedButton : public CVXBtn {
 public:
  CVXLightedButton(const char* bitmap, int number, char hotKey);
  ~CVXLightedButton() override = default;

  void SetUpFrame() override;
  void SetDownFrame() override;
  void SetOverFrame() override;
  void SetDisableFrame() override;
};
