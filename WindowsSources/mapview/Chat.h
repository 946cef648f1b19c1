#pragma once
// The chat line of a session (CChat, the player's chat window) is not built yet: no chat window
// is ever open, and each question or order for it reports once that it is missing.
class CVXEvent;

// The player's chat window is open.
bool ChatOpen();
// Its answer to an event: 3 taken, 1 closed by Escape, 0 not taken.
int ChatUpdate(CVXEvent* event);
// Return was pressed with text in it; the text and the chat kind it addresses.
bool ChatEntered();
const char* ChatText();
int ChatTarget();
// Deletes the window and clears the player's pointer to it.
void CloseChat();
// Gives the open window the typing focus, or opens one at a point.
void FocusChat();
void OpenChat(int x, int y);
