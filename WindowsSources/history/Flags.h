#pragma once
// The event flags: named 16-bit counters that event actions set and event conditions test, one
// table for the world and one in each country's computer-player preferences.
#include <cstdint>

#include "core/Ternary.h"
#include "script/Script.h"

class CVXParser;

// One flag: set while its value is above 0.
class CFlag {
 public:
  static constexpr int NAME_SIZE = 256;

  CFlag(const char* name, int16_t value);

  char m_Name[NAME_SIZE];
  int16_t m_Value;
};

// Flags by name, compared without case. Asking about a flag that is missing creates it with the
// value 0, so that a flag once asked about is written with the next saved game.
class CFlags : public CTernary<CFlag*>, public CLScripter {
 public:
  CFlags() = default;
  ~CFlags() override;

  // A second flag of a name already held gives its value to the one held and goes.
  void Add(const char* key, CFlag* flag) override;

  CFlag* NewFlag(const char* name, int16_t value);
  bool DoesFlagExist(const char* name);
  bool IsFlagSet(const char* name);
  // Greater than or equal; false for a flag that was missing, whatever the value asked for.
  bool IsGreaterThan(const char* name, int16_t value);
  void SetFlag(const char* name, int16_t value);
  // Adds with 16-bit wrap-around.
  void IncFlag(const char* name, int16_t delta);
  void ClearFlag(const char* name);

  // A flags block, from just inside its "{" to its "}" (taken): key = yes, no or a number.
  int ParseFields(CVXParser& parser);
  // One statement per flag, in the order of the names without case.
  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}

 private:
  // The flag of the name, made with the value 0 when missing; second is false when it was made.
  CFlag* Find(const char* name, bool* existed);
  // Adds the flag, or gives its value to the one of the name already held (also among the
  // additions waiting for the unlock); the flag that stays.
  CFlag* Insert(const char* key, CFlag* flag);
  static void AppendScript(CLSList* list, const Node* node);
};
