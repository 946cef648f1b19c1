#pragma once
// What the historical events ask of the parts of the game above the world (the messages, the map
// view's console and the local player). Each owner fills its entries when it starts; an empty
// entry is reported once as missing and its step is left out.
#include <string>

#include "core/VXID.h"

class CVXGameEvent;
class CVXCountry;

struct CHistoryLinks {
  // CEventWindow of the event, constructed and initialised for the local player.
  void (*OpenEventWindow)(CVXGameEvent* event) = nullptr;
  // A line of its own in the history list at the bottom of the screen (message type -1).
  void (*LogHistoryText)(const char* text) = nullptr;
  // CMessageHandler::InsertTitle: every "%t" becomes the player's form of address.
  void (*InsertTitle)(std::string& text) = nullptr;
  // CConsole::EventFeedBack: a line in the console's history while event feedback is on.
  void (*EventFeedBack)(const char* line) = nullptr;
  // CVXPlayer::CheckWinner on the local player, forced: the game ends at once with the victory
  // kind, naming the event.
  void (*CheckWinner)(int victory, const CVXID& event) = nullptr;
};

extern CHistoryLinks gHistoryLinks;
