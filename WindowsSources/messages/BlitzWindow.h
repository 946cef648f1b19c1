#pragma once
// The blitz window: the usable neighbours of a province as radio buttons; OK sends the chosen
// one as blitz destination to every selected unit.
#include <vector>

#include "graphics/Window.h"

class CNewRadioButton;
class CVXGenericButton;

class CBlitzWindow : public CWindow {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 176;
  static constexpr int kMaxUnits = 256;

  explicit CBlitzWindow(int province);
  ~CBlitzWindow() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  // One global blitz-destination event per selected unit.
  void Go();

  const std::vector<int>& GetNeighbours() const { return _Neighbours; }
  CNewRadioButton* GetRadio() const { return _pRadio; }
  CVXGenericButton* GetOK() const { return _pOK; }

 private:
  // The radio buttons and OK at their places in the window, moved by (dx, dy).
  void PlaceButtons(int dx, int dy);

  int32_t _Province;
  CVXGenericButton* _pOK = nullptr;
  std::vector<int> _Neighbours;
  CNewRadioButton* _pRadio = nullptr;
  bool _RaisedPause = false;
};
