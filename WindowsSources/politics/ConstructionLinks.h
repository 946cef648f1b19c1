#pragma once
// What constructions and air bases use of parts of the game above or beside them: the picture of
// a construction on the map (its unit counter and progress bar, drawn by the map view), the
// current map mode. Their owners fill these entries when they start; while an entry is empty the
// construction keeps its values without a picture.
class CVXEvent;

// A construction's picture: a unit counter showing what is built, and a 44 x 7 bar under it.
class CConstructionPicture {
 public:
  virtual ~CConstructionPicture() = default;
  virtual void SetAction(int action) = 0;
  virtual void SetLevel(int level) = 0;
  // The counter to the world point; the bar below it.
  virtual void MoveTo(int x, int y) = 0;
  // The screen point lies on the bar or on the counter.
  virtual bool Within(int x, int y) = 0;
  // The bar filled to the percentage in the country's colour.
  virtual void ReDrawBar(int percentage, int country) = 0;
  // The counter, then the bar.
  virtual void Draw(int drawType) = 0;
  // The counter's animation; its result.
  virtual int Update(CVXEvent* event) = 0;
};

struct CConstructionLinks {
  // A new picture for a construction.
  CConstructionPicture* (*MakePicture)() = nullptr;
  // The overlay flags of the current map mode.
  int (*MapModeFlags)() = nullptr;
};

extern CConstructionLinks gConstructionLinks;
