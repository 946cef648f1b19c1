#pragma once
// What the messages and their boxes ask of a part of the game built later: the end-of-year
// report. Its owner fills the entry when it starts; until then the call is reported once as
// missing and does nothing.

struct CMessagesLinks {
  // --- The end-of-year report ---
  // The local player's end-of-year report: a line for its history page.
  void (*AddReportHistory)(const char* text) = nullptr;
};

extern CMessagesLinks gMessagesLinks;
// The folder that fills every entry of the table.
inline constexpr const char* kMessagesLinksFolder = "reports";

// Calls an entry point or reports it once as missing: MESSAGES_LINK_VOID(AddReportHistory, text).
bool MessagesLinkMissing(const char* entry);
#define MESSAGES_LINK_VOID(entry, ...)   \
  do {                                   \
    if (gMessagesLinks.entry)            \
      gMessagesLinks.entry(__VA_ARGS__); \
    else                                 \
      MessagesLinkMissing(#entry);       \
  } while (0)
