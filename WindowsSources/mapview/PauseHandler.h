#pragma once
// The player's pause: a request pauses every machine of a session together, with a countdown
// during which only the player who paused may lift it; alone it pauses at once.
#include <cstdint>

#include "graphics/Drawable.h"

class CVXPlayer;
class CPlayerInfoTimer;

class CVXPauseHandler : public CDrawable {
 public:
  static constexpr int kRemovalSeconds = 30;

  explicit CVXPauseHandler(CVXPlayer* owner) : _pOwner(owner) {}
  ~CVXPauseHandler() override;
  CVXPauseHandler(const CVXPauseHandler&) = delete;
  CVXPauseHandler& operator=(const CVXPauseHandler&) = delete;

  // 3 for the pause requests this handler takes, 0 for every other event.
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;

  bool IsPause() const { return _Paused; }
  bool IsWaiting() const { return _Waiting; }
  uint32_t GetPauser() const { return _Pauser; }
  const char* GetStatusText() const { return _StatusText; }
  CPlayerInfoTimer* GetCountdown() const { return _pCountdown; }
  // Direct forms without the network.
  void Pause();
  void UnPause();

 private:
  int UpdatePaused(CVXEvent* event);
  void SetStatus(const char* key);
  void DropCountdown();

  uint32_t _Pauser = 0;
  bool _Paused = false;
  bool _Waiting = true;
  char _StatusText[256] = {};
  CVXPlayer* _pOwner;
  CPlayerInfoTimer* _pCountdown = nullptr;
};

// The session as the pause sees it: active, and the local player's slot (0 without a session).
bool PauseSessionActive();
uint32_t PauseLocalSlot();
