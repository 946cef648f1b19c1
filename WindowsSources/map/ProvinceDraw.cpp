// A province draws its map symbols through its pictures, only while it is on the map.
#include "map/Province.h"
#include "map/ProvinceSprites.h"

int CProvince::DrawStatic(int type) {
  if (_pSprites == nullptr || IsOffMap() || !IsOnMap()) return 0;
  return _pSprites->DrawStatic(*this, type);
}

int CProvince::Draw(int type) {
  if (_pSprites == nullptr || IsOffMap() || !IsOnMap()) return 0;
  return _pSprites->Draw(*this, type);
}
