#pragma once
// The conditions of a historical event: a tree of and, or and not over leaf conditions, read from
// the event's trigger blocks, evaluated for a country and described line by line for the
// scenario information boxes.
#include <string>

#include "core/List.h"

class CVXCountry;
class CVXParser;
struct CToken;

class CTrigger : public CList<CTrigger*> {
 public:
  CTrigger() = default;
  // Deletes the sub-conditions.
  ~CTrigger() override;

  virtual bool Evaluate(CVXCountry* country) = 0;
  // Appends the condition's lines: four blanks per depth, the status mark, the text, a line feed.
  virtual void BuildDesc(CVXCountry* country, std::string& text, bool negate, int depth);
  // The mark of whether the line, as written (negated or not), is met for the country.
  virtual void BuildStatus(CVXCountry* country, std::string& text, bool negate);
  // The value of a one-token condition.
  virtual void Assign(const CToken& value);
  // Reads the statements of a block, its "{" read, up to its "}" (taken): one new condition per
  // statement, appended to this condition's list.
  virtual int ParseFields(CVXParser& parser);

  // A block condition reads its own block; a one-token condition takes the value token.
  virtual bool IsBlock() const { return false; }

 protected:
  // The leaf steps after the text is formatted: indent, status mark, the text and a line feed.
  void AppendLine(CVXCountry* country, std::string& text, bool negate, int depth, const char* line);
  // The text of the key with TC_ (negate false) or TCNOT_ (negate true) in front of the name.
  static const char* KeyText(const char* name, bool negate);
};

// Every sub-condition holds (stopping at the first that does not); true when empty.
class CAndTrigger : public CTrigger {
 public:
  bool Evaluate(CVXCountry* country) override;
  void BuildDesc(CVXCountry* country, std::string& text, bool negate, int depth) override;
  bool IsBlock() const override { return true; }
};

// Some sub-condition holds (stopping at the first that does); false when empty.
class COrTrigger : public CTrigger {
 public:
  bool Evaluate(CVXCountry* country) override;
  void BuildDesc(CVXCountry* country, std::string& text, bool negate, int depth) override;
  bool IsBlock() const override { return true; }
};

// No sub-condition holds; true when empty.
class CNotTrigger : public CTrigger {
 public:
  bool Evaluate(CVXCountry* country) override;
  void BuildDesc(CVXCountry* country, std::string& text, bool negate, int depth) override;
  bool IsBlock() const override { return true; }
};

// The condition of a keyword (or of a division type used as a key); null for neither.
CTrigger* NewTrigger(const CToken& key);

// Feedback of a failed condition to the console, shown when event feedback is switched on.
void EventFeedBack(const char* format, ...) __attribute__((format(printf, 1, 2)));
