// The battles' progress bar: the shared pictures and the composition at a fraction.
#include "graphics/ProgressBar.h"

#include "core/NotBuilt.h"
#include "graphics/imagebase.h"

CSprite* CVXProgressBar::_pTypeA = nullptr;
CSprite* CVXProgressBar::_pTypeB = nullptr;
CSprite* CVXProgressBar::_pMarker = nullptr;

namespace {

// The size of picture A, loaded once for the measure when Init has not run.
CRect PictureA() {
  if (CVXProgressBar::_pTypeA)
    return CRect(0, 0, CVXProgressBar::_pTypeA->GetWidth(), CVXProgressBar::_pTypeA->GetHeight());
  CSprite probe(CVXProgressBar::kTypeA);
  const int w = probe.GetWidth() > 0 ? probe.GetWidth() : 1;
  const int h = probe.GetHeight() > 0 ? probe.GetHeight() : 1;
  return CRect(0, 0, w, h);
}

}  // namespace

CVXProgressBar::CVXProgressBar() : CSprite(PictureA().Width(), PictureA().Height(), 16) {}

void CVXProgressBar::Init() {
  if (_pTypeA == nullptr) _pTypeA = new CSprite(kTypeA);
  if (_pTypeB == nullptr) _pTypeB = new CSprite(kTypeB);
  if (_pMarker == nullptr) _pMarker = new CSprite(kMarker);
}

void CVXProgressBar::DeInit() {
  delete _pTypeA;
  delete _pTypeB;
  delete _pMarker;
  _pTypeA = _pTypeB = _pMarker = nullptr;
}

void CVXProgressBar::ReDraw(float fraction) {
  if (_pImage == nullptr || !_pImage->HasPixels()) return;
  if (_pTypeA == nullptr || _pTypeB == nullptr || _pMarker == nullptr) {
    ReportNotBuilt("the progress bar's pictures (CVXProgressBar::Init)");
    return;
  }
  if (!(fraction >= 0.0f)) fraction = 0.0f;  // NaN as well
  if (fraction >= 1.0f) fraction = 0.9999f;
  const int width = _pImage->GetWidth(), height = _pImage->GetHeight();
  _pTypeA->SetDestinationImage(_pImage);
  _pTypeA->DrawAt(0, 0);
  int x = static_cast<int>(static_cast<float>(width) * fraction);
  if (x > width - 1) x = width - 1;
  _Boundary = x;
  // B's columns from the boundary on, at their own places.
  if (CImage* b = _pTypeB->GetImage()) b->DrawPart(x, 0, CRect(x, 0, width, height), _pImage);
  const int markerWidth = _pMarker->GetWidth();
  int mx = x - markerWidth / 2;
  if (mx < 0) mx = 0;
  if (mx >= width - markerWidth) mx = width - markerWidth - 1;
  _MarkerX = mx;
  _pMarker->SetDestinationImage(_pImage);
  _pMarker->DrawAt(mx, 0);
  _pTypeA->SetDestinationImage(nullptr);
  _pMarker->SetDestinationImage(nullptr);
}
