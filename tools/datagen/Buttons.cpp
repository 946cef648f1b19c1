// The map screen's button file and pictures: each frame a flat colour of the button's family
// (lighter over, darker down, grey disabled) with a one-pixel outline and a short label, 8-bit
// in the game palette's colours, stored RLE8 when smaller.
#include "tools/datagen/Buttons.h"

#include <cctype>
#include <cstdio>

#include "graphics/ButtonDB.h"
#include "tools/datagen/BmpWriter.h"
#include "tools/datagen/Glyphs.h"
#include "tools/datagen/TextTables.h"
#include "tools/datagen/VideoPictures.h"

namespace datagen {
namespace {

using K = ButtonKind;

// Key code 19, the Pause key, written as its character: the file's only way to name it.
constexpr const char* kPauseKey = "\x13";

// The rows must stand in the order of the game's ButtonDefs table and match it in number, since
// WriteButtons compares them one by one and refuses the whole set otherwise. A name here is the id
// without its BUTTON_ prefix. Null marks an absent label, lower text, shortcut or button text. The
// rows of kind Generic carry a text instead of a label, and each row with an icon has a label,
// because its first letter is drawn on the icon.
std::vector<ButtonEntry> Manifest() {
  // name, kind, frame width, height, label, upper, lower, shortcut, text, icon, shadow, map mode
  return {
      {"LOCATE_ARMIES", K::Press, 32, 32, "LA", "Locate armies", nullptr, nullptr, nullptr, false,
       false, false},
      {"LOCATE_NAVIES", K::Press, 32, 32, "LN", "Locate navies", nullptr, nullptr, nullptr, false,
       false, false},
      {"VIEW_TECH", K::Generic, 150, 20, nullptr, "Technology", "Research and inventions", nullptr,
       "Technology", false, false, false},
      {"VIEW_PROD", K::Generic, 150, 20, nullptr, "Production", "Factories, convoys and units",
       nullptr, "Production", false, false, false},
      {"VIEW_DIP", K::Generic, 150, 20, nullptr, "Politics", "Diplomacy and government", nullptr,
       "Politics", false, false, false},
      {"ZOOM_IN", K::Hold, 32, 24, "+", "Zoom in", "Shortcut +", "+", nullptr, false, true, false},
      {"ZOOM_OUT", K::Hold, 32, 24, "-", "Zoom out", "Shortcut -", "-", nullptr, false, true,
       false},
      {"SHOW_ALL", K::Press, 32, 32, "ALL", "Show all units", nullptr, nullptr, nullptr, false,
       false, false},
      {"SHOW_OWN", K::Press, 32, 32, "OWN", "Show own units", nullptr, nullptr, nullptr, false,
       false, false},
      {"SPLIT_ARMY", K::Press, 32, 32, "SPL", "Split the army", nullptr, nullptr, nullptr, false,
       true, false},
      {"CREATE_DETACHMENT", K::Press, 32, 32, "DET", "Create a detachment", nullptr, nullptr,
       nullptr, false, true, false},
      {"CREATE_UNIT", K::Press, 32, 32, "NEW", "Create a unit", nullptr, nullptr, nullptr, false,
       true, false},
      {"REORGANISE_ARMY", K::Press, 32, 32, "REO", "Reorganise the army", nullptr, nullptr, nullptr,
       false, true, false},
      {"DISBAND_ARMY", K::Press, 32, 32, "DIS", "Disband the army", nullptr, nullptr, nullptr,
       false, true, false},
      {"UNLOAD_ARMY", K::Press, 32, 32, "UNL", "Unload the army", nullptr, nullptr, nullptr, false,
       true, false},
      {"BUILD_ARMY", K::Press, 32, 32, "BA", "Build an army", nullptr, nullptr, nullptr, false,
       true, false},
      {"BUILD_NAVY", K::Press, 32, 32, "BN", "Build a navy", nullptr, nullptr, nullptr, false, true,
       false},
      {"DECLARE_WAR", K::Press, 32, 32, "WAR", "Declare war", nullptr, nullptr, nullptr, false,
       true, false},
      {"OFFER_PEACE", K::Press, 32, 32, "PCE", "Offer peace", nullptr, nullptr, nullptr, false,
       true, false},
      {"SAVE_GAME", K::Press, 32, 32, "SAV", "Save the game", nullptr, nullptr, nullptr, false,
       false, false},
      {"LOAD_GAME", K::Press, 32, 32, "LOD", "Load a game", nullptr, nullptr, nullptr, false, false,
       false},
      {"GAME_SETTING", K::Generic, 64, 20, nullptr, "Game menu", "Shortcut F10", "f10", "Menu",
       false, false, false},
      {"EXIT_VEXMOOR", K::Press, 32, 32, "EX", "Leave the game", nullptr, nullptr, nullptr, false,
       false, false},
      {"VIEW_STATISTICS", K::Generic, 150, 20, nullptr, "Summary", "Statistics of the war", nullptr,
       "Summary", false, false, false},
      {"MAPMODE_WEATHER", K::Press, 24, 24, "W", "Weather map", nullptr, nullptr, nullptr, false,
       true, true},
      {"MAPMODE_POLITICAL", K::Press, 24, 24, "P", "Political map", nullptr, nullptr, nullptr,
       false, true, true},
      {"MAPMODE_NORMAL", K::Press, 24, 24, "T", "Terrain map", nullptr, nullptr, nullptr, false,
       true, true},
      {"MAPMODE_D", K::Press, 24, 24, "I", "Industry map", nullptr, nullptr, nullptr, false, true,
       true},
      {"MAPMODE_E", K::Press, 24, 24, "S", "Supply map", nullptr, nullptr, nullptr, false, true,
       true},
      {"MAPMODE_F", K::Press, 24, 24, "R", "Revolt risk map", nullptr, nullptr, nullptr, false,
       true, true},
      {"MAPMODE_G", K::Press, 24, 24, "G", "Regions map", nullptr, nullptr, nullptr, false, true,
       true},
      {"MAPMODE_H", K::Press, 24, 24, "A", "Areas map", nullptr, nullptr, nullptr, false, true,
       true},
      {"MAPMODE_I", K::Press, 24, 24, "D", "Diplomatic map", nullptr, nullptr, nullptr, false, true,
       true},
      {"MAPMODE_J", K::Press, 24, 24, "V", "Victory points map", nullptr, nullptr, nullptr, false,
       true, true},
      {"MAPMODE_K", K::Press, 24, 24, "K", "Map mode K", nullptr, nullptr, nullptr, false, true,
       true},
      {"MAPMODE_L", K::Press, 24, 24, "L", "Map mode L", nullptr, nullptr, nullptr, false, true,
       true},
      {"VP", K::Generic, 150, 20, nullptr, "Provinces", "Your provinces", nullptr, "Provinces",
       false, false, false},
      {"VIEW_PROVINCES", K::Press, 36, 24, "PRV", "Province list", nullptr, nullptr, nullptr, true,
       false, false},
      {"VIEW_ARMY", K::Press, 36, 24, "ARM", "Army list", nullptr, nullptr, nullptr, true, false,
       false},
      {"VIEW_NAVY", K::Press, 36, 24, "NAV", "Navy list", nullptr, nullptr, nullptr, true, false,
       false},
      {"VIEW_AIR", K::Press, 36, 24, "AIR", "Air force list", nullptr, nullptr, nullptr, true,
       false, false},
      {"VIEW_COMBAT", K::Press, 36, 24, "CMB", "Battles", "None of your units is fighting", nullptr,
       nullptr, true, true, false},
      {"VIEW_FORCEPOOL", K::Press, 36, 24, "FP", "Force pool", "Units waiting to be deployed",
       nullptr, nullptr, true, true, false},
      {"QUICK_SAVE", K::Press, 32, 32, "QS", "Quick save", "Shortcut F5", "f5", nullptr, false,
       false, false},
      {"QUICK_LOAD", K::Press, 32, 32, "QL", "Quick load", "Shortcut F9", "f9", nullptr, false,
       false, false},
      {"SELECT_ALL", K::Press, 32, 32, "SEL", "Select all", nullptr, nullptr, nullptr, false, false,
       false},
      {"REORGANISE", K::Press, 32, 32, "REO", "Reorganise", nullptr, nullptr, nullptr, false, false,
       false},
      {"VIEW_PROVINCE", K::Press, 32, 32, "VP", "View the province", nullptr, nullptr, nullptr,
       false, false, false},
      {"ENTER_PROVINCE", K::Press, 32, 32, "EP", "Enter the province", nullptr, nullptr, nullptr,
       false, false, false},
      {"VIEW_COUNTRY", K::Press, 32, 32, "VC", "View the country", nullptr, nullptr, nullptr, false,
       false, false},
      {"SEND_DIPLOMAT", K::Press, 32, 32, "DIP", "Send a diplomat", nullptr, nullptr, nullptr,
       false, false, false},
      {"VIEW_PORT", K::Press, 32, 32, "PRT", "View the port", nullptr, nullptr, nullptr, false,
       false, false},
      {"CANCEL_CONSTRUCTION", K::Press, 32, 32, "CC", "Cancel the construction", nullptr, nullptr,
       nullptr, false, true, false},
      // A small mark left of the date, which is printed centred right beside it.
      {"PAUSE", K::Press, 6, 20, "I", "Pause", "Shortcut Pause/Break", kPauseKey, nullptr, false,
       true, false},
      {"VIEW_EYR_PAGE", K::Press, 32, 32, "EYR", "Report page %d", nullptr, nullptr, nullptr, false,
       false, false},
      {"EDITOR_CITY", K::Lighted, 40, 40, "CTY", "Build a city", nullptr, nullptr, nullptr, false,
       true, false},
      {"EDITOR_PORT", K::Lighted, 40, 40, "PRT", "Build a port", nullptr, nullptr, nullptr, false,
       true, false},
      {"EDITOR_UNIT", K::Lighted, 40, 40, "UNT", "Place a unit", nullptr, nullptr, nullptr, false,
       true, false},
      {"EDITOR_MANUFACTORY", K::Lighted, 40, 40, "IND", "Build a factory", nullptr, nullptr,
       nullptr, false, true, false},
      {"EDITOR_FORT", K::Lighted, 40, 40, "FRT", "Build a fort", nullptr, nullptr, nullptr, false,
       true, false},
      {"EDITOR_AA", K::Lighted, 40, 40, "AA", "Build anti-air guns", nullptr, nullptr, nullptr,
       false, true, false},
  };
}

// The cube entry nearest a colour.
uint8_t Cube(int r, int g, int b) {
  // The state colours are sums and differences of 51 or 102 and may leave the byte range, so they
  // are clamped before rounding.
  auto clamp = [](int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); };
  // Red and blue have six levels, 51 apart, and green has seven, 42.5 apart; the added halves
  // round to the nearest level. For (51, 102, 204) the levels are 1, 2 and 4.
  const int rl = (clamp(r) + 25) / 51, gl = (clamp(g) * 6 + 127) / 255, bl = (clamp(b) + 25) / 51;
  // The cube starts at index 2 and counts blue fastest, then green, then red: 2 + 1 * 42 + 2 * 6 +
  // 4 = 60 for that colour. Black lands on 2 and white on 253, so the result never touches the two
  // entries at either end of the palette.
  return static_cast<uint8_t>(2 + rl * 42 + gl * 6 + bl);
}

// The palette's last grey (160, 160, 160).
constexpr uint8_t kGrey = 255;

// Plain ints rather than the bytes of Rgb8, so that lightening and darkening can pass 255 or fall
// below 0 without wrapping around before Cube clamps them.
struct Rgb {
  int r, g, b;
};

Rgb FamilyColour(const ButtonEntry& b) {
  // The order of the tests decides: the map-mode buttons are also of kind Press and would
  // otherwise fall through to the last colour.
  if (b.mapMode) return {51, 102, 204};
  if (b.kind == K::Lighted) return {153, 102, 51};
  if (b.kind == K::Generic) return {170, 170, 170};
  if (b.kind == K::Hold) return {51, 153, 102};
  if (b.icon) return {102, 153, 51};
  if (std::string(b.name) == "PAUSE") return {204, 51, 51};
  return {170, 153, 102};
}

// Frames side by side; state colours up, over, down, disabled when there are four.
std::vector<uint8_t> Paint(int frameWidth, int height, int frames, Rgb base, const char* label,
                           GlyphSource& glyphs) {
  // The frames form one wide strip: four frames of 32 pixels make a row of 128, which is why the
  // callers give EncodeBmp8 the frame width times the frame count.
  const int width = frameWidth * frames;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height, 0);
  const Rgb states[4] = {base,
                         {base.r + 51, base.g + 51, base.b + 51},
                         {base.r - 51, base.g - 51, base.b - 51},
                         {153, 153, 153}};
  const uint8_t outline = Cube(0, 0, 0), ink = Cube(255, 255, 255);
  for (int f = 0; f < frames; ++f) {
    // A single-frame picture such as an icon uses only the base colour, whatever the other states
    // hold.
    const Rgb c = states[frames == 4 ? f : 0];
    // The disabled frame takes the palette's neutral grey: the cube has no true grey there.
    const uint8_t fill = frames == 4 && f == 3 ? kGrey : Cube(c.r, c.g, c.b);
    const int left = f * frameWidth;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < frameWidth; ++x) {
        // The edge is tested within the frame, not the strip, so each frame gets a complete
        // outline of its own.
        const bool edge = x == 0 || y == 0 || x == frameWidth - 1 || y == height - 1;
        pixels[static_cast<size_t>(y) * width + left + x] = edge ? outline : fill;
      }
    if (label == nullptr) continue;
    // All glyphs are rendered before the first is drawn, because centring needs the total of their
    // advances.
    std::vector<Glyph> glyphRow;
    int labelWidth = 0;
    for (const char* ch = label; *ch; ++ch) {
      glyphRow.push_back(glyphs.Render(static_cast<uint8_t>(*ch)));
      labelWidth += glyphRow.back().advance;
    }
    // A label wider than the frame makes the difference negative, so the pen can start left of the
    // frame and the clipping below trims both ends.
    int pen = left + (frameWidth - labelWidth) / 2;
    const int baseline = height / 2 + 3;
    for (const Glyph& g : glyphRow) {
      for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
          const int px = pen + g.left + x, py = baseline - g.top + y;
          // left is the frame's own left edge, so a long label can't run into the neighbouring
          // frame or over the outline; a frame 6 pixels wide leaves columns 1 to 4 for ink.
          if (g.ink[static_cast<size_t>(y) * g.width + x] && px > left &&
              px < left + frameWidth - 1 && py > 0 && py < height - 1)
            pixels[static_cast<size_t>(py) * width + px] = ink;
        }
      pen += g.advance;
    }
  }
  return pixels;
}

