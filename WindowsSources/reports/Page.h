#pragma once
// The base of every page of the end-of-year report: its title, its place on the screen, its page
// number printed at the foot, and the calls the report window makes on the page it shows.
#include <cstdint>

#include "core/Point.h"
#include "graphics/Drawable.h"

class CLScript;
class CFont;

class CVXPage : public CDrawable {
 public:
  explicit CVXPage(const char* name);
  ~CVXPage() override = default;

  int ParseFields(CVXParser&) override { return 0; }
  const char* GetName() override { return _Name; }
  // The page number + 1, centred at the foot of the screen.
  int Draw(CVXDrawType type) override;
  virtual void Show() {}
  virtual void Hide() {}
  virtual void AddAnotherYear() {}
  virtual int GetStartX() { return _X - 472; }
  virtual int GetStartY() { return _Y; }
  virtual const char* GetInstantRollover(int, int) { return nullptr; }
  virtual const char* GetDelayedRollover(int, int) { return nullptr; }
  // Null: the page is not saved.
  virtual CLScript* GetScript() { return nullptr; }
  virtual void SetScript(CLScript*) {}
  virtual void ChangeGraphs(int, int) {}
  virtual void OnDoubleClick(CPoint) {}
  virtual void BuildRCDM(CPoint) {}
  virtual void MoveTo(int x, int y) {
    _X = x;
    _Y = y;
  }

  int GetPageNumber() const { return _PageNumber; }

  // The report's fonts by file name; null where none is loaded.
  static CFont* Font(const char* file);
  static constexpr const char* kRowFont = "gfx\\fonts\\eurostilecond14.bmp";
  static constexpr const char* kHeaderFont = "gfx\\fonts\\eurostilecond14bold.bmp";
  static constexpr const char* kTitleFont = "gfx\\fonts\\eurostilecond18bold.bmp";

 protected:
  char _Name[256];
  int32_t _X = 512;
  int32_t _Y = 128;
  int32_t _PageNumber = 0;
};
