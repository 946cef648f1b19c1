#pragma once
// What technologies and research use of the historical events' command execution, which is not
// built yet: a technology's effects applied, and the models they bring. Their owner fills these
// entries when it starts; an empty entry is reported as missing and its step is left out.

class CVXCountry;
class CVXCommandList;

// A new_model command of a command list: the unit type it names and the model number.
struct SNewModel {
  int type = 0;
  int model = 0;
  bool brigade = false;
};

struct CPoliticsLinks {
  // CVXCommandList::ExecuteLocal: every command applied to the country on this machine.
  void (*ExecuteLocal)(CVXCommandList* list, CVXCountry* country) = nullptr;
  // The new_model commands, up to max of them; their count.
  int (*NewModels)(CVXCommandList* list, SNewModel* out, int max) = nullptr;
};

extern CPoliticsLinks gPoliticsLinks;
