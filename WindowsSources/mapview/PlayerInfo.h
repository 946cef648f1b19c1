#pragma once
// Guidance overlays: small drawables that point the player at something and go away by
// themselves (arrows, a marked province, a message box, a countdown, a blinking minimap mark),
// and the one global list that owns, updates and draws them.
#include <cstdint>

#include "core/Date.h"
#include "core/List.h"
#include "core/Point.h"
#include "graphics/Drawable.h"

class CSprite;
class CWindow;
class CVXBtn;
class CMessageBox;

class CPlayerInfo : public CDrawable {
 public:
  // A duration written in date fields: a day field other than 0 means never by date.
  explicit CPlayerInfo(const CDate& duration);
  ~CPlayerInfo() override = default;

  int Update(CVXEvent*) override { return 0; }
  int Draw(CVXDrawType) override { return 0; }
  // Expires after the seconds of game ticks; stands still while the clock does.
  void SetTimer(int seconds);

 protected:
  bool TimerRunOut() const;
  bool DatePassed() const;

  int32_t _TimerEnd = 0;
  bool _NoTimer = true;
  CDate _Expiry{};
};

// A countdown of whole seconds in animation ticks, which run during every pause.
class CPlayerInfoTimer : public CPlayerInfo {
 public:
  CPlayerInfoTimer(int seconds, const char* text);
  ~CPlayerInfoTimer() override;
  // 1 once the animation ticks reach the end.
  int Update(CVXEvent* event) override;
  int GetSecondsLeft() const;
  const char* GetText() const { return _pText; }
  static void AddLog(int seconds, const char* text);

 private:
  char* _pText = nullptr;
  int32_t _EndTick = 0;
};

// A province marked on the province-dots overlay.
class CPlayerInfoMiniMap : public CPlayerInfo {
 public:
  CPlayerInfoMiniMap(int province, const CDate& duration);
  CPlayerInfoMiniMap(int province, int, const CDate& duration)
      : CPlayerInfoMiniMap(province, duration) {}
  ~CPlayerInfoMiniMap() override;
  int Update(CVXEvent* event) override;
  void AddProvince(int province);

 private:
  int _SavedMode = 0;
};

// A message box drawn and updated by the overlay alone.
class CPlayerInfoMessage : public CPlayerInfo {
 public:
  CPlayerInfoMessage(const char* text, int value, const CDate& duration);
  ~CPlayerInfoMessage() override;
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  static void AddMessageBox(const char* text, int months, int value);

 private:
  CMessageBox* _pBox = nullptr;
  int _Value = 0;
};

// Ten red squares pulsing outwards around a province's place on the minimap.
class CPlayerInfoBlip : public CPlayerInfo {
 public:
  CPlayerInfoBlip(int province, int seconds);
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  static void AddBlip(int province, int seconds);
  CPoint GetPoint() const { return _Point; }
  int GetIntensity(int ring) const { return _Intensity[ring]; }

 private:
  CPoint _Point{0, 0};
  int32_t _Intensity[10] = {};
  int32_t _LastTicks = 0;  // the game ticks at the previous draw
};

// An arrow towards a province, a screen point or an interface button, with an optional text.
class CPlayerInfoArrow : public CPlayerInfo {
 public:
  CPlayerInfoArrow(int province, int mode, const CDate& duration);
  CPlayerInfoArrow(CPoint point, const char* text);
  CPlayerInfoArrow(int buttonId, const char* text);
  CPlayerInfoArrow(CVXBtn* button, const char* text);
  CPlayerInfoArrow(int province, const char* text, int mode, bool atPort, const CDate& duration);
  ~CPlayerInfoArrow() override;

  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  void DrawArrow(int16_t angle);
  void SetPortPos(int province);
  void SetPoint(CPoint point) { _Fixed = point; }
  void SetArrowColour() {}

  int GetAngle() const { return _Angle; }
  CPoint GetArrowPoint() const { return _Arrow; }
  CPoint GetTarget() const { return _Target; }
  CSprite* GetSprite() const { return _pSprite; }
  // The angle from a point towards a target: 0 above, 90 right, 180 below, 270 left.
  static int AngleTo(CPoint from, CPoint to);

  static void AddArrow(int province, int months, int mode);
  static void AddArrowMessage(int province, const char* text, int months, int mode);
  static void AssignArrowToButton(int buttonId);

 private:
  void MakeSprite();
  void MakeText(const char* text);
  void PlaceByButton();
  void PlaceByPoint(CPoint point);
  CVXBtn* Button() const;

  int32_t _Angle = 0;
  int32_t _Province = 0;
  CSprite* _pSprite = nullptr;
  CWindow* _pText = nullptr;
  CPoint _Target{0, 0};
  CPoint _Arrow{0, 0};
  CPoint _Fixed{-1, -1};
  int32_t _Mode = 0;
  int32_t _ButtonId = 0;
  CVXBtn* _pButton = nullptr;
};

// The one list of overlays; it owns them.
class CPlayerInfoList : public CList<CPlayerInfo*>, public CDrawable {
 public:
  static constexpr int kPriority = 3000;

  CPlayerInfoList();
  ~CPlayerInfoList() override;
  static void Init();
  static void Kill();
  void Add(CPlayerInfo* info) { AddTail(info); }
  // Each overlay's Update; one that reports 1 is removed and deleted. Always 0.
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
};

extern CPlayerInfoList* gpPlayerInfo;
