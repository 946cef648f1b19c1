// The one "not built yet" reporter.
#include "core/NotBuilt.h"

#include <set>
#include <string>
#include <string_view>

#include "WindowsCompat/Logging.h"

namespace {

constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

struct Reports {
  std::set<std::string, std::less<>> named;
  std::string last;
  bool lastNamed = false;  // last is among the named
  int calls = 0;
};

Reports& State() {
  static Reports reports;
  return reports;
}

}  // namespace

void ReportNotBuilt(const char* entry) {
  Reports& reports = State();
  const char* name = entry != nullptr ? entry : "(unnamed entry)";
  ++reports.calls;
  // The same entry again, the common case in a loop over every unit, is named already.
  if (reports.lastNamed && reports.last == name) return;
  reports.last = name;
  reports.lastNamed = true;
  // Once per entry: loops over every province or country would repeat the line thousands of times.
  if (reports.named.find(std::string_view(name)) != reports.named.end()) return;
  reports.named.emplace(name);
  gLog.warn("not built yet: %s", name);
}

int NotBuiltCallCount() { return State().calls; }
const char* LastNotBuilt() { return State().last.c_str(); }
int NotBuiltEntryCount() { return static_cast<int>(State().named.size()); }
bool NotBuiltReported(const char* entry) {
  return entry != nullptr && State().named.count(std::string_view(entry)) != 0;
}
void ResetNotBuiltReports() {
  State().named.clear();
  State().lastNamed = false;
}
