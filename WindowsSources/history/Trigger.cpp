// The trigger tree: its reader, the and, or and not conditions, and the description lines.
#include "history/Trigger.h"

#include <cstdarg>
#include <cstdio>

#include "core/NotBuilt.h"
#include "script/NewText.h"
#include "script/Parser.h"
#include "session/WorldLinks.h"

// Turns trigger blocks into a tree of conditions, then evaluates or describes that tree for a
// country. ParseFields gets one node per statement from NewTrigger and calls itself for nested
// blocks, and each node owns its children. Evaluate and BuildDesc walk down the same tree, the
// latter with a negate flag that a not condition flips on the way. Feedback lines go to the
// console through a link and are dropped while it is empty.
void EventFeedBack(const char* format, ...) {
  if (gWorldLinks.EventFeedBack == nullptr) {
    return;
  }
  // Longer lines are cut to 511 characters and the terminator.
  char line[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  gWorldLinks.EventFeedBack(line);
}

CTrigger::~CTrigger() {
  for (auto it = Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  RemoveAll();
}

// A condition that does not override this adds no line.
void CTrigger::BuildDesc(CVXCountry*, std::string&, bool, int) {}

// The line counts as met when the result differs from negate, so a false condition under a not
// gets the green mark.
void CTrigger::BuildStatus(CVXCountry* country, std::string& text, bool negate) {
  // The font reads 0xA7 G as green, 0xA7 R as red and the doubled byte as the text's own colour.
  if (Evaluate(country) == negate)
    text += "(\xA7R-\xA7\xA7) ";
  else
    text += "(\xA7G*\xA7\xA7) ";
}

void CTrigger::Assign(const CToken&) {}

int CTrigger::ParseFields(CVXParser& parser) {
  for (;;) {
    // The end of the file ends the block as its brace would.
    if (parser.ParseBlockStatement() != PARSE_STATEMENT) return 0;
    CTrigger* condition = NewTrigger(parser.GetKey());
    if (condition == nullptr) parser.ParseError("Unknown Trigger Type");
    // Appended before its own block is read, so the parent's destructor frees it if that reading
    // throws.
    AddTail(condition);
    if (parser.GetValue().type == TOK_LBRACE)
      condition->ParseFields(parser);
    else
      condition->Assign(parser.GetValue());
  }
}

void CTrigger::AppendLine(CVXCountry* country, std::string& text, bool negate, int depth,
                          const char* line) {
  // A negative depth counts as zero; converted unchecked, it would become a huge length.
  text.append(static_cast<size_t>(depth > 0 ? depth : 0) * 4, ' ');
  BuildStatus(country, text, negate);
  text += line;
  text += '\n';
}

const char* CTrigger::KeyText(const char* name, bool negate) {
  std::string key = negate ? "TCNOT_" : "TC_";
  key += name;
  return TextStrings.GetString(key.c_str());
}

bool CAndTrigger::Evaluate(CVXCountry* country) {
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (!it.Get()->Evaluate(country)) return false;
  return true;
}

void CAndTrigger::BuildDesc(CVXCountry* country, std::string& text, bool negate, int depth) {
  // At depth 0 there is no heading and the children stay at 0. At depth 1 the heading has 4 blanks
  // and the children 8.
  int inner = depth;
  if (depth > 0) {
    text.append(static_cast<size_t>(depth) * 4, ' ');
    text += TextStrings.GetString("TC_AND");
    text += '\n';
    inner = depth + 1;
  }
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    it.Get()->BuildDesc(country, text, negate, inner);
}

bool COrTrigger::Evaluate(CVXCountry* country) {
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->Evaluate(country)) return true;
  return false;
}

void COrTrigger::BuildDesc(CVXCountry* country, std::string& text, bool negate, int depth) {
  text.append(static_cast<size_t>(depth > 0 ? depth : 0) * 4, ' ');
  text += TextStrings.GetString("TC_OR");
  text += '\n';
  // Unlike under a nested and, the children stand at the heading's own depth.
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    it.Get()->BuildDesc(country, text, negate, depth);
}

bool CNotTrigger::Evaluate(CVXCountry* country) {
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->Evaluate(country)) return false;
  return true;
}

// Writes no line of its own; a not within a not restores the plain wording.
void CNotTrigger::BuildDesc(CVXCountry* country, std::string& text, bool negate, int depth) {
  for (auto it = Head(); !it.IsNone(); it = it.Next())
    it.Get()->BuildDesc(country, text, !negate, depth);
}
