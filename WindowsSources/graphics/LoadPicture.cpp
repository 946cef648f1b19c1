// The loading picture and the fonts' start-up step.
#include "graphics/LoadPicture.h"

#include "core/Debug.h"
#include "graphics/ProgressBar.h"
#include "graphics/Sprite.h"
#include "graphics/Video.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"

// Holds one full-screen picture and one dummy sprite in globals, each freed and nulled by its own
// call. The picture is drawn and presented directly, with no frame loop; the font shut-down undoes
// the font step in reverse order.
CSprite* pDummySprite = nullptr;
CImage* pLoadImage = nullptr;

const char* LoadPictureName(int backBufferWidth) {
  if (backBufferWidth == 1280) return "gfx\\load_1280.bmp";
  if (backBufferWidth == 1024) return "gfx\\load_1024.bmp";
  return "gfx\\load_800.bmp";
}

void ShowLoadPicture(int draws) {
  // Frees a picture left by an earlier call; without a back buffer the function then ends with
  // pLoadImage null.
  DropLoadPicture();
  if (CVideo::pBackBuffer == nullptr) return;
  pLoadImage = new CImage(LoadPictureName(CVideo::GetBackBufferWidth()));
  for (int i = 0; i < draws; ++i) {
    pLoadImage->Draw(0, 0, nullptr, CVideo::pBackBuffer, nullptr);
    CVideo::Update();
  }
}

void DropLoadPicture() {
  delete pLoadImage;
  pLoadImage = nullptr;
}

void InitFontsStep() {
  if (CVideo::pBackBuffer) CVideo::pBackBuffer->Fill16Bit(0);
  mydebug("Backbuffer cleared\r\n");
  if (pDummySprite == nullptr) pDummySprite = new CSprite();
  InitFonts();
  CVXProgressBar::Init();
}

void ShutDownFontsStep() {
  CVXProgressBar::DeInit();
  ShutDownFonts();
  delete pDummySprite;
  pDummySprite = nullptr;
}
