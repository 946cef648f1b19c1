// The saved-game code's entries into the player's end-of-year report.
#include "reports/ReportsInstall.h"

#include "reports/EndOfYearReport.h"
#include "reports/Graph.h"
#include "reports/HistoryPage.h"
#include "script/Parser.h"
#include "script/ScriptLinks.h"

namespace {

void InitPlayerReport() {
  if (CVXEndOfYearReport* report = PlayerReport()) report->InitEYR();
}

// A value that is no block holds no lines: nothing is read past it.
int ReadHistory(CVXParser& parser) {
  if (parser.GetValue().type != TOK_LBRACE) return 0;
  CVXEndOfYearReport* report = PlayerReport();
  CVXEYRHistoryPage* history = report ? report->GetHistoryPage() : nullptr;
  if (history == nullptr) return parser.SkipBlock();
  return history->ParseFields(parser);
}

// The graphs are not kept: read and dropped.
void ReadGraph(CVXParser& parser) {
  if (parser.GetValue().type != TOK_LBRACE) return;
  CVXMajorCountryGraph graph("");
  graph.ParseFields(parser);
}

CLScript* HistoryScript() {
  CVXEndOfYearReport* report = PlayerReport();
  CVXEYRHistoryPage* history =
      report && report->IsInitialised() ? report->GetHistoryPage() : nullptr;
  return history ? history->GetScript() : nullptr;
}

}  // namespace

void InstallReportsLinks() {
  gScriptLinks.InitEYR = &InitPlayerReport;
  gScriptLinks.ReadEYRHistory = &ReadHistory;
  gScriptLinks.ReadEYRGraph = &ReadGraph;
  gScriptLinks.EYRHistoryScript = &HistoryScript;
}
