#pragma once
// The one report of an entry point whose subsystem is not built yet: each entry is named once
// per run, at one level, in one wording, however often it is asked for.
// Logs "not built yet: <entry>" the first time the entry is asked for.
void ReportNotBuilt(const char* entry);
// Every call counts, and the last entry is kept, so a test can see that one call reported.
int NotBuiltCallCount();
const char* LastNotBuilt();
// How many different entries were named so far; forgetting them lets a test see each again.
int NotBuiltEntryCount();
bool NotBuiltReported(const char* entry);
void ResetNotBuiltReports();
