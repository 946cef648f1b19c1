#pragma once
// Ready-drawn rectangular outlines with an optional title set into the top edge: a filled frame
// in given colours, a black-outlined filled frame, a plain outline, and a four-state clickable
// frame that works as a button. Each draws its picture once, into a private 16-bit image.
#include "graphics/Btn.h"
#include "graphics/Sprite.h"

class CVXSolidFrame : public CSprite {
 public:
  // lineColour -1: dark (116, 101, 94); fillColour -1: (208, 200, 160).
  CVXSolidFrame(int width, int height, const char* title, int lineColour, int fillColour);
};

class CVXBlackFrame : public CSprite {
 public:
  CVXBlackFrame(int width, int height, const char* title);
};

class CVXFrame : public CSprite {
 public:
  CVXFrame(int width, int height, const char* title);
};

class CVXClickableFrame : public CVXBtn {
 public:
  CVXClickableFrame(int width, int height, const char* title);
};

// The outline (and the fill when fill is not negative) of a plain frame in a sprite's image.
void DrawFrameOutline(CImage* image, const char* title, uint16_t line, int fill);
