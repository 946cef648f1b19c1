#pragma once
// A sprite placed in world coordinates and drawn through the map view's transform at the map's
// zoom; units, arrows, province symbols and map effects use it. It can also be drawn once into
// the map surface (static).
#include "graphics/Sprite.h"
#include "mapview/GameMapBase.h"

class CVXParser;

class CSpriteWorld : public CSprite, public CGameMapBase {
 public:
  // The rate a script block gives when it names none.
  static constexpr int DEFAULT_FREQUENCY = 25;
  // Where the bitmaps of sprite script blocks live.
  static constexpr const char* BITMAP_FOLDER = "gfx\\map\\units\\bmp";

  CSpriteWorld();
  explicit CSpriteWorld(const char* file);
  CSpriteWorld(int width, int height, int bits);
  ~CSpriteWorld() override = default;

  // Reads a sprite block ("sprite = { bitmap = .. frames = .. }"), then takes its bitmap, frames,
  // origin, palette and blend; 0. Errors stop through the parser's error.
  int ParseFields(CVXParser& parser) override;
  // Draw type 6 draws at the world position as a plain sprite into the destination (the map
  // surface when static); any other type draws on the back buffer at the map's zoom.
  int Draw(CVXDrawType type) override;
  // Sets the world position and draws with type 6.
  int DrawAt(int x, int y) override;
  void MoveTo(int x, int y) override {
    _WorldX = x;
    _WorldY = y;
  }
  void MoveRel(int dx, int dy) override {
    _WorldX += dx;
    _WorldY += dy;
  }
  void GetPosition(int* x, int* y) const override {
    *x = _WorldX;
    *y = _WorldY;
  }
  // Screen coordinates at the map's zoom.
  bool Within(int x, int y) override;
  // The shared picture and one frame; the origin is centred again by SetTotalFrames.
  bool SetBitmap(const char* file) override;
  // Frame count, a frame chosen at random, the origin at the middle of a frame.
  void SetTotalFrames(int frames) override;
  // Whether the drawn picture meets the screen rectangle (edges included).
  virtual bool Intersecting(int left, int top, int right, int bottom);
  virtual int GetFrequency() const { return _Frequency; }
  virtual void SetFrequency(int frequency) { _Frequency = frequency; }

  // At the centre of the province's bounding box.
  void SetPosition(int province);
  // Drawn into the map surface from now on, or back to the back buffer.
  void MakeStatic();
  void MakeNonStatic();
  bool IsStatic() const { return _Static; }
  void SetZoomOffset(int offset) { _ZoomOffset = offset; }
  int GetZoomOffset() const { return _ZoomOffset; }

 private:
  void InitWorld();
  // The top-left corner of the drawn picture on the screen, written even off screen.
  CPoint ScreenCorner() const;

  int _ZoomOffset = 0;
  int _WorldX = 0;
  int _WorldY = 0;
  int _Frequency = 0;
  bool _Static = false;
};
