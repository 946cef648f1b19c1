// The game options panel and its rows.
#include "frontend/FrontendOptions.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "frontend/NewFrontEnd.h"
#include "graphics/Btn.h"
#include "graphics/InputData.h"
#include "graphics/MenuBtn.h"
#include "graphics/NewRadioButton.h"
#include "graphics/Sprite.h"
#include "graphics/font.h"
#include "multiplayer/Network.h"
#include "script/NewText.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/ScenarioInformation.h"
#include "session/Settings.h"
#include "session/event.h"

// Init copies the settings that a scenario fixes into the options record, then builds one row per
// option from that record and from the named parse options. Events go through
// CFrontendOptions::Update, which serves the buttons first and the list after them. Until the host
// clicks the accept button, changed choices live only in the rows' radio groups. Accepting stores
// the rows by their position in the list, so the order in which Init adds them is tied to the word
// table in Update. With a network session open, SendGameOptions then posts the stored values.
const char* const DiffText[5] = {"FE_DIFFI5", "FE_DIFFI4", "FE_DIFFI3", "FE_DIFFI2", "FE_DIFFI1"};
const char* const AiText[5] = {"FEOPT_AI_LEVEL1", "FEOPT_AI_LEVEL2", "FEOPT_AI_LEVEL3",
                               "FEOPT_AI_LEVEL4", "FEOPT_AI_LEVEL5"};
// The speed row offers the first five of these. Index 0 stands for a recorded speed of 2, so a
// recorded 4 shows index 2, FEOPT_GAMESPEED4.
const char* const SpeedText[6] = {"FEOPT_GAMESPEED2", "FEOPT_GAMESPEED3", "FEOPT_GAMESPEED4",
                                  "FEOPT_GAMESPEED5", "FEOPT_GAMESPEED6", "FEOPT_GAMESPEED7"};
const char* const OnOffText[2] = {"FEOPT_OFF", "FEOPT_ON"};
const char* const AutoSaveText[5] = {"FEOPT_AUTOSAVE1", "FEOPT_AUTOSAVE2", "FEOPT_AUTOSAVE3",
                                     "FEOPT_AUTOSAVE4", "FEOPT_AUTOSAVE5"};

namespace {

// Both ends are pinned to byte offsets 564 and 620, so a field moved across either end stops the
// build instead of letting options land in the wrong words.
constexpr int kFirstWord = 141, kLastWord = 155;
static_assert(offsetof(SOptionsRecord, aiAggressiveness) == kFirstWord * 4);
static_assert(offsetof(SOptionsRecord, autoLeaderPromotion) == kLastWord * 4);

// These are ids, not list positions: Init adds autosave (5) before counters (4), so autosave
// stands at position 4 and counters at position 5. Named options all share -1.
enum RowId {
  ROW_DIFFICULTY = 0,
  ROW_AI = 1,
  ROW_SPEED = 2,
  ROW_SHARE = 3,
  ROW_COUNTERS = 4,
  ROW_AUTOSAVE = 5,
  ROW_NAMED = -1
};

CFont* RowFont() { return CFrontEndPageBase::Font("gfx\\fonts\\eurostilecond14.bmp"); }

bool SessionOpen() { return CNetwork::SessionOpen(); }

// The options' on/off bytes as the options event reads them.
struct OnOff {
  bool on;
};

}  // namespace

// Indexes the fields from aiAggressiveness onward as consecutive 32-bit words. A number out of
// range is clamped, not refused: 140 gives word 141 and 200 gives word 155.
int32_t& OptionWord(SOptionsRecord& record, int n) {
  int32_t* words = &record.aiAggressiveness;
  return words[std::clamp(n, kFirstWord, kLastWord) - kFirstWord];
}

// ---- Rows ----

COptionEntry::COptionEntry(CFont* font, const char* label, int selected, int count,
                           const char* const* keys, int id)
    : CFrontEndEntry(font, label, " ", id),
      _Count(std::clamp(count, 0, kMaxChoices)),
      _pKeys(keys) {
  // The count is already clamped to kMaxChoices, so the loop stays inside _Choices. The row keeps
  // only a pointer to the key array, which must outlive it.
  _pGroup = new CNewRadioButton;
  for (int i = 0; i < _Count; ++i) {
    CVXMenuBtn* button = _pGroup->AddEntry("gfx\\settings\\btn_radio.bmp", i, false);
    button->SetGroupOffset(674, 216 + 24 * i);
    button->SetWholeBox(true);
    _Choices[i] = button;
  }
  _pGroup->MoveToAll(0, 0);
  _pGroup->SetSelected(selected);
}

COptionEntry::~COptionEntry() { delete _pGroup; }

int COptionEntry::GetValue() { return _pGroup->GetSelected(); }

