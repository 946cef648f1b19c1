#pragma once
// One set of the nine frame tiles windows are composed from, in the dialogue palette.
class CSprite;

class CWindowsTiles {
 public:
  enum Slot {
    BOTTOM = 0,
    BOTTOM_LEFT = 1,
    BOTTOM_RIGHT = 2,
    CENTRE = 3,
    LEFT = 4,
    RIGHT = 5,
    TOP = 6,
    TOP_LEFT = 7,
    TOP_RIGHT = 8,
    SLOTS = 9,
  };

  // 16 or 8: the window tiles of that size; 7: the tool-tip set, whose tiles are 8 pixels. Any
  // other key gives the 16-pixel set.
  explicit CWindowsTiles(int key);
  ~CWindowsTiles();
  CWindowsTiles(const CWindowsTiles&) = delete;
  CWindowsTiles& operator=(const CWindowsTiles&) = delete;

  CSprite* GetTile(int slot) const { return slot >= 0 && slot < SLOTS ? _pTiles[slot] : nullptr; }
  int GetKey() const { return _Key; }

 private:
  CSprite* _pTiles[SLOTS] = {};
  int _Key = 16;
};

extern CWindowsTiles* gpWindowsTiles16;
extern CWindowsTiles* gpWindowsTiles8;
extern CWindowsTiles* gpWindowsTiles7;
