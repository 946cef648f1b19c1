// libFuzzer target: the map screen's button table, "config\buttons.txt", read from any bytes
// on the generated data folder beside the program, whose pictures, font and texts
// the buttons take. A table the game cannot take is refused through its parse error (a release
// assertion), with nothing of it left behind; one it takes gives every button it names a slot.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/Debug.h"
#include "fuzz/InDataFolder.h"
#include "graphics/ButtonDB.h"
#include "graphics/InterfaceButton.h"
#include "graphics/Sprite.h"
#include "graphics/font.h"
#include "script/NewText.h"
#include "script/lexer.h"

namespace {

std::string gTable;  // the file the bytes are written to, in the run's own folder
CFont gFont;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  gTable = EnterDataFolder(argc, argv) + "/buttons.txt";
  CLexer::InitTokens();
  TextStrings.Init(0);
  if (gFont.Init("gfx\\fonts\\eurostilecond14.bmp", 14) != 1) std::abort();
  std::atexit([] {
    delete gpFontDB;
    gpFontDB = nullptr;
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(gTable, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  try {
    CVXButtonDB table(gTable.c_str());
    int buttons = 0;
    for (int id = 0; id < CVXButtonDB::SLOTS; ++id)
      if (CVXInterfaceBaseBtn* button = table.GetButton(id)) {
        if (button->GetNumber() != id) std::abort();
        ++buttons;
      }
    // A table the game takes holds a button at least.
    if (buttons == 0) std::abort();
  } catch (const CReleaseAssertion&) {
  }
  CSprite::ClearCache();
  return 0;
}
