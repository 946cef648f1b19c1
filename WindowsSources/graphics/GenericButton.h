#pragma once
// The standard text button of windows and dialogs: four frames taken from a ready-made canvas
// chosen by width, with the label printed centred on each frame. Widths worked out from the
// label use the end and centre pieces of two shared tile sets, "tb" (large) and "tbsmall".
#include <string>

#include "graphics/Btn.h"

class CFont;
class CImage;

class CGenericTiles {
 public:
  enum { CENTRE = 0, LEFT = 4, RIGHT = 8 };
  ~CGenericTiles() { Destroy(); }
  void Init(const char* name);
  void Destroy();
  bool IsLoaded() const { return _Sprites[0] != nullptr; }
  // The piece of a state (0 plain, 1 over, 2 down, 3 disabled) and a kind (CENTRE, LEFT, RIGHT).
  CSprite* Piece(int kind, int state) const { return _Sprites[kind + state]; }

 private:
  CSprite* InitSprite(const char* file);
  CSprite* _Sprites[12] = {};
};

class CVXGenericButton : public CVXBtn {
 public:
  static constexpr int kLabelSize = 256;

  explicit CVXGenericButton(const char* bitmap);
  CVXGenericButton();
  CVXGenericButton(const char* text, const char* downText, CFont* font, int width);
  CVXGenericButton(const char* text, CFont* font, int width);
  CVXGenericButton(const char* text, int number, int x, int y, int width, CImage* dest);
  ~CVXGenericButton() override = default;

  const char* GetName() override { return _Label; }

  // Loads both tile sets (start-up) and frees them (shut-down).
  static void InitSprites();
  static void DeInitSprites();
  // The small set for fonts below 15 pixels, else the large one.
  static CGenericTiles& GetTiles(CFont* font);
  static int GetNeededCenterBlocks(CFont* font, const char* text);
  // The canvas picture for a button width.
  static const char* CanvasFor(int width);

  void Reconstruct(const char* text, CFont* font, int width, const char* downText);

 protected:
  char _Label[kLabelSize] = {};

  static CGenericTiles _Large;
  static CGenericTiles _Small;
};
