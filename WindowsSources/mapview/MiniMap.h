#pragma once
// The minimap: a small picture of the whole world at the bottom left of the screen, with a white
// frame around what the map window shows; a click into it recentres the map.
#include <cstdint>
#include <vector>

#include "core/Point.h"
#include "graphics/Drawable.h"
#include "graphics/Rect.h"

class CBitmap;
class CImage;

class CMiniMap : public CDrawable {
 public:
  static constexpr int kLeft = 8;
  static constexpr int kTop = 664;

  CMiniMap();
  ~CMiniMap() override;

  static CPoint GetPosition() { return CPoint{kLeft, kTop}; }
  int GetWidth() const { return _Width; }
  int GetHeight() const { return _Height; }
  bool Within(int x, int y) const;
  CPoint WorldToMinimap(int x, int y) const;
  CPoint MinimapToWorld(int x, int y) const;
  bool Locate(const CPoint* point);
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  void InvalidateMiniMap() { _NeedsCopy = true; }
  void DrawLocator(int focusX, int focusY, int zoom, const CRect* window);
  void Box(int x1, int y1, int x2, int y2);
  void EraseBox();

  bool bShown = true;

 private:
  void BltMiniMap();

  int _Width = 0;
  int _Height = 0;
  double _ScaleX = 0;
  double _ScaleY = 0;
  CImage* _Image = nullptr;
  CBitmap* _Size = nullptr;
  CBitmap* _Source = nullptr;
  bool _NeedsCopy = true;
  // Back-buffer offsets and pixels under the last frame, in the order they were overwritten.
  std::vector<int32_t> _Saved;
  std::vector<uint16_t> _SavedPixels;
};
