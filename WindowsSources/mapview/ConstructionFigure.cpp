// The picture of a construction on the map: a unit counter and its 44 x 7 progress bar below it,
// and what the map view answers of constructions (picking, drawing, tool tips, the fog of war).
#include "mapview/ConstructionFigure.h"

#include "country/Country.h"
#include "map/Province.h"
#include "mapview/GameMapBase.h"
#include "mapview/StatusBar.h"
#include "mapview/UnitSprite.h"
#include "politics/Building.h"
#include "politics/Construction.h"
#include "politics/ConstructionLinks.h"
#include "session/WorldLinks.h"

namespace {

// Pairs a unit counter with a bar to form one picture, and answers questions about a province's
// constructions by walking its list. Action and level go to the counter, percentage and country to
// the bar, while moving, hit tests and drawing involve both. InstallConstructionFigureLinks puts a
// factory into gWorldLinks, so code that holds only that table can create pictures without knowing
// the class. The functions that take a province id treat a missing province like one without a
// list and give an empty answer.
class CConstructionFigure : public CConstructionPicture {
 public:
  static constexpr int kBarWidth = 44;
  static constexpr int kBarHeight = 7;

  CConstructionFigure() : _Bar(kBarWidth, kBarHeight, 1) {}
  void SetAction(int action) override { _Counter.SetAction(action); }
  void SetLevel(int level) override { _Counter.SetLevel(level); }
  void MoveTo(int x, int y) override {
    _Counter.MoveTo(x, y);
    const CSpriteWorld* image = _Counter.GetSprite();
    // The bar starts half the counter's image height below y: at y 100 with an image 30 high it
    // goes to 115, and without an image it stays at 100. A counter image changed later moves the
    // bar only at the next MoveTo.
    _Bar.MoveTo(x, y + (image ? image->GetHeight() : 0) / 2);
  }
  bool Within(int x, int y) override { return _Bar.Within(x, y) || _Counter.Within(x, y); }
  void ReDrawBar(int percentage, int country) override { _Bar.ReDraw(percentage, country); }
  void Draw(int drawType) override {
    _Counter.Draw(static_cast<CVXDrawType>(drawType));
    _Bar.Draw(static_cast<CVXDrawType>(drawType));
  }
  // Only the counter receives events; the bar changes through MoveTo and ReDrawBar.
  int Update(CVXEvent* event) override { return _Counter.Update(event); }

 private:
  CUnitSprite _Counter;
  CVXStatusBar _Bar;
};

// Sets a link only while it is still null, so an entry filled earlier wins and a repeated
// installation changes nothing. T is deduced from both arguments, which is why the callers turn
// their lambdas into plain function pointers with a leading plus.
template <class T>
void Fill(T*& entry, T* body) {
  if (entry == nullptr) entry = body;
}

}  // namespace

// Where pictures overlap, the first in list order wins.
void* ConstructionAt(int province, CPoint screen) {
  CProvince* p = CProvince::GetProvince(province);
  CVXConstructionList* list = p ? p->GetConstructions() : nullptr;
  if (list == nullptr) return nullptr;
  for (auto it = list->Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->Within(screen.x, screen.y)) return it.Get();
  return nullptr;
}

// Goes by the owner of each site, not by who controls the province.
bool HasConstructionOf(int province, int player) {
  CProvince* p = CProvince::GetProvince(province);
  const CVXConstructionList* list = p ? p->GetConstructions() : nullptr;
  if (list == nullptr) return false;
  for (auto it = list->Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->GetOwner() == player) return true;
  return false;
}

void DrawConstructions(const CProvince& p, int drawType) {
  if (CVXConstructionList* works = p.GetConstructions()) works->Draw(drawType);
}

// The shared rollover text is emptied before each question, so an old answer never shows.
const char* ConstructionRollover(int province, CPoint screen) {
  CVXConstruction::_Rollover[0] = '\0';
  CProvince* p = CProvince::GetProvince(province);
  CVXConstructionList* works = p ? p->GetConstructions() : nullptr;
  return works ? works->GetInstantRollover(screen.x, screen.y) : nullptr;
}

int AirBaseUnits(int province, CVXID* ids, int capacity) {
  const CProvince* p = CProvince::GetProvince(province);
  // The cast also yields null for a null building, so no base and a building of another class both
  // end in the 0 below.
  const auto* base = p ? dynamic_cast<const CAirBase*>(p->GetAirBase()) : nullptr;
  if (base == nullptr || ids == nullptr) return 0;
  int count = 0;
  // Capacity is tested before each write, so 0 or less writes nothing. With ten units and a
  // capacity of 4 the result is 4, which does not tell the caller that more exist.
  for (auto it = base->m_Units.Head(); !it.IsNone() && count < capacity; it = it.Next())
    ids[count++] = it.Get();
  return count;
}

void InstallConstructionFigureLinks() {
  Fill(
      gWorldLinks.MakePicture, +[]() -> CConstructionPicture* { return new CConstructionFigure; });
  // The lambda reads the flags at each call, so later changes of the map mode show through.
  Fill(
      gWorldLinks.MapModeFlags, +[] { return static_cast<int>(CGameMapBase::MapMode.flags); });
}
