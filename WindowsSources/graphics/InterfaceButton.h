#pragma once
// The four kinds of script-defined interface button (press, generic, lighted, hold) on their
// common base.
#include "core/List.h"
#include "core/Point.h"
#include "graphics/GenericButton.h"

class CButtonHandler;
class CVXButtonDB;
class CVXParser;

class CVXInterfaceBaseBtn : public CVXGenericButton {
 public:
  static constexpr int TEXT_SIZE = 256;
  static constexpr int HIDDEN_POSITION = -1000;

  // Off the screen with no handler; appends itself to the interface manager's button list.
  explicit CVXInterfaceBaseBtn(CVXButtonDB* table);
  // Leaves its table slot, the button list and the display list.
  ~CVXInterfaceBaseBtn() override;

  // One button block, its "{" already read, up to and with its "}".
  int ParseFields(CVXParser& parser) override;
  // The names of an up list, its "{" already read, up to and with its "}".
  int ParseUpList(CVXParser& parser);
  // The id of a button name, -1 when unknown.
  static int GetButtonID(const char* name);
  // The game key code of a shortcut value: a key name or the first character.
  static int GetShortcut(const char* value);

  void SetTexts(const char* upper, const char* lower);
  virtual void SetShowPos(CPoint position) { _ShowPos = position; }
  virtual bool IsGeneric() const { return false; }
  virtual bool IsLighted() const { return false; }
  // To the show position.
  void Show();
  // Moves the icon sprite with the button.
  void MoveTo(int x, int y) override;
  void OnDown() override;
  // A button the tutorial blocks stays disabled.
  void Enable() override;
  // Releases a momentary button, then shows the disabled frame.
  void DisableButton();
  // The button, and over it the table's shadow when it is disabled and asks for one.
  int Draw(CVXDrawType type) override;

  void SetHandler(CButtonHandler* handler) { _pHandler = handler; }
  CButtonHandler* GetHandler() const { return _pHandler; }
  void SetData(int value) { _Data = value; }
  int GetData() const { return _Data; }
  const char* GetUpperText() const { return _UpperText; }
  const char* GetLowerText() const { return _LowerText; }
  CPoint GetShowPos() const { return _ShowPos; }
  const CList<int>& GetUpList() const { return _UpList; }
  // The second picture; its owner draws it.
  CSprite& GetIcon() { return _Icon; }
  bool HasShadow() const { return _Shadow; }
  bool IsMomentary() const { return _RepeatNeedsHold; }

 protected:
  // The picture of a "background" value, under the folder of the kind.
  virtual void LoadBackground(const char* file);
  // A "bitmap" value: the icon sprite's picture, or the label of a generic button.
  void LoadBitmap(const char* value);

  CButtonHandler* _pHandler = nullptr;
  int32_t _Data = 0;
  char _UpperText[TEXT_SIZE] = {};
  char _LowerText[TEXT_SIZE] = {};
  CPoint _ShowPos{};
  CList<int> _UpList;
  CSprite _Icon;
  CVXButtonDB* _pTable = nullptr;
  bool _Shadow = false;
};

class CVXInterfacePressButton : public CVXInterfaceBaseBtn {
 public:
  explicit CVXInterfacePressButton(CVXButtonDB* table) : CVXInterfaceBaseBtn(table) {}
};

// Its "bitmap" is a text key: the text is printed on the four frames.
class CVXInterfaceGenericButton : public CVXInterfaceBaseBtn {
 public:
  explicit CVXInterfaceGenericButton(CVXButtonDB* table) : CVXInterfaceBaseBtn(table) {}
  bool IsGeneric() const override { return true; }
};

// One picture from the buildings folder whose palette shade follows the state: normal up,
// one and a half over and down, half disabled. It keeps showing its first frame.
class CVXInterfaceLightedButton : public CVXInterfaceBaseBtn {
 public:
  explicit CVXInterfaceLightedButton(CVXButtonDB* table);
  bool IsLighted() const override { return true; }
  void SetUpFrame() override { SetLight(0); }
  void SetOverFrame() override { SetLight(2); }
  void SetDownFrame() override { SetLight(2); }
  void SetDisableFrame() override { SetLight(1); }

 protected:
  void LoadBackground(const char* file) override;
};

// Held down, it presses again on every frame tick, more often the longer it is held.
class CVXInterfaceHoldButton : public CVXInterfaceBaseBtn {
 public:
  explicit CVXInterfaceHoldButton(CVXButtonDB* table) : CVXInterfaceBaseBtn(table) {}
  int Update(CVXEvent* event) override;
  int GetHoldCounter() const { return _HoldCounter; }

 private:
  int32_t _HoldCounter = 0;
};
