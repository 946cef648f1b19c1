// The messages' entry points into the player, the map view, the events and the alliances.
#include "messages/MessagesLinks.h"

#include <string>

#include "session/SessionLinks.h"

CMessagesLinks gMessagesLinks;

bool MessagesLinkMissing(const char* entry) {
  ReportNotBuilt((std::string("messages: ") + entry).c_str());
  return false;
}
