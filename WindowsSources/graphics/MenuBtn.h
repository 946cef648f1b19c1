#pragma once
// Menu buttons: the four-frame button of menus and radio groups, with its place relative to
// the group that holds it, and the lighted kind of one frame whose states show as palette
// shades.
#include "graphics/Btn.h"

class CVXMenuBtn : public CVXBtn {
 public:
  CVXMenuBtn(const char* bitmap, int number, char hotKey) : CVXBtn(bitmap, number, hotKey) {}
  // A blank picture of its own (8 or 16 bits) for the owner to draw its frames on.
  CVXMenuBtn(int width, int height, int bits) : CVXBtn(width, height, bits) {}
  ~CVXMenuBtn() override = default;

  // The button's offset from its group's origin.
  void SetGroupOffset(int x, int y) {
    _GroupX = x;
    _GroupY = y;
  }
  int GetGroupOffsetX() const { return _GroupX; }
  int GetGroupOffsetY() const { return _GroupY; }

 private:
  int32_t _GroupX = 0;
  int32_t _GroupY = 0;
};

class CVXLightedMenuButton : public CVXMenuBtn {
 public:
  CVXLightedMenuButton(const char* bitmap, int number, char hotKey);
  ~CVXLightedMenuButton() override = default;

  // Up normal, over and down one and a half, disabled half; the frame stays.
  void SetUpFrame() override;
  void SetDownFrame() override;
  void SetOverFrame() override;
  void SetDisableFrame() override;
};
