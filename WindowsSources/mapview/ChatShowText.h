#pragma once
// The chat lines received in a network session, shown over the map for 18 seconds each with the
// sender country's flag (CChatShowText, one per player object; CChatText, one line).
#include "core/List.h"
#include "graphics/Drawable.h"

class CSprite;
class CPlayerInfoTimer;

class CChatText {
 public:
  static constexpr int kLifeSeconds = 18;

  // Country 0 (a system line or an unknown sender) has no flag.
  CChatText(int country, const char* text);
  ~CChatText();
  CChatText(const CChatText&) = delete;
  CChatText& operator=(const CChatText&) = delete;

  CSprite* GetFlag() const { return _pFlag; }
  const char* GetText() const { return _pText; }
  bool Expired() const;
  CSprite* _pFlag = nullptr;
  char* _pText = nullptr;
  CPlayerInfoTimer* _pTimer = nullptr;
};

class CChatShowText : public CDrawable, public CList<CChatText*> {
 public:
  CChatShowText() = default;
  ~CChatShowText() override;
  CChatShowText(const CChatShowText&) = delete;
  CChatShowText& operator=(const CChatShowText&) = delete;

  // Chat events addressed to the local slot become lines; animation ticks age them. Always 0.
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  // 264 while the map is shown, else 0.
  static int GetXPos();
};