std::string Lower(const char* name) {
  std::string s = name;
  // The cast to unsigned char is needed because tolower is undefined for most negative values,
  // which a plain char may hold.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The script and the picture writer both take file names from here, so the two can't drift apart:
// LOCATE_ARMIES gives btn_locate_armies.bmp.
std::string Background(const ButtonEntry& b) { return "btn_" + Lower(b.name) + ".bmp"; }
std::string Icon(const ButtonEntry& b) { return "icon_" + Lower(b.name) + ".bmp"; }
// The same holds for the text keys, which Script names and ButtonKeys defines; the three prefixes
// keep one button's texts distinct.
std::string UpperKey(const ButtonEntry& b) { return std::string("BTNUP_") + b.name; }
std::string LowerKey(const ButtonEntry& b) { return std::string("BTNLOW_") + b.name; }
std::string TextKeyOf(const ButtonEntry& b) { return std::string("BTNTXT_") + b.name; }

const char* KindWord(ButtonKind kind) {
  switch (kind) {
    case K::Generic: return "generic";
    case K::Lighted: return "lighted";
    case K::Hold: return "hold";
    // A kind added to ButtonKind without a case of its own here would be written as press.
    default: return "press";
  }
}

std::string Script() {
  std::string s =
      "# The buttons of the map screen. Kinds: press, generic (its bitmap is a text key),\n"
      "# lighted (pictures under piw\\buildings), hold (repeats while held).\n"
      "# The map-mode buttons name each other in their up lists: one of them stays down.\n\n";
  // The list of map-mode buttons has to be complete before the first entry is written, because
  // each of them names the whole group, itself included. Ids are joined by a comma and a space,
  // with none before the first.
  std::string group;
  for (const ButtonEntry& b : ButtonManifest())
    if (b.mapMode) group += std::string(group.empty() ? "" : ", ") + "BUTTON_" + b.name;
  for (const ButtonEntry& b : ButtonManifest()) {
    s += std::string(KindWord(b.kind)) + " = {\n";
    s += std::string("\tid = BUTTON_") + b.name + "\n";
    s += "\tbackground = \"" + Background(b) + "\"\n";
    if (b.kind == K::Generic) s += "\tbitmap = " + TextKeyOf(b) + "\n";
    if (b.icon) s += "\tbitmap = \"" + Icon(b) + "\"\n";
    if (b.shortcut) {
      // The Pause key goes into the file as the raw character 0x13, which an editor may not show,
      // so a script comment line is put above it.
      if (std::string(b.shortcut) == kPauseKey) s += "\t# the Pause key\n";
      s += std::string("\tshortcut = \"") + b.shortcut + "\"\n";
    }
    s += "\tupper = " + UpperKey(b) + "\n";
    // Unlike shortcut, lower is written even when there is no text, as an empty quoted string; the
    // key is named only when ButtonKeys also adds it.
    s += b.lower ? "\tlower = " + LowerKey(b) + "\n" : std::string("\tlower = \"\"\n");
    if (b.mapMode) s += "\tup = { " + group + " }\n";
    s += std::string("\tshadow = ") + (b.shadow ? "yes" : "no") + "\n";
    s += "}\n";
  }
  return s;
}

}  // namespace

