// The lighted menu button: states shown by palette shade on one frame.
#include "graphics/MenuBtn.h"

#include "graphics/Palette.h"

CVXLightedMenuButton::CVXLightedMenuButton(const char* bitmap, int number, char hotKey)
    : CVXMenuBtn(bitmap, number, hotKey) {
  SetTotalFrames(1);
  SetUpFrame();
}

void CVXLightedMenuButton::SetUpFrame() { SetLight(CPalette::kNormal); }
void CVXLightedMenuButton::SetDownFrame() { SetLight(CPalette::kOneAndHalf); }
void CVXLightedMenuButton::SetOverFrame() { SetLight(CPalette::kOneAndHalf); }
void CVXLightedMenuButton::SetDisableFrame() { SetLight(CPalette::kHalf); }
