#pragma once
// The game options panel of the single-player and multiplayer pages: one row per option, the
// chosen row showing its choices as radio buttons, written to the options record on accept.
#include <cstdint>

#include "frontend/FrontEndEntry.h"

class CNewRadioButton;
class CVXBtn;
class CVXMenuBtn;
class CVXScenarioInformation;
struct SOptionsRecord;

// The choice keys of the option rows.
extern const char* const DiffText[5];
extern const char* const AiText[5];
extern const char* const SpeedText[6];
extern const char* const OnOffText[2];
extern const char* const AutoSaveText[5];

// Sends the options record's 15 game-option words and its named options to the other machines.
void SendGameOptions();

// Word n (141 to 155) of the options record, counted in 32-bit words from its start.
int32_t& OptionWord(SOptionsRecord& record, int n);

class COptionEntry : public CFrontEndEntry {
 public:
  static constexpr int kMaxChoices = 10;

  COptionEntry(CFont* font, const char* label, int selected, int count, const char* const* keys,
               int id);
  ~COptionEntry() override;
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  bool Within(int x, int y) override { return IsWithin(x, y); }
  virtual int GetValue();

  bool IsEnabled() const { return _Enabled; }
  void SetEnabled(bool enabled) { _Enabled = enabled; }
  CVXMenuBtn* GetChoice(int i) const { return i >= 0 && i < _Count ? _Choices[i] : nullptr; }
  int GetCount() const { return _Count; }

 protected:
  CNewRadioButton* Group() const { return _pGroup; }
  const char* ChoiceKey(int i) const { return i >= 0 && i < _Count ? _pKeys[i] : ""; }

 private:
  CNewRadioButton* _pGroup = nullptr;
  int32_t _Count = 0;
  const char* const* _pKeys = nullptr;
  CVXMenuBtn* _Choices[kMaxChoices] = {};
  bool _Enabled = true;
};

class CFrontendOptions {
 public:
  CFrontendOptions(CVXBtn* backButton, CVXBtn* acceptButton);
  virtual ~CFrontendOptions();
  CFrontendOptions(const CFrontendOptions&) = delete;
  CFrontendOptions& operator=(const CFrontendOptions&) = delete;

  void Init();
  virtual int Update(CVXEvent* event);
  virtual int Draw(CVXDrawType type);
  void SetOption(CVXScenarioInformation* header);
  void SetNewSettings() {}

  CNewListBox* GetList() const { return _pList; }
  CVXBtn* GetOK() const { return _pOK; }
  COptionEntry* GetRow(int i) const;

 private:
  CNewListBox* _pList = nullptr;
  CSprite* _pBox = nullptr;
  CVXBtn* _pBack = nullptr;
  CVXBtn* _pAccept = nullptr;
  CVXBtn* _pOK = nullptr;
  CFrontEndEntry* _pSelectedRow = nullptr;
};
