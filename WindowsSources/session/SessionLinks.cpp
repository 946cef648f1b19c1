// The entry points of the subsystems the session calls, and the report of a missing one.
#include "session/SessionLinks.h"

#include <set>
#include <string>

#include "WindowsCompat/Logging.h"

CSessionLinks gSessionLinks;

namespace {

constinit Kestrel::Logging gLog("session", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

std::set<std::string>& Reported() {
  static std::set<std::string> reported;
  return reported;
}

}  // namespace

void ReportMissing(const char* entry) {
  if (Reported().insert(entry).second) gLog.warn("not running yet: %s", entry);
}

void ResetMissingReports() { Reported().clear(); }

int MissingReportCount() { return static_cast<int>(Reported().size()); }
