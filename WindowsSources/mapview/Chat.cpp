// The chat window's answers while it is not built.
#include "mapview/Chat.h"

#include "core/NotBuilt.h"

bool ChatOpen() {
  ReportNotBuilt("the player's chat window (CChat)");
  return false;
}

int ChatUpdate(CVXEvent*) {
  ReportNotBuilt("the chat window's input (CChat::Update)");
  return 0;
}

bool ChatEntered() {
  ReportNotBuilt("the chat window's entered text (CChat)");
  return false;
}

const char* ChatText() {
  ReportNotBuilt("the chat window's text (CChat)");
  return nullptr;
}

int ChatTarget() {
  ReportNotBuilt("the chat window's target kind (CChat)");
  return 0;
}

void CloseChat() { ReportNotBuilt("closing the chat window (CChat)"); }

void FocusChat() { ReportNotBuilt("the chat window's typing focus (CChat)"); }

void OpenChat(int, int) { ReportNotBuilt("opening the chat window (CChat)"); }
