#pragma once
// The base of everything that draws and takes events, and the input interface.
#include "graphics/Video.h"

class CVXEvent;
class CVXInputEvent;
class CVXParser;

// The draw layers a drawable registers for; passed back to its Draw.
enum CVXDrawType : int {
  DRAW_NORMAL = 0,
  DRAW_LAYER1 = 1,
  DRAW_LAYER2 = 2,
  DRAW_LAYER3 = 3,
  DRAW_LAYER4 = 4,
  DRAW_LAYER5 = 5,
  DRAW_LAYER6 = 6,
};

// Results of Update, as the interface uses them.
enum : int {
  UPDATE_NOT_HANDLED = 0,
  UPDATE_DELETE_ME = 1,
  UPDATE_TO_FRONT = 2,
  UPDATE_HANDLED = 3,
};

class CDrawable : public CVideo {
 public:
  CDrawable() = default;
  ~CDrawable() override = default;
  CDrawable(const CDrawable&) = delete;
  CDrawable& operator=(const CDrawable&) = delete;

  virtual int Update(CVXEvent*) { return 0; }
  virtual int ParseFields(CVXParser&) { return 0; }
  virtual const char* GetName() { return nullptr; }
  virtual int Draw(CVXDrawType) { return 0; }
};

class CInputable {
 public:
  virtual ~CInputable() = default;
  virtual int HandleInput(CVXInputEvent* event) = 0;
};
