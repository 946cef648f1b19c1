#pragma once
// Sprites that mark things on the map without being units: a counter at a province
// (CProvinceSprite), a destroyed unit's counter fading out (CFadingProvinceSprite), an animation
// played once at a province (CPlayOnceSprite) and a landscape picture (CTerrainSprite).
#include "mapview/SpriteWorld.h"
#include "mapview/UnitSprite.h"

class CProvinceSprite : public CUnitSprite {
 public:
  explicit CProvinceSprite(int province) : _Province(province) {}
  // Removed (1) while the front end runs, else the counter's own.
  int Update(CVXEvent* event) override;
  // Dimmed in a hidden province; nothing before the province is on the map; otherwise drawn
  // when the colour mode shows units, or when it marks a strait.
  int Draw(CVXDrawType type) override;
  virtual bool IsStraits() const { return false; }
  int GetProvinceID() const { return _Province; }

 protected:
  int _Province;
};

class CFadingProvinceSprite : public CProvinceSprite {
 public:
  static constexpr int kDuration = 180;  // animation ticks

  // The counter of a destroyed unit, by its descriptor, at a world position in its province.
  CFadingProvinceSprite(const UnitSpriteDescriptor& unit, int province, CPoint at);
  // Fades with the animation ticks and is removed (1) once its time is up.
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  // Whether a picture exists for its descriptor (else its creator deletes it at once).
  bool HasPicture() const { return GetDesired() != nullptr; }
  int GetElapsed() const { return _Elapsed; }

 private:
  int _Duration = kDuration;
  int _Elapsed = 0;
};

class CPlayOnceSprite : public CSpriteWorld {
 public:
  CPlayOnceSprite(const char* bitmap, const char* palette, int frequency, int province);
  // Removed (1) at its last frame or while the front end runs; else it animates.
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;

 private:
  int _Province;
};

// A nuclear strike's blast: the animation played once at the province's centre, with its sound.
void ShowNukeBlast(int province);
// Flak over a province an enemy's bombers arrive in: the burst played once where the province's
// anti-aircraft guns stand (its resource point, where their symbol is drawn).
void ShowFlak(int province);

class CTerrainSprite : public CSpriteWorld {
 public:
  // For terrain 0..6 the landscape picture of the variant with its palette; other terrains
  // change nothing.
  void SetType(int terrain, int variant);
  int GetVariant() const { return _Variant; }
  // Drawn on the back buffer at its map-surface position, at the zoom's reduction.
  int Draw(int unused);

 private:
  int _Variant = 0;
};
