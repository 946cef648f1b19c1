#pragma once
// A country's losses record. It holds nothing of its own: its block in a saved game is skipped
// when read and written as an empty list.
#include "script/Script.h"

class CVXParser;

class CVXLosses : public CLScripter {
 public:
  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}
  virtual int ParseFields(CVXParser& parser);
};
