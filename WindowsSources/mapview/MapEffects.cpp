// Map markers and effects: counters at provinces, fading counters, play-once animations and
// landscape pictures.
#include "mapview/MapEffects.h"

#include <algorithm>
#include <cstdio>

#include "frontend/NewFrontEnd.h"
#include "graphics/DisplayList.h"
#include "graphics/Palette.h"
#include "graphics/Sound.h"
#include "graphics/imagebase.h"
#include "map/Province.h"
#include "mapview/GameMapBase.h"
#include "session/EventClasses.h"

namespace {

constexpr int kShowUnits = 1;
constexpr int kOpaque = 32;

bool InFrontEnd() { return gFrontEnd.IsActive(); }

// The province's state the markers draw by: hidden (dimmed) and on the map yet.
const CProvince* Province(int id) { return CProvince::GetProvince(id); }

void Dim(CSprite& sprite, const CProvince* province) {
  // An unknown province counts as hidden and gives half light.
  sprite.SetLight(province != nullptr && province->IsViewable() ? CPalette::kNormal
                                                                : CPalette::kHalf);
}

}  // namespace

// ---- Counters at provinces ----

int CProvinceSprite::Update(CVXEvent* event) {
  // The front end test comes first, so the counter gets no further events once the front end is
  // active.
  if (InFrontEnd()) return 1;
  return CUnitSprite::Update(event);
}

int CProvinceSprite::Draw(CVXDrawType type) {
  const CProvince* province = Province(_Province);
  Dim(*GetSprite(), province);
  if (province == nullptr || !province->IsOnMap()) return 0;
  // A strait marker ignores the colour mode, while an ordinary counter needs the units flag. Both
  // have already passed the on-map test above.
  if ((CGameMapBase::MapMode.flags & kShowUnits) || IsStraits()) return CUnitSprite::Draw(type);
  return 0;
}

CFadingProvinceSprite::CFadingProvinceSprite(const UnitSpriteDescriptor& unit, int province,
                                             CPoint at)
    : CProvinceSprite(province) {
  // The descriptor is copied into this sprite's own state, so the fading counter does not depend
  // on the lost unit staying alive.
  SetAll(unit.country, unit.type, unit.action, unit.direction, unit.level);
  MoveTo(at.x, at.y);
}

int CFadingProvinceSprite::Update(CVXEvent* event) {
  if (event != nullptr && event->GetType() == _CVXEVT_TICK_ANIMATIONS_) {
    // Only animation ticks advance the fade; other events, or none, leave the elapsed time as it
    // is.
    _Elapsed += static_cast<int>(static_cast<CVXAnimTickEvent*>(event)->GetBlock()->ticks);
    // The alpha falls from 32 to 0 in whole steps over the duration. With 180 ticks, 5 elapsed
    // still give 32, 6 give 31 and 90 give 16. A long tick can overshoot: 200 elapsed would give
    // 32 - 35 = -3, which the clamp turns into 0.
    const int level = kOpaque - static_cast<int>(_Elapsed * 32.0 / _Duration);
    GetSprite()->SetAlpha(std::clamp(level, 0, kOpaque));
    if (_Elapsed >= _Duration) return 1;
  }
  // Until the time is up the base class decides, so an active front end also removes a fading
  // counter early.
  return CProvinceSprite::Update(event);
}

int CFadingProvinceSprite::Draw(CVXDrawType type) {
  const CProvince* province = Province(_Province);
  // This is stricter than the base class, which would only dim the counter: in a hidden province
  // the fading counter is not drawn at all. Its time still runs, because Update does not look at
  // the province.
  if (province == nullptr || !province->IsViewable()) return 0;
  return CProvinceSprite::Draw(type);
}

// ---- Played once ----

CPlayOnceSprite::CPlayOnceSprite(const char* bitmap, const char* palette, int frequency,
                                 int province)
    : CSpriteWorld(bitmap), _Province(province) {
  // A null palette name skips the lookup and sets no local palette.
  if (palette != nullptr) SetLocalPalette(CPalette::FindPalette(palette));
  SetFrequency(frequency);
  SetFrameDelay(frequency);
  SetFrameCounter(0);
  SetFrame(0);
}

int CPlayOnceSprite::Update(CVXEvent* event) {
  // The frame is tested before the animation moves on, so the last frame stays until the following
  // update. With 20 frames the sprite is removed when an update finds it at frame 19. The total
  // must therefore be right before the sprite gets its first update.
  if (InFrontEnd() || GetFrame() >= GetTotalFrames() - 1) return 1;
  // The base class result is dropped, so only the test above can end the animation.
  CSpriteWorld::Update(event);
  return 0;
}

int CPlayOnceSprite::Draw(CVXDrawType type) {
  const CProvince* province = Province(_Province);
  Dim(*this, province);
  if (province == nullptr || !province->IsOnMap()) return 0;
  return CSpriteWorld::Draw(type);
}

