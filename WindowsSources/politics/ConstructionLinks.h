#pragma once
// A construction's picture on the map, which the map view draws: what the construction asks
// of it.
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
