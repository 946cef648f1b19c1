#pragma once
// The messages over the box fixture: the interface manager with the interface's own routing,
// the history band, the generated texts of the message types (which a test may change), and
// recorders for what the player and the map view were asked.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Debug.h"
#include "graphics/Interface.h"
#include "graphics/InterfaceLinks.h"
#include "map/MapLinks.h"
#include "messages/HistoryLog.h"
#include "messages/MessageHandler.h"
#include "messages/MessagesInstall.h"
#include "messages/MessagesLinks.h"
#include "session/EventHooks.h"
#include "session/Game.h"
#include "session/Settings.h"
#include "session/StartUp.h"
#include "tests/graphics/BoxFixture.h"
#include "tools/datagen/ControlPictures.h"
#include "tools/datagen/MessagePictures.h"
#include "tools/datagen/SkinPictures.h"
#include "tools/datagen/TextTables.h"

// What the parts of the game behind the entry points were asked.
struct Asked {
  static inline std::vector<int> centred, states, sounds;
  static inline std::vector<std::string> report, shown;
  static inline float points = 0;
  static inline bool chatOpen = false;
  static void Reset() {
    centred.clear();
    states.clear();
    sounds.clear();
    report.clear();
    shown.clear();
    points = 0;
    chatOpen = false;
  }
};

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
    Asked::Reset();
    savedHooks = gEventHooks;
    gEventHooks = CEventHooks{};
    gInterfaceLinks = CInterfaceLinks{};
    CInterfaceLinks& links = gInterfaceLinks;
    links.ConsoleExists = [] { return false; };
    links.PlayerExists = [] { return true; };
    links.IsMapShown = [] { return true; };
    links.RightClickMenuOpen = [] { return false; };
    links.UpdateRCDM = [](CVXEvent*) { return 0; };
    links.PauseButtonUpdate = [](CVXEvent*) { return 0; };
    links.ChatBoxOpen = [] { return Asked::chatOpen; };
    links.ChatBoxUpdate = [](CVXEvent*) { return 0; };
    links.MapViewHandleInput = [](CVXInputEvent*) { return 0; };
    // The messages' own entries, as the program installs them.
    InstallMessagesLinks();
    gGraphicsLinks.PlaySound = [](int id) { Asked::sounds.push_back(id); };
    gMessagesLinks = CMessagesLinks{};
    gMessagesLinks.LocalVictoryPoints = [] { return Asked::points; };
    gMessagesLinks.CentreMapOn = [](int province) { Asked::centred.push_back(province); };
    gMessagesLinks.SwitchState = [](int state) { Asked::states.push_back(state); };
    gMessagesLinks.AddReportHistory = [](const char* text) { Asked::report.push_back(text); };
    gMessagesLinks.ShowDivision = [](CVXDynamicObject*, int state) {
      Asked::shown.push_back("division " + std::to_string(state));
    };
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
    gMessagesLinks = CMessagesLinks{};
    gInterfaceLinks = CInterfaceLinks{};
    gMapLinks.ShowMessage = nullptr;
    gEventHooks = savedHooks;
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

  std::unique_ptr<CInterface> ui;
  std::map<std::string, std::string> changed;
  CEventHooks savedHooks;
};