// A release of the left button inside the row opens it. A closed row passes nothing to its radio
// group, so its hidden buttons cannot change the value.
int COptionEntry::Update(CVXEvent* event) {
  const CInputInfo in = ReadInput(event);
  if (in.type == _CVXEVT_MOUSELBUP_ && in.hasInput && IsWithin(in.x, in.y)) _Chosen = true;
  if (!_Chosen) return 0;
  // Guests and locked rows can still be opened to see the choices. The buttons are disabled again
  // on each update, before the group gets the event.
  if (!CVXGame::IsHost() || (!_Enabled && _Count > 0))
    for (int i = 0; i < _Count; ++i) CFrontEndPageBase::DisableButton(_Choices[i]);
  return _pGroup->Update(event);
}

int COptionEntry::Draw(CVXDrawType type) {
  CFrontEndEntry::Draw(type);
  CFont* font = RowFont();
  if (font == nullptr) return 0;
  const uint16_t white = CVideo::TrueToHigh(255, 255, 255),
                 grey = CVideo::TrueToHigh(128, 128, 128);
  const int current = GetValue();
  // The current choice is printed even while the row is closed; the range check keeps a group
  // without a valid selection from indexing the keys.
  if (current >= 0 && current < _Count)
    font->Print(TextStrings.GetString(_pKeys[current]), _X + 158, _Y, CVideo::pBackBuffer, white);
  if (!_Chosen) return 0;
  _pGroup->Draw(type);
  for (int i = 0; i < _Count; ++i)
    font->Print(TextStrings.GetString(_pKeys[i]), _Choices[i]->GetX() + 22, _Choices[i]->GetY() + 2,
                CVideo::pBackBuffer, i == current ? white : grey);
  return 0;
}

// ---- Panel ----

CFrontendOptions::CFrontendOptions(CVXBtn* backButton, CVXBtn* acceptButton)
    : _pBack(backButton), _pAccept(acceptButton) {
  _pBox = new CSprite("gfx\\interface\\frontend\\box_options.bmp");
  _pOK = new CVXBtn("gfx\\interface\\frontend\\btn_frontend.bmp", 0, 0);
  _pOK->Individualize();
  CFrontEndPageBase::DrawTextOnButton("FEOPT_OK", _pOK);
  if (_pAccept) _pAccept->MoveTo(374, 305);
  if (_pBack) _pBack->MoveTo(520, 305);
  _pBox->MoveTo(238, 146);
  _pOK->MoveTo(510 - _pOK->GetWidth() / 2, 306);
}

// The back and accept buttons came from the caller and are not deleted here.
CFrontendOptions::~CFrontendOptions() {
  delete _pList;
  delete _pBox;
  delete _pOK;
}

COptionEntry* CFrontendOptions::GetRow(int i) const {
  if (_pList == nullptr) return nullptr;
  int n = 0;
  for (auto it = _pList->Head(); !it.IsNone(); it = it.Next(), ++n)
    if (n == i) return dynamic_cast<COptionEntry*>(*it);
  return nullptr;
}

// A header value of -1 leaves the recorded option as it is.
void CFrontendOptions::SetOption(CVXScenarioInformation* header) {
  if (header == nullptr || gpSettings == nullptr) return;
  SOptionsRecord& record = gpSettings->Record();
  if (header->m_AiAggressiveness != -1) record.aiAggressiveness = header->m_AiAggressiveness;
  if (header->m_Difficulty != -1) record.difficulty = header->m_Difficulty;
  if (header->m_ShareCountry != -1) record.shareCountry = header->m_ShareCountry;
  // Header speeds count from 0 and recorded ones from 2: a header speed of 1 is stored as 3 and
  // shown at row index 1.
  if (header->m_GameSpeed != -1) record.gameSpeed = header->m_GameSpeed + 2;
}

void SendGameOptions() {
  if (gpSettings == nullptr) return;
  SOptionsRecord& record = gpSettings->Record();
  auto* words = new CVXSetOptionsEvent(APPSET_OPTIONS, ALLID);
  for (int w = kFirstWord; w <= kLastWord; ++w)
    words->GetBlock()->options[w - kFirstWord] = static_cast<uint32_t>(OptionWord(record, w));
  PostExternalEvent(words);
  CList<CParseOption*>& options = gpSettings->ParseOptions();
  CList<OnOff*> flags;
  std::vector<OnOff> bytes;
  // flags keeps pointers into bytes. Reserving the full size stops push_back from moving the
  // elements, which would leave the earlier pointers dangling.
  bytes.reserve(static_cast<size_t>(options.GetSize()));
  for (auto it = options.Head(); !it.IsNone(); it = it.Next()) {
    bytes.push_back(OnOff{it.Get()->m_On});
    flags.AddTail(&bytes.back());
  }
  PostExternalEvent(new CVXOptionsEvent(ALLID, flags));
}

