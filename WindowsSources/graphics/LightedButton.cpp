// The lighted picture button: up normal, over and down lighter, disabled darker, one frame.
#include "graphics/LightedButton.h"

#include "graphics/Palette.h"

CVXLightedButton::CVXLightedButton(const char* bitmap, int number, char hotKey)
    : CVXBtn(bitmap, number, hotKey) {
  SetTotalFrames(1);
  SetUpFrame();
}

void CVXLightedButton::SetUpFrame() { SetLight(CPalette::kNormal); }
void CVXLightedButton::SetDownFrame() { SetLight(CPalette::kOneAndHalf); }
void CVXLightedButton::SetOverFrame() { SetLight(CPalette::kOneAndHalf); }
void CVXLightedButton::SetDisableFrame() { SetLight(CPalette::kHalf); }
