// The tutorial's scripts, pictures, palette and texts, and the console's and chat's texts.
#include "tools/datagen/TutorialData.h"

#include <algorithm>
#include <cstdint>

#include "tools/datagen/BmpWriter.h"
#include "tools/datagen/DataFileWriter.h"
#include "tools/datagen/Glyphs.h"

namespace datagen {

// A const at namespace scope is local to its source file by default; the extern declaration in the
// header is what lets other files link to it. WriteTutorialData writes the sixth chapter's script
// under this same path.
const char* const kPacificTutorialScript = "db\\tutorial_pacific.csv";

namespace {

// The tutorial palette: 0 see-through, 1 the dark of the overlay, 2 the box outline, then the
// band and the button.
enum : uint8_t {
  // These values are the pixel bytes of the pictures and the palette's indices at once, so a new
  // colour needs both a number here and an entry in TutorialPalette.
  kClear = 0,
  kDark = 1,
  kOutline = 2,
  kBand = 3,
  kBandEdge = 4,
  kFace = 5,
  kWhite = 6,
  kFaceOver = 7,
  kFaceDown = 8,
  kGrey = 9
};

// The empty braces initialise the whole table first, so the entries from 10 up hold a defined
// value although no picture here uses them.
Palette256 TutorialPalette() {
  Palette256 palette{};
  palette[kClear] = {0, 255, 0};
  palette[kDark] = {10, 12, 22};
  palette[kOutline] = {255, 189, 0};
  palette[kBand] = {26, 38, 66};
  palette[kBandEdge] = {120, 150, 200};
  palette[kFace] = {62, 84, 128};
  palette[kWhite] = {255, 255, 255};
  palette[kFaceOver] = {90, 116, 168};
  palette[kFaceDown] = {40, 56, 90};
  palette[kGrey] = {110, 110, 110};
  return palette;
}

// An 8-bit canvas: one palette index per pixel, stored row by row without padding, so pixel (x, y)
// is at y * width + x.
struct Picture {
  int width, height;
  std::vector<uint8_t> pixels;
  // The cast comes before the multiplication so that the product is computed in size_t and not in
  // int.
  Picture(int w, int h, uint8_t fill) : width(w), height(h), pixels(size_t(w) * h, fill) {}
  // The box is clipped to the picture, so callers may pass one that hangs over an edge: Fill(-2,
  // 0, 5, 1, c) colours columns 0 to 2 of row 0. Right and bottom limits are exclusive.
  void Fill(int left, int top, int w, int h, uint8_t colour) {
    for (int y = std::max(top, 0); y < std::min(top + h, height); ++y)
      for (int x = std::max(left, 0); x < std::min(left + w, width); ++x)
        pixels[size_t(y) * width + x] = colour;
  }
  // Here x is the pen position and baseline the row the letters stand on. Glyph pixels go through
  // Fill one at a time, so text running past the edge is cut off and does not write outside the
  // pixels.
  void Text(GlyphSource& glyphs, const std::string& text, int x, int baseline, uint8_t colour) {
    for (char c : text) {
      // The cast keeps character codes above 127 from turning negative where char is signed.
      const Glyph g = glyphs.Render(static_cast<uint8_t>(c));
      for (int gy = 0; gy < g.height; ++gy)
        for (int gx = 0; gx < g.width; ++gx)
          if (g.ink[size_t(gy) * g.width + gx])
            Fill(x + g.left + gx, baseline - g.top + gy, 1, 1, colour);
      x += g.advance;
    }
  }
  // Adds up the same advances that move the pen in Text, so a label centred with this width
  // matches what Text draws.
  int TextWidth(GlyphSource& glyphs, const std::string& text) {
    int w = 0;
    for (char c : text) w += glyphs.Render(static_cast<uint8_t>(c)).advance;
    return w;
  }
};

// The band the box text stands on: the full width, edged above and below.
constexpr int kBandHeight = 176;
// The Enter button: four frames (up, over, down, disabled) side by side.
constexpr int kButtonWidth = 96, kButtonHeight = 32;

// Rows 0-1 and 174-175 carry the edge colour; the 172 rows between them keep the band colour.
Picture Band() {
  Picture band(1024, kBandHeight, kBand);
  band.Fill(0, 0, 1024, 2, kBandEdge);
  band.Fill(0, kBandHeight - 2, 1024, 2, kBandEdge);
  return band;
}

// The sheet is 384 by 32 pixels. The four frames cover it fully, so none of the initial
// see-through colour remains.
Picture EnterButton(GlyphSource& glyphs) {
  Picture button(kButtonWidth * 4, kButtonHeight, kClear);
  const uint8_t faces[4] = {kFace, kFaceOver, kFaceDown, kGrey};
  const std::string label = "Enter";
  // The offset is relative to one frame and is used for all four. A label 40 pixels wide would
  // start at (96 - 40) / 2 = 28, and in the third frame, which begins at 192, at 220.
  const int x = (kButtonWidth - button.TextWidth(glyphs, label)) / 2;
  for (int frame = 0; frame < 4; ++frame) {
    const int left = frame * kButtonWidth;
    // The order matters: the edge colour fills the frame, the face covers all but a two-pixel
    // border, and the label goes on top.
    button.Fill(left, 0, kButtonWidth, kButtonHeight, kBandEdge);
    button.Fill(left + 2, 2, kButtonWidth - 4, kButtonHeight - 4, faces[frame]);
    button.Text(glyphs, label, left + x, 21, kWhite);
  }
  return button;
}

// Script rows: a list kind takes exactly 19 fields after the fourth, any other kind ends its row
// with ';'.
std::string Row(const std::string& kind, int n, int y, const std::vector<std::string>& fields) {
  // Row("AddMessage", 0, 0, {"0", "TUTORIAL1_DONE"}) gives "AddMessage;0;0;0;0;TUTORIAL1_DONE;".
  // The second field is 0 in every row.
  std::string row = kind + ";0;" + std::to_string(n) + ";" + std::to_string(y);
  for (const std::string& field : fields) row += ";" + field;
  return row + ";\r\n";
}
std::string ListRow(const std::string& kind, const std::vector<std::string>& entries) {
  std::string row = kind + ";0;0;0";
  // Missing entries become empty fields, so even an empty list yields nineteen; entries after the
  // nineteenth are left out. The size test runs before the element is read.
  for (int i = 0; i < 19; ++i) row += ";" + (i < int(entries.size()) ? entries[size_t(i)] : "");
  return row + "\r\n";
}

// Goes into the fourth field (Y) of the DarkScreen row.
constexpr int kBandTop = 560;

// A chapter: the dark screen with the map cut out and a text on the band, a message, an arrow at
// a side-bar button the player is to press, a closing window and the end.
std::string Script(const std::string& chapter, const std::string& button) {
  // The chapter number becomes part of the text keys: "1" gives TUTORIAL1_MAP, TUTORIAL1_WELCOME
  // and TUTORIAL1_DONE. TutorialKeys defines each of them with the endings _NAME and _DESC, so a
  // renamed key must change in both places.
  std::string s = "Kind;Flag;N;Y;Fields\r\n";
  s += Row("StopTime", 0, 0, {});
  s += Row("DarkScreen", 0, kBandTop, {});
  s += Row("ScreenBox", 0, 0, {"264", "68", "1016", "548"});
  s += Row("AddBoxText", 0, 0, {"TUTORIAL" + chapter + "_MAP"});
  s += Row("WaitForEnter", 0, 0, {});
  s += Row("ClearScreen", 0, 0, {});
  s += Row("ShowMessage", 0, 0, {"TUTORIAL" + chapter + "_WELCOME", "0", "0"});
  // The arrow row and the button press row name the same button, so the player is shown the one
  // the script asks for.
  s += ListRow("AddArrows", {button});
  s += ListRow("IsButtonPress", {button});
  s += ListRow("RemoveArrows", {});
  s += Row("AddMessage", 0, 0, {"0", "TUTORIAL" + chapter + "_DONE"});
  s += Row("WaitForHotSpotClick", 0, 0, {});
  s += Row("RemoveMessage", 0, 0, {});
  s += Row("StartTime", 0, 0, {});
  s += Row("EndTutorial", 0, 0, {});
  return s;
}

}  // namespace

// The font is opened first, so a missing font fails before anything is written. After that the &&
// chain stops at the first file that fails, with error filled, and the files written before it
// stay.
bool WriteTutorialData(const std::filesystem::path& root, std::string& error) {
  GlyphSource glyphs("DejaVuSans-Bold.ttf", 14);
  if (!glyphs.IsOpen()) {
    error = glyphs.Error();
    return false;
  }
  const Palette256 palette = TutorialPalette();
  const Picture band = Band();
  const Picture enter = EnterButton(glyphs);
  // The palette file is a picture of a single pixel; what matters in it is the colour table, which
  // the other two pictures share.
  return WriteDataFile(root, "gfx\\palette\\tutorial.bmp",
                       EncodeBmp8(1, 1, {kDark}, palette, false), error) &&
         WriteDataFile(root, "tutorial\\overlay_dark.bmp",
                       EncodeBmp8(band.width, band.height, band.pixels, palette, false), error) &&
         WriteDataFile(root, "tutorial\\enter.bmp",
                       EncodeBmp8(enter.width, enter.height, enter.pixels, palette, false),
                       error) &&
         WriteDataFile(root, "db\\tutorial.csv", Script("1", "BUTTON_VIEW_PROVINCES"), error) &&
         WriteDataFile(root, kPacificTutorialScript, Script("6", "BUTTON_VIEW_NAVY"), error);
}

// Holds texts for chapters 1 and 6, the two that WriteTutorialData writes scripts for; another
// chapter made with Script needs its own six entries. The texts must not contain ';' or line
// breaks, or CheckTextKeys refuses the whole manifest.
std::vector<TextKey> TutorialKeys() {
  const std::string t = "config\\tutorial.csv";
  const std::string c = "config\\text.csv";
  return {
      {"TUTORIAL1_MAP_NAME", t, "The map"},
      {"TUTORIAL1_MAP_DESC", t,
       "This is Europe in January 1936. Your country is Germany: its provinces are in its colour. "
       "Press Enter when you are ready."},
      {"TUTORIAL1_WELCOME_NAME", t, "Welcome"},
      {"TUTORIAL1_WELCOME_DESC", t, "The game is paused while you read. Close this box to go on."},
      {"TUTORIAL1_DONE_NAME", t, "Your provinces"},
      {"TUTORIAL1_DONE_DESC", t,
       "The province list shows every province you hold. Click anywhere to end the chapter."},
      {"TUTORIAL6_MAP_NAME", t, "The Pacific"},
      {"TUTORIAL6_MAP_DESC", t,
       "You lead Japan, an island nation: its fleets keep it alive. Press Enter when you are "
       "ready."},
      {"TUTORIAL6_WELCOME_NAME", t, "Welcome"},
      {"TUTORIAL6_WELCOME_DESC", t, "The game is paused while you read. Close this box to go on."},
      {"TUTORIAL6_DONE_NAME", t, "Your fleets"},
      {"TUTORIAL6_DONE_DESC", t,
       "The fleet list shows every fleet you have. Click anywhere to end the chapter."},
      {"LANGUAGE", c, "English"},
      {"CHAT_ALL", c, "All"},
      {"CHAT_NONE", c, "None"},
      {"CHAT_ALLIES", c, "Allies"},
      {"CHAT_ENEMY", c, "Enemies"},
      {"CHAT_NEIGHBOR", c, "Co-players"},
      {"TCHAT_ALL", c, "to all"},
      {"TCHAT_COOP", c, "to co-players"},
      {"TCHAT_ALLIES", c, "to allies"},
      {"TCHAT_ENEMY", c, "to enemies"},
      {"TCHAT_CUSTOM", c, "to some"},
  };
}

}  // namespace datagen
