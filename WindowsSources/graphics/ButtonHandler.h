#pragma once
// The interface of owners of buttons: told the id of each button pressed.
class CButtonHandler {
 public:
  virtual ~CButtonHandler() = default;
  // The default does nothing.
  virtual int HandleButtonPressed(int /*id*/) { return 0; }
};
