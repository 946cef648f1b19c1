#pragma once
// The map-position base of units: the province a unit stands in and its own map sprite.
#include <cstdint>

class CUnitSprite;

class CVXWorldBase {
 public:
  // Stands in province 0 and owns a new sprite (made by the map view's maker).
  CVXWorldBase();
  // Deletes the sprite; not virtual, the deriving class calls it.
  ~CVXWorldBase();
  CVXWorldBase(const CVXWorldBase&) = delete;
  CVXWorldBase& operator=(const CVXWorldBase&) = delete;

  virtual void SetLocation(int province) { _Location = province; }
  int GetLocation() const { return _Location; }
  CUnitSprite* GetSprite() const { return _pSprite; }
  // Hands the sprite over (the base no longer deletes it).
  CUnitSprite* ReleaseSprite() {
    CUnitSprite* sprite = _pSprite;
    _pSprite = nullptr;
    return sprite;
  }

 protected:
  int32_t _Location = 0;
  CUnitSprite* _pSprite = nullptr;
};
