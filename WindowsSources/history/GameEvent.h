#pragma once
// One historical event of the event database: its script keys, texts and picture, dates, trigger
// tree and four actions; raised on every machine with a shared seed, answered by the local player
// in its window or by the host for a computer-run country, and carried out when the choice comes.
#include <cstdint>
#include <string>

#include "core/Date.h"
#include "core/Identity.h"
#include "core/List.h"
#include "core/VXObj.h"
#include "history/Command.h"
#include "history/Trigger.h"

class CVXCountry;
class CVXParser;

// One target drawn during a randomising pass, kept so that one action does not draw it twice.
class CRandomPicked {
 public:
  CRandomPicked(VXCommandType pickedType, int pickedValue) : value(pickedValue), type(pickedType) {}
  int32_t value;
  VXCommandType type;
};

// The last province, country, leader or minister number drawn, kept for the whole run (-1 at the
// start); the which marker -3 reads it.
extern int LastRandomProv;

class CVXGameEvent : public CVXObj, public CIdentity {
 public:
  static constexpr int DESCRIPTION_SIZE = 4096;
  static constexpr int TITLE_SIZE = 256;
  static constexpr int PICTURE_SIZE = 260;
  static constexpr int ACTION_COUNT = 4;

  CVXGameEvent();
  ~CVXGameEvent() override;

  // The raising (_CVXEVT_EXECUTE_EVENT_) and the selection (_CVXEVT_SET_EVENTSELECTION_).
  int Update(CVXEvent* event) override;
  // The event block, its "{" read; takes the "}". Returns 0.
  int ParseFields(CVXParser& parser) override;
  const char* GetName() const override { return m_Title; }
  // Registers the event as the identity (7, n).
  virtual void Init(int n);
  // The randomising pass over actions A, B, C and D.
  void Init();

  // An action block, its "{" read, up to and with its "}" (also the technologies' effects).
  static void ParseCommandList(CVXParser& parser, CVXCommandList* list);
  // The event of a number, or null.
  static CVXGameEvent* Find(int number);
  int GetNumber() const { return static_cast<int>(GetID().number); }

  // The date moves forward by rand() % offset days when the offset is not 0.
  void RandomizeHistoricalDate();
  // The death date when it is later than the date, else the date plus offset days.
  CDate GetLastDate() const;
  // Today (date and hour) is before the death date.
  bool IsReCheck() const;
  // The owner of the event's province (0 to 2607), else null.
  CVXCountry* GetProvinceTarget() const;
  // The trigger root for the current country; an empty root holds.
  bool IsTriggersTrue();
  bool IsRandomPicked(VXCommandType type, int value) const;
  // A technology the given country can give the current country, drawn with rand(); -1 for none.
  int StealTech(int country);
  // The display text of a resource 0-5 (oil, energy, metal, rare materials, money, supplies).
  static const char* GetResourceName(int resource);
  // The action's own name, else the text of "EVENTACT%d" and the letter.
  const char* GetButtonName(int action) const;
  const char* GetButtonNameA() const { return GetButtonName(0); }
  const char* GetButtonNameB() const { return GetButtonName(1); }
  const char* GetButtonNameC() const { return GetButtonName(2); }
  const char* GetButtonNameD() const { return GetButtonName(3); }
  // A command of some action ends the game.
  bool HasEndgame() const;
  // The description of the trigger root at depth 0 for a country.
  std::string DescribeTriggers(CVXCountry* country);

  // An empty title and description from the texts of the event's number.
  void FormatStrings();
  bool IsValid();
  bool IsCommandListValid(CVXCommandList& list);
  bool IsCommandValid(CVXCommand* command);
  // The computer's choice 0-3 for a computer-run country, drawn with rand().
  int ChooseAction();
  // Sends the choice of the current country to every machine.
  void SetSelection(int action);
  void ExecuteSelection(int action);
  // One randomising pass over an action for the current country.
  void RandomizeData(CVXCommandList& list);

  CList<CRandomPicked*> m_PickList;
  CVXCountry* m_pCurrentCountry = nullptr;
  char m_Description[DESCRIPTION_SIZE] = {};
  char m_Title[TITLE_SIZE] = {};
  char m_Picture[PICTURE_SIZE] = "events_empty";
  int32_t m_Province = -1;
  int32_t m_Style = 0;
  bool m_bPending = false;
  bool m_bSleeping = false;
  bool m_bPersistent = false;
  bool m_bInvention = false;
  bool m_bRandom = false;
  CDate m_ScriptDate{};
  CDate m_Date{};
  CDate m_DeathDate{};
  int32_t m_Offset = 0;
  int32_t m_Country = 0;
  CVXCommandList m_Actions[ACTION_COUNT];
  CAndTrigger m_Triggers;
  bool m_bComputerEvent = false;

 private:
  // Opens the event window for the local player, when some action holds a command.
  void OpenWindow();
  void EmptyPickList();
};
