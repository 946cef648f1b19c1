#pragma once
// The push and toggle button of the interface: a sprite of four frames side by side (up, over,
// down, disabled) with a press logic, a hot key, a click sound and an own sound, an auto-repeat
// while the mouse button is held, and flags the owner reads after Update.
#include "core/VXID.h"
#include "graphics/Drawable.h"
#include "graphics/Sprite.h"

class CFont;

class CVXBtn : public CSprite, public CInputable {
 public:
  enum { FRAME_UP = 0, FRAME_OVER = 1, FRAME_DOWN = 2, FRAME_DISABLED = 3 };

  CVXBtn();
  CVXBtn(int width, int height, int bits);
  CVXBtn(const char* text, CFont* font, CVXID& id, char hotKey);
  CVXBtn(const char* bitmap, const char* text, CFont* font, int number, char hotKey,
         uint16_t colour);
  CVXBtn(const char* text, CFont* font, int number, char hotKey, uint16_t background,
         uint16_t colour);
  CVXBtn(const char* bitmap, const char* text, CFont* font, CVXID& id, char hotKey);
  CVXBtn(const char* bitmap, const char* text, CFont* font, int number, char hotKey);
  CVXBtn(const char* bitmap, CVXID& id, char hotKey);
  CVXBtn(const char* bitmap, int number, char hotKey);
  ~CVXBtn() override = default;

  int Update(CVXEvent* event) override;
  virtual void OnUp() {}
  virtual void OnDown() {}
  virtual void Enable();
  int HandleInput(CVXInputEvent* event) override;
  virtual void SetUpFrame() { SetFrame(FRAME_UP); }
  virtual void SetDownFrame() { SetFrame(FRAME_DOWN); }
  virtual void SetOverFrame() { SetFrame(FRAME_OVER); }
  virtual void SetDisableFrame() { SetFrame(FRAME_DISABLED); }

  void Init();
  void Up();
  void Down();
  void Over() { SetOverFrame(); }
  bool isUp() const { return _State == 0; }
  bool isDown() const { return _State == 1; }
  void ForceOnDown();
  void SetSound(int id) { _OwnSound = id; }
  void Disable() {
    _Disabled = true;
    SetDisableFrame();
  }
  // The label on each frame: the given colour on the up frame, white on over and down, grey on
  // the disabled one.
  void DrawButton(const char* text, CFont* font, uint16_t colour);

  bool IsClicked() const { return _Clicked; }
  bool IsPressed() const { return _Pressed; }
  bool IsDisabled() const { return _Disabled; }
  bool IsHovered() const { return _Hovered; }
  int GetNumber() const { return _Number; }
  void SetNumber(int number) { _Number = number; }
  const CVXID& GetID() const { return _ID; }
  int GetHotKey() const { return _HotKey; }
  void SetHotKey(int key) { _HotKey = key; }
  void SetRepeatNeedsHold(bool hold) { _RepeatNeedsHold = hold; }

 protected:
  void MakeLabelImage(const char* text, CFont* font, bool fill, uint16_t background);
  bool IsHidden() const { return _X < 0 || _Y < 0; }
  void ShowOverIfAllowed();

  int32_t _State = 0;
  bool _Disabled = false;
  int32_t _HotKey = 0;
  CVXID _ID{};
  int32_t _Number = 0;
  bool _Clicked = false;
  int32_t _OwnSound = -1;
  bool _OwnSoundPlayed = false;
  bool _Pressed = false;
  int32_t _NextRepeat = 0;
  bool _RepeatNeedsHold = true;
  int32_t _RepeatInterval = 16;
  bool _Hovered = false;
};
