#pragma once
// Synthetic input for the widget tests: mouse and key events as the input layer posts them, the
// frame tick, a clock whose animation ticks the test sets, and the input layer's state cleared.
#include <memory>

#include "graphics/Input.h"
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

// The input layer's state the widgets ask (the mouse position and the left button), which a test
// sets on CInput itself: at the origin with the button up before and after each test.
struct FakeInput {
  static void Install() { Clear(); }
  static void Remove() { Clear(); }
  static void Clear() {
    CInput::_ClippedPos = CPoint{0, 0};
    CInput::_isLeftButton = 0;
  }
  static void MoveTo(int x, int y) { CInput::_ClippedPos = CPoint{x, y}; }
  static void Hold(bool held) { CInput::_isLeftButton = held ? 1 : 0; }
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