const std::vector<ButtonEntry>& ButtonManifest() {
  // Built on the first call and kept until the program ends, so the returned reference stays good
  // for callers that hold on to it.
  static const std::vector<ButtonEntry> manifest = Manifest();
  return manifest;
}

bool WriteButtons(const std::filesystem::path& root, std::string& error) {
  // The manifest follows the game's name table row by row.
  const auto& manifest = ButtonManifest();
  // The count is checked first because the loop below indexes ButtonDefs with the manifest's
  // positions and would run past its end if the manifest were longer.
  if (manifest.size() != BUTTON_DEF_COUNT) {
    error = "the button manifest does not cover every button id";
    return false;
  }
  for (size_t i = 0; i < manifest.size(); ++i)
    if (std::string("BUTTON_") + manifest[i].name != ButtonDefs[i].name) {
      error = std::string("button manifest row ") + manifest[i].name + " is out of order";
      return false;
    }
  // The font is opened only after the manifest has passed, and no file has been written yet if
  // either check fails.
  GlyphSource glyphs("DejaVuSans-Bold.ttf", 9);
  if (!glyphs.IsOpen()) {
    error = glyphs.Error();
    return false;
  }
  const Palette256 palette = GamePalette();
  for (const ButtonEntry& b : manifest) {
    // Lighted buttons have their pictures in another folder; icons go to the button area in every
    // case.
    const std::string folder =
        b.kind == K::Lighted ? "gfx\\interface\\piw\\buildings\\" : "gfx\\interface\\button area\\";
    const Rgb colour = FamilyColour(b);
    if (!WriteDataFile(
            root, folder + Background(b),
            EncodeBmp8(b.frameWidth * 4, b.height,
                       Paint(b.frameWidth, b.height, 4, colour, b.label, glyphs), palette, true),
            error))
      return false;
    if (b.icon) {
      // The icon shows the label's first letter, made into a terminated string because Paint reads
      // its label up to the zero. The label must not be null here.
      const char initial[2] = {b.label[0], '\0'};
      // Two steps of 51 lighter than the button's face: the icon family's (102, 153, 51) becomes
      // (204, 255, 153).
      const Rgb light{colour.r + 102, colour.g + 102, colour.b + 102};
      if (!WriteDataFile(
              root, "gfx\\interface\\button area\\" + Icon(b),
              EncodeBmp8(16, 16, Paint(16, 16, 1, light, initial, glyphs), palette, true), error))
        return false;
    }
  }
  // The script goes last, so it is written only after every picture write has succeeded; a failure
  // above leaves the earlier pictures on disk.
  return WriteDataFile(root, "config\\buttons.txt", Script(), error);
}

std::vector<TextKey> ButtonKeys() {
  std::vector<TextKey> keys;
  for (const ButtonEntry& b : ButtonManifest()) {
    // Each button has an upper text, while lower and button text are added only when present,
    // matching the keys Script names. Script names a text key for each Generic row, so such a row
    // needs a text or its key stays undefined.
    keys.push_back({UpperKey(b), "config\\text.csv", b.upper});
    if (b.lower) keys.push_back({LowerKey(b), "config\\text.csv", b.lower});
    if (b.text) keys.push_back({TextKeyOf(b), "config\\text.csv", b.text});
  }
  return keys;
}

}  // namespace datagen
