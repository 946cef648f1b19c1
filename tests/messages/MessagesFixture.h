#pragma once
// The messages over the box fixture: the interface manager with the interface's own routing,
// the history band, the generated texts of the message types (which a test may change), the
// provinces the messages name with centres of their own and the sounds played.
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Debug.h"
#include "graphics/Interface.h"
#include "map/Province.h"
#include "mapview/GameMapBase.h"
#include "mapview/Player.h"
#include "messages/HistoryLog.h"
#include "messages/MessageHandler.h"
#include "messages/MessagesInstall.h"
#include "session/Game.h"
#include "session/Settings.h"
#include "session/StartUp.h"
#include "session/WorldLinks.h"
#include "tests/graphics/BoxFixture.h"
#include "tests/graphics/RecordingSound.h"
#include "tools/datagen/ControlPictures.h"
#include "tools/datagen/MessagePictures.h"
#include "tools/datagen/SkinPictures.h"
#include "tools/datagen/TextTables.h"

class MessagesTest : public BoxTest {
 protected:
  void SetUp() override {
    BoxTest::SetUp();
    std::string error;
    ASSERT_TRUE(datagen::WriteSkinPictures(".", error)) << error;
    ASSERT_TRUE(datagen::WriteMessagePictures(".", error)) << error;
    // The radio button, the check box and the ledgers are the front end's: the same sizes here.
    const std::vector<datagen::ControlPicture> frontEnd = {
        {"gfx\\settings\\btn_radio.bmp", 16, 16, 4, nullptr},
        {"gfx\\interface\\btn_kryssruta_small.bmp", 16, 16, 4, nullptr},
        {"gfx\\interface\\axis_ledg.bmp", 160, 24, 1, "Axis"},
        {"gfx\\interface\\alied_ledg.bmp", 160, 24, 1, "Allies"},
        {"gfx\\interface\\comun_ledg.bmp", 160, 24, 1, "Comintern"}};
    ASSERT_TRUE(datagen::WriteControlPictureList(".", frontEnd, error)) << error;
    // The block font stands for the start box's title font as well.
    gpFontDB->Add("gfx\\fonts\\eurostilecond18bold.bmp", &font);
    savedHooks = gWorldLinks;
    // Nothing of other tests' objects answers here; the box fixture's session stays.
    const auto sessionPlayers = gWorldLinks.SessionPlayerCount;
    gWorldLinks = CWorldLinks{};
    gWorldLinks.SessionPlayerCount = sessionPlayers;
    // The messages' own entries, as the program installs them.
    InstallMessagesLinks();
    // The provinces the messages name, each with a centre of its own.
    CGameMapProvince::AllocateProvinces();
    for (size_t i = 0; i < std::size(kNamed); ++i) {
      const int left = 1000 * int(i + 1);
      CProvince::GetProvince(kNamed[i])->SetBoundingBox(left, 2000, left + 200, 2200);
    }
    LookAway();
    CVXGame::_inGame = 1;
    gpSettings = new CSettings;
    ui = std::make_unique<CInterface>();
    gpInterface = ui.get();
    for (SMessageDefine& row : CMessageHandler::_MessType) row.SetDefault();
    LoadTexts();
    SetHistoryDateSource(&CVXGame::HistoryDate);
    EmptyHistoryFile();
    gpLogHistory = new CMessageHistoryList;
  }
  void TearDown() override {
    delete gpLogHistory;
    gpLogHistory = nullptr;
    EmptyHistoryFile();
    SetHistoryDateSource(nullptr);
    ui.reset();
    gpInterface = nullptr;
    delete gpSettings;
    gpSettings = nullptr;
    CVXGame::_inGame = 0;
    for (SMessageDefine& row : CMessageHandler::_MessType) row.SetDefault();
    CGameMapProvince::FreeProvinces();
    gWorldLinks.ShowMapMessage = nullptr;
    gWorldLinks = savedHooks;
    TextStrings.DeleteAll();
    BoxTest::TearDown();
  }

  // The generated texts, with the test's own changes over them.
  void LoadTexts() {
    TextStrings.DeleteAll();
    std::map<std::string, std::string> all;
    for (const datagen::TextKey& key : datagen::TextManifest()) all.emplace(key.key, key.english);
    for (const auto& [key, text] : changed) all[key] = text;
    for (const auto& [key, text] : all) {
      char* copy = new char[text.size() + 1];
      std::memcpy(copy, text.c_str(), text.size() + 1);
      TextStrings.Add(key.c_str(), copy);
    }
  }
  void Put(const std::string& key, const std::string& text) {
    changed[key] = text;
    LoadTexts();
  }

  // "history.txt" closed and emptied, as start-up leaves it.
  static void EmptyHistoryFile() {
    CloseLogs();
    std::error_code ignored;
    std::filesystem::remove(HistoryFile::Path(), ignored);
  }

  // Input through the interface manager, as the frame hands it over.
  int Send(std::unique_ptr<CVXInputEvent> event) { return ui->HandleInput(event.get()); }
  int Click(int x, int y) {
    Send(inputtest::Mouse(_CVXEVT_MOUSELBDOWN_, x, y));
    return Send(inputtest::Mouse(_CVXEVT_MOUSELBUP_, x, y));
  }
  int Windows() { return ui->GetWindowList().GetSize(); }
  template <class T>
  T* Front() {
    auto& list = ui->GetWindowList();
    for (auto it = list.Head(); !it.IsNone(); it = it.Next())
      if (!it.IsRemoved())
        if (auto* window = dynamic_cast<T*>(*it)) return window;
    return nullptr;
  }
  std::vector<std::string> HistoryTexts() {
    std::vector<std::string> texts;
    for (auto it = gpLogHistory->Head(); !it.IsNone(); it = it.Next())
      if (!it.IsRemoved()) texts.push_back((*it)->m_Text);
    return texts;
  }

  // The named province the map was centred on since the last look, 0 for none: each look moves
  // the focus away again.
  static int Centred() {
    const CPoint focus{CGameMapBase::nFocusX, CGameMapBase::nFocusY};
    LookAway();
    for (int id : kNamed)
      if (focus == CGameMapBase::GetCenterPoint(id)) return id;
    return 0;
  }
  static void LookAway() { CGameMapBase::SetFocus(6000, 3000); }
  // The player's window state, and a state to start from.
  int State() const { return (*player)->GetState(); }
  void ResetState() const { (*player)->SwitchState(PS_NONE); }
  // The ids of the sounds played, in order.
  std::vector<int> Sounds() const {
    std::vector<int> ids;
    for (const PlayCall& call : sound.plays) ids.push_back(call.id);
    return ids;
  }

  static constexpr int kNamed[] = {12, 33, 42, 77};
  std::unique_ptr<CInterface> ui;
  std::map<std::string, std::string> changed;
  CWorldLinks savedHooks;
  RecordingSound sound;
};
