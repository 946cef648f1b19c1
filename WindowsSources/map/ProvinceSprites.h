#pragma once
// A province's map pictures (weather, buildings, beach, national circle, supply marker) and its
// label fonts, behind one small interface: the map view installs a maker that builds the real
// sprites; without it a province gets pictures that load and draw nothing, so the world runs
// headless.
class CVXEvent;
class CProvince;

class CProvinceSprites {
 public:
  virtual ~CProvinceSprites() = default;
  // Looks the two label fonts up again (a new game).
  virtual void FindFonts() {}
  // The storm, snow, blizzard and rain pictures take an animation tick, in that order.
  virtual void TickAnimations(CVXEvent*) {}
  // The province's map symbols: the static layer over the map surface, the dynamic layer
  // (units and weather) after it; 0. The province has checked that it is on the map.
  virtual int DrawStatic(const CProvince&, int) { return 0; }
  virtual int Draw(const CProvince&, int) { return 0; }

  // Makes the pictures of one province.
  using Maker = CProvinceSprites* (*)();
  static void SetMaker(Maker maker) { _Maker = maker; }
  static CProvinceSprites* Make() { return _Maker ? _Maker() : new CProvinceSprites; }

 private:
  static inline Maker _Maker = nullptr;
};
