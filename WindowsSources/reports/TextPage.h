#pragma once
// A report page of text lines in a scrolling list that can be saved with the game: the lines
// are written as one "name" statement each and read back through the same word wrap.
#include "reports/Page.h"

class CNewListBox;

class CVXTextPage : public CVXPage {
 public:
  explicit CVXTextPage(const char* title);
  ~CVXTextPage() override;

  int Update(CVXEvent* event) override;
  // Reads "name" statements up to the block's closing brace.
  int ParseFields(CVXParser& parser) override;
  int Draw(CVXDrawType type) override;
  // A plain text page starts empty each time it is shown.
  void Show() override;
  CLScript* GetScript() override;
  void SetScript(CLScript*) override {}

  // The text word-wrapped to the list's width, a new line at every line break.
  void AddString(const char* text);
  // One selectable line as it is.
  void AddLine(const char* text);

  CNewListBox* GetList() const { return _pList; }
  // The lines in list order.
  int GetLineCount() const;
  const char* GetLine(int index) const;

 protected:
  CNewListBox* _pList = nullptr;
};
