#pragma once
// Synthetic input for the widget tests: mouse and key events as the input layer posts them, the
// frame tick, a clock whose animation ticks the test sets, and the input state the widgets ask.
#include <memory>

#include "graphics/GraphicsLinks.h"
#include "session/EventClasses.h"
#include "session/timer.h"

namespace inputtest {

inline std::unique_ptr<CVXInputEvent> Mouse(CVXEvtType type, int x, int y, int param = 0) {
  auto event = std::make_unique<CVXInputEvent>(type, NOID);
  event->GetBlock()->x = x;
  event->GetBlock()->y = y;
  event->GetBlock()->param = static_cast<uint32_t>(param);
  return event;
}

inline std::unique_ptr<CVXInputEvent> Key(int key) {
  auto event = std::make_unique<CVXInputEvent>(_CVXEVT_KEYUP_, NOID);
  event->GetBlock()->key = static_cast<uint32_t>(key);
  return event;
}

inline std::unique_ptr<CVXGenericEvent> Tick() {
  return std::make_unique<CVXGenericEvent>(_CVXEVT_TIMER_TICK_LOOP_, NOID);
}

// The input state and the interface manager's hover permission, as the test sets them.
struct FakeInput {
  static inline int x = 0, y = 0;
  static inline bool held = false;
  static inline bool hover = true;
  static inline int sounds = 0;
  static void Install() {
    x = y = 0;
    held = false;
    hover = true;
    sounds = 0;
    gGraphicsLinks.LeftButtonHold = [] { return held; };
    gGraphicsLinks.GetMousePosition = [](int* px, int* py) {
      *px = x;
      *py = y;
    };
    gGraphicsLinks.TakeHoverPermission = [] {
      const bool was = hover;
      hover = false;
      return was;
    };
    gGraphicsLinks.PlaySound = [](int) { ++sounds; };
  }
  static void Remove() { gGraphicsLinks = CGraphicsLinks{}; }
};

// The game clock with a millisecond source the test moves: one animation tick per 15 ms.
struct FakeClock {
  static inline uint32_t ms = 0;
  static void Start() {
    ms = 0;
    SetTimerMillisecondSource([] { return ms; });
    ResetTimerAction();
    InitTimer(15);
  }
  static void Advance(int ticks) {
    ms += 15u * static_cast<uint32_t>(ticks);
    TimerAction(gpTimer->GetLoopTimer(), gpTimer->GetLoopTimer()->data);
  }
  static void Stop() {
    delete gpTimer;
    gpTimer = nullptr;
    SetTimerMillisecondSource(nullptr);
  }
};

}  // namespace inputtest
