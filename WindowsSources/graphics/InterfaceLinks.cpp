// The interface manager's entry points into the console, player, messages, session and map view.
#include "graphics/InterfaceLinks.h"

#include <set>
#include <string>

#include "WindowsCompat/Logging.h"

CInterfaceLinks gInterfaceLinks;

namespace {

static constinit Kestrel::Logging gLog("graphics", Kestrel::sourceFileBaseName(__FILE__),
                                       Kestrel::Logging::kWarning);

std::set<std::string>& Reported() {
  static std::set<std::string> reported;
  return reported;
}

}  // namespace

void ReportMissingInterfaceLink(const char* entry) {
  if (!Reported().insert(entry).second) return;
  gLog.warn("%s is not available: the interface goes on without it", entry);
}

void ResetInterfaceLinkReports() { Reported().clear(); }

int InterfaceLinkReportCount() { return static_cast<int>(Reported().size()); }
