#pragma once
// The developer console (CConsole, gpConsole) is not built yet: no console exists, and each
// question or event for it reports once that it is missing.
class CVXEvent;

bool ConsoleExists();
// CConsole::Update: the console's answer to an event (the toggle key's among them); 0.
int ConsoleUpdate(CVXEvent* event);
// CConsole::Draw, once a frame while a game is shown.
void ConsoleDraw();
// CConsole::EventFeedBack: a line in the console's history while event feedback is on.
void ConsoleEventFeedBack(const char* line);
