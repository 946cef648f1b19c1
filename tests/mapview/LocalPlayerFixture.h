#pragma once
// The local human player for the tests of the parts that ask it (the boxes, the interface
// manager, the music, the messages): the country factory makes the player's country as a game
// does. A test in a data folder of its own writes the generated buttons and pictures the player
// reads there first (WriteData). The player and its country go with the object.
#include <gtest/gtest.h>

#include <string>

#include "core/VXObjectList.h"
#include "country/Country.h"
#include "mapview/Player.h"
#include "script/lexer.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/WorldLinks.h"
#include "tools/datagen/Buttons.h"
#include "tools/datagen/ControlPictures.h"
#include "tools/datagen/PlayerPictures.h"
#include "tools/datagen/SkinPictures.h"

class LocalPlayer {
 public:
  // The buttons and pictures the player reads, into the current folder.
  static void WriteData() {
    std::string error;
    EXPECT_TRUE(datagen::WriteButtons(".", error)) << error;
    EXPECT_TRUE(datagen::WritePlayerPictures(".", error)) << error;
    EXPECT_TRUE(datagen::WriteSkinPictures(".", error)) << error;
    // The side-bar windows' text buttons take their tiles' palettes.
    EXPECT_TRUE(datagen::WriteControlPictures(".", error)) << error;
  }

  explicit LocalPlayer(int country) : _Country(country) {
    CLexer::InitTokens();
    _SavedLinks = gWorldLinks;
    _SavedControl = gCountryControl[country];
    _SavedQueue = gpGameQ;
    // The country factory's own player maker.
    gWorldLinks.NewPlayer = []() -> CVXCountry* { return new CVXPlayer; };
    gCountryControl[country] = CONTROL_LOCAL;
    gpGameQ = &_Queue;
    CVXCountry::ConstructCountry(country);
    _pPlayer = dynamic_cast<CVXPlayer*>(CVXCountry::Get(country));
    EXPECT_NE(_pPlayer, nullptr);
    EXPECT_EQ(gpPlayer, _pPlayer);
  }
  ~LocalPlayer() {
    while (!_Queue.IsEmpty()) _Queue.Delete(_Queue.Head().Get());
    CVXCountry::InitCountryArray();
    gpGameQ = _SavedQueue;
    gCountryControl[_Country] = _SavedControl;
    gWorldLinks = _SavedLinks;
  }
  LocalPlayer(const LocalPlayer&) = delete;
  LocalPlayer& operator=(const LocalPlayer&) = delete;

  CVXPlayer* operator->() const { return _pPlayer; }
  CVXPlayer* Get() const { return _pPlayer; }

 private:
  int _Country;
  CVXPlayer* _pPlayer = nullptr;
  CVXObjectList _Queue;
  CVXObjectList* _SavedQueue = nullptr;
  CWorldLinks _SavedLinks;
  int _SavedControl = 0;
};
