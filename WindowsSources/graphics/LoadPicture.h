#pragma once
// The full-screen loading picture of start-up and game loads, and the fonts' start-up step with
// the dummy sprite.
class CImage;
class CSprite;

extern CSprite* pDummySprite;
extern CImage* pLoadImage;

// The picture for the back buffer's width: "gfx\load_1280.bmp", "gfx\load_1024.bmp" or
// "gfx\load_800.bmp".
const char* LoadPictureName(int backBufferWidth);
// Loads the picture, then draws it at (0, 0) and presents the frame `draws` times; it stays in
// pLoadImage until DropLoadPicture.
void ShowLoadPicture(int draws);
void DropLoadPicture();

// Start-up's font step: the back buffer cleared, the dummy sprite, the seven fonts and the
// battle progress bar's pictures; shut-down frees them.
void InitFontsStep();
void ShutDownFontsStep();
