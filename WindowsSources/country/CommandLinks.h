#pragma once
// What the country's commands use of the interface above them: the message box. The interface
// fills the entry when it starts; an empty entry is reported once as missing and nothing is shown.

struct CCommandLinks {
  // A message box with the text and its number, for the player at this machine.
  void (*MessageBox)(const char* text, int number) = nullptr;
};

extern CCommandLinks gCommandLinks;
