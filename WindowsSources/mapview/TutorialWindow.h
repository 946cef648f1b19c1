#pragma once
// A window of the tutorial's script: a heading and a body text in a tiled window at the default
// place, opened by one step and closed by another.
#include "graphics/InterfaceWindow.h"

class CTutorialWindow : public CInterfaceWindow {
 public:
  static constexpr int kWindowWidth = 384;

  CTutorialWindow(CVXCountryID country, const char* heading, const char* body);
  void Init() override;
  int GetWindowHeight() const { return _WindowHeight; }

 private:
  int _WindowHeight = 0;
};
