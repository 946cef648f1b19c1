#pragma once
// The script-defined interface buttons of the map screen: the ids and names of the buttons, the
// table that reads "config\buttons.txt" and owns one button per id, and the shadow drawn over
// disabled buttons that ask for it.
#include <cstdint>

#include "graphics/Sprite.h"

class CVXInterfaceBaseBtn;
class CVXParser;

enum : int {
#define VX_BUTTON(name, id) BUTTON_##name = id,
#include "graphics/ButtonDefs.def"
#undef VX_BUTTON
};

// One row of the name table: scripts name buttons, code uses the ids.
struct ButtonDef {
  int32_t id;
  char name[256];
};
static_assert(sizeof(ButtonDef) == 260);

constexpr int BUTTON_DEF_COUNT = 61;
extern const ButtonDef ButtonDefs[BUTTON_DEF_COUNT];

// The id of a name (any case), scanning the rows in order; -1 for a name that is not there.
int FindButtonDef(const char* name);

// Darkens what lies under it to half brightness: drawn over a disabled button whose block says
// "shadow = yes". It takes the size of the button it covers.
class CButtonShadow : public CSprite {
 public:
  void SetSize(int width, int height) {
    _Width = width;
    _Height = height;
  }
  int Draw(CVXDrawType type) override;

 private:
  int32_t _Width = 0;
  int32_t _Height = 0;
};

class CVXButtonDB {
 public:
  static constexpr int SLOTS = 63;

  // Reads the named script file of button blocks. A fault in the file stops the program with
  // the parser's error, after the buttons already made are freed.
  explicit CVXButtonDB(const char* fileName);
  CVXButtonDB(const CVXButtonDB&) = delete;
  CVXButtonDB& operator=(const CVXButtonDB&) = delete;
  // Takes every button out of the interface manager's button list and deletes it.
  virtual ~CVXButtonDB();

  // The top level: button blocks up to the end of the file.
  int ParseFields(CVXParser& parser);

  // The button of an id, or null (also for ids outside the table).
  CVXInterfaceBaseBtn* GetButton(int id) const;
  // Every operation below does nothing when the slot is empty.
  void Enable(int id);
  // Releases a momentary button first, then shows the disabled frame.
  void Disable(int id);
  // To the button's show position, enabled.
  void Show(int id);
  // Off the screen, at (-1000, -1000).
  void Hide(int id);
  void HideAll();
  void Up(int id);
  void SetData(int id, int value);

  CButtonShadow* GetShadow() { return &_Shadow; }
  // A button leaving: its slot is cleared when it still holds it.
  void Forget(CVXInterfaceBaseBtn* button);

 private:
  void Store(int id, CVXInterfaceBaseBtn* button);
  // Out of the interface manager's button list, then deleted.
  static void Release(CVXInterfaceBaseBtn* button);
  void DeleteButtons();

  CVXInterfaceBaseBtn* _Buttons[SLOTS] = {};
  CButtonShadow _Shadow;
};