void ShowNukeBlast(int province) {
  constexpr int kFrames = 116;
  constexpr int kFrameDelay = 5;
  constexpr int kPriority = 501;
  constexpr int kBlastSound = 14;
  // The picture and the sound are independent: without a display list the blast is still heard,
  // and without sound it is still seen.
  if (gpDisplayList != nullptr) {
    // The display list deletes it once it reports its last frame.
    auto* blast = new CPlayOnceSprite("gfx\\map\\nuke_blast.bmp", "nuke_blast_palette.bmp",
                                      kFrameDelay, province);
    const CPoint at = CGameMapBase::GetCenterPoint(province);
    blast->MoveTo(at.x, at.y);
    // The frame total is set before the sprite is added, because Update compares against it to
    // decide when to end.
    blast->SetTotalFrames(kFrames);
    blast->SetFrame(0);
    gpDisplayList->Add(blast, kPriority, DRAW_NORMAL);
  }
  if (gpSound != nullptr) gpSound->Play(kBlastSound);
}

void ShowFlak(int province) {
  constexpr int kFrames = 20;
  constexpr int kFrameDelay = 5;
  constexpr int kPriority = 501;
  const CProvince* p = CProvince::GetProvince(province);
  // Both tests come before the sprite is made, so nothing is allocated that the display list would
  // not take over. The province is needed below for the position of its guns.
  if (gpDisplayList == nullptr || p == nullptr) return;
  // The display list deletes it once it reports its last frame.
  auto* flak = new CPlayOnceSprite("gfx\\map\\flak.bmp", "flak_palette.bmp", kFrameDelay, province);
  flak->SetTotalFrames(kFrames);
  flak->SetFrame(0);
  flak->SetFrameCounter(0);
  flak->SetFrameDelay(kFrameDelay);
  flak->SetStopAtEnd(false);
  // The burst rises from the guns.
  const CMapPoint& guns = p->GetResourcePoint();
  // The y is reduced by half the picture's height: a picture 60 pixels high is placed 30 above the
  // guns' point.
  flak->MoveTo(guns.x, guns.y - flak->GetHeight() / 2);
  gpDisplayList->Add(flak, kPriority, DRAW_NORMAL);
}

// ---- Landscape ----

void CTerrainSprite::SetType(int terrain, int variant) {
  // The terrain number is the index into this table, so the order of the rows matters. Each bitmap
  // name is a format string that takes exactly one integer, the variant: terrain 2 with variant 3
  // gives Mountain3.bmp and the mountain palette.
  static constexpr struct {
    const char* bitmap;
    const char* palette;
  } kLandscapes[] = {
      {"gfx\\map\\landscape\\Plains%d.bmp", "landscape_palette.bmp"},
      {"gfx\\map\\landscape\\trees%d.bmp", "trees_palette.bmp"},
      {"gfx\\map\\landscape\\Mountain%d.bmp", "mountain_palette.bmp"},
      {"gfx\\map\\landscape\\Desert%d.bmp", "desert_palette.bmp"},
      {"gfx\\map\\landscape\\Marsh%d.bmp", "marsh_palette.bmp"},
      {"gfx\\map\\landscape\\hills%d.bmp", "hills_palette.bmp"},
      {"gfx\\map\\landscape\\djungle%d.bmp", "djungle_palette.bmp"},
  };
  // The limit matches the seven rows above and must change with them. A refused terrain leaves the
  // picture, the palette and the variant as they were.
  if (terrain < 0 || terrain > 6) return;
  char name[96];
  std::snprintf(name, sizeof name, kLandscapes[terrain].bitmap, variant);
  SetBitmap(name);
  SetLocalPalette(CPalette::FindPalette(kLandscapes[terrain].palette));
  _Variant = variant;
}

int CTerrainSprite::Draw(int) {
  CImageNode* image = GetImage();
  if (image == nullptr || pBackBuffer == nullptr) return 0;
  int x = 0, y = 0;
  GetPosition(&x, &y);
  CPoint at;
  // The origin is taken off in world coordinates, before the conversion, so the offset shrinks
  // with the map when zoomed out.
  WorldToMapSurface(CPoint{x - _OriginX, y - _OriginY}, at);
  // The picture's reduction stops at 4, even if the map's zoom level is higher.
  image->SetScale(std::min(nZoomLevel, 4));
  image->SetPaletteMode(GetLight());
  // A copy is handed over by pointer, so the sprite's own clip stays unchanged whatever the draw
  // does to it.
  CRect clip = _Clip;
  // The map surface begins at the map window's left edge on the back buffer, so only x is shifted.
  image->Draw(at.x + MapWindow.left, at.y, FrameRect(), &clip, pBackBuffer, nullptr);
  return 0;
}
