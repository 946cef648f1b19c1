// The messages' entry point into the end-of-year report.
#include "messages/MessagesLinks.h"

#include <string>

#include "core/NotBuilt.h"

CMessagesLinks gMessagesLinks;

bool MessagesLinkMissing(const char* entry) {
  ReportNotBuilt((std::string("messages: ") + entry).c_str());
  return false;
}
