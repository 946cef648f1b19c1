// The console's answers while it is not built.
#include "mapview/Console.h"

#include "core/NotBuilt.h"

bool ConsoleExists() {
  ReportNotBuilt("the console (gpConsole)");
  return false;
}

int ConsoleUpdate(CVXEvent*) {
  ReportNotBuilt("the console (CConsole::Update)");
  return 0;
}

void ConsoleDraw() { ReportNotBuilt("the console (CConsole::Draw)"); }

void ConsoleEventFeedBack(const char*) { ReportNotBuilt("the console (CConsole::EventFeedBack)"); }