void CFrontendOptions::Init() {
  delete _pList;
  _pList = new CNewListBox(158, 222, LISTBOX_DEFAULT, 0);
  _pBox->MoveTo(384, 208);
  if (_pAccept) _pAccept->MoveTo(396, 360);
  if (_pBack) _pBack->MoveTo(760, 360);
  _pOK->MoveTo(656 - _pOK->GetWidth() / 2, 368);
  _pList->MoveTo(392, 212);
  // The remembered row belonged to the list just replaced, so it must be forgotten before the next
  // Update compares or closes it.
  _pSelectedRow = nullptr;
  if (gpSettings == nullptr) return;
  CVXScenarioInformation* header = gGlobal.m_pScenarioInformation;
  // In this mode each header value other than -1 overrides the record and locks its row. SetOption
  // has to run before the rows are built, since they take their starting values from the record.
  const bool fixed = header != nullptr && header->m_OptionMode == 1;
  if (fixed) SetOption(header);
  SOptionsRecord& record = gpSettings->Record();
  CFont* font = CFrontEndPageBase::Font("gfx\\fonts\\eurostilecond14bold.bmp");
  auto row = [&](const char* key, int value, int count, const char* const* keys, int id,
                 bool locked) {
    auto* entry = new COptionEntry(font, TextStrings.GetString(key), value, count, keys, id);
    if (locked) entry->SetEnabled(false);
    _pList->AddEntry(entry);
  };
  row("FEOPT_DIFFICULTY", record.difficulty, 5, DiffText, ROW_DIFFICULTY,
      fixed && header->m_Difficulty != -1);
  row("FEOPT_AIAGGRE", record.aiAggressiveness, 5, AiText, ROW_AI,
      fixed && header->m_AiAggressiveness != -1);
  row("FEOPT_GAMESPEED", std::clamp(record.gameSpeed - 2, 0, 4), 5, SpeedText, ROW_SPEED,
      fixed && header->m_GameSpeed != -1);
  row("FEOPT_MULTI", record.shareCountry, 2, OnOffText, ROW_SHARE,
      fixed && header->m_ShareCountry != -1);
  row("FEOPT_AUTOSAVE", record.autosave, 5, AutoSaveText, ROW_AUTOSAVE, false);
  row("FEOPT_COUNTERS", record.unitCounters, 2, OnOffText, ROW_COUNTERS, false);
  CList<CParseOption*>& options = gpSettings->ParseOptions();
  for (auto it = options.Head(); !it.IsNone(); it = it.Next())
    _pList->AddEntry(new COptionEntry(font, it.Get()->m_DisplayName, it.Get()->m_On ? 1 : 0, 2,
                                      OnOffText, ROW_NAMED));
}

int CFrontendOptions::Update(CVXEvent* event) {
  if (!CVXGame::IsHost()) {
    if (_pOK->Update(event) != 0 && _pOK->IsClicked()) return UPDATE_DELETE_ME;
  } else {
    if (_pAccept && _pAccept->Update(event) != 0 && _pAccept->IsClicked()) {
      if (gpSettings != nullptr && _pList != nullptr) {
        SOptionsRecord& record = gpSettings->Record();
        // Record words in the order Init adds the first six rows. A row added, removed or moved
        // there needs the same change here and in the limit of 6 below.
        static const int kWords[6] = {142, 141, 143, 144, 147, 150};
        CList<CParseOption*>& options = gpSettings->ParseOptions();
        auto option = options.Head();
        int n = 0;
        for (auto it = _pList->Head(); !it.IsNone(); it = it.Next(), ++n) {
          auto* row = dynamic_cast<COptionEntry*>(*it);
          if (row == nullptr) continue;
          const int value = row->GetValue();
          if (n < 6) {
            OptionWord(record, kWords[n]) = kWords[n] == 143 ? value + 2 : value;
          } else if (!option.IsNone()) {
            option.Get()->m_On = value != 0;
            option = option.Next();
          }
        }
        if (SessionOpen()) SendGameOptions();
      }
      return UPDATE_DELETE_ME;
    }
    if (_pBack && _pBack->Update(event) != 0 && _pBack->IsClicked()) return UPDATE_DELETE_ME;
  }
  if (_pList == nullptr) return 0;
  const int result = _pList->Update(event);
  if (result == 0) return 0;
  auto* selected = dynamic_cast<CFrontEndEntry*>(_pList->GetSelection());
  // The first result on a row only remembers it and closes the previous one; a further result with
  // the same row still selected marks it chosen.
  if (selected != nullptr && selected == _pSelectedRow) {
    selected->SetChosen(true);
  } else {
    if (_pSelectedRow) _pSelectedRow->SetChosen(false);
    _pSelectedRow = selected;
  }
  return result;
}

int CFrontendOptions::Draw(CVXDrawType type) {
  if (CFont* font = CFrontEndPageBase::Font("gfx\\fonts\\eurostilecond14bold.bmp"))
    font->PrintCenter(TextStrings.GetString("FEOPT_HEADER"), 636, 190, CVideo::pBackBuffer,
                      CVideo::TrueToHigh(255, 255, 255));
  _pBox->Draw(type);
  if (CVXGame::IsHost()) {
    if (_pBack) _pBack->Draw(type);
    if (_pAccept) _pAccept->Draw(type);
  } else {
    _pOK->Draw(type);
  }
  if (_pList) _pList->Draw(type);
  return 0;
}
