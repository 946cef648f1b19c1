// The front end's pictures, credits and texts. Pictures are 8-bit, stored RLE8 when smaller: the
// page backgrounds a vertical ramp of slate blues with the game's name, the rest flat colours
// with a one-pixel outline (buttons four frames: up, over, down, disabled), shadows a grey that
// darkens what lies beneath, flags a band of the country's colour that shifts over 25 frames.
#include "tools/datagen/FrontEndPictures.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "tools/datagen/BmpWriter.h"
#include "tools/datagen/ControlPictures.h"
#include "tools/datagen/GameTables.h"
#include "tools/datagen/Glyphs.h"
#include "tools/datagen/Shields.h"
#include "tools/datagen/TutorialData.h"
#include "tools/datagen/VideoPictures.h"

namespace datagen {
namespace {

// Paints pictures as arrays of palette indices in a Canvas, then encodes them and writes them
// under the data root through Write or WriteInGamePalette. WriteFrontEndPictures drives the whole
// run and stops at the first failure, with the files written up to then left in place. The tables
// kBackgrounds and kLooks feed both the painting and FrontEndPictureManifest, so a row added to
// either reaches both. The tutorial chapters are copied from the 1936 scenario on disk, which must
// therefore stand under the root before the run starts.
constexpr int kFlagWidth = 24, kFlagHeight = 16, kFlagFrames = 25;

// An 8-bit picture being painted.
struct Canvas {
  int width, height;
  // One palette index per pixel, row by row with y growing downwards; a colour has no meaning
  // until a palette is chosen at writing time.
  std::vector<uint8_t> pixels;
  Canvas(int w, int h, uint8_t fill)
      : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  // Clips the rectangle to the canvas, so callers may pass one that hangs over an edge; a
  // rectangle wholly outside or with no area paints nothing.
  void Fill(int left, int top, int w, int h, uint8_t colour) {
    for (int y = std::max(top, 0); y < std::min(top + h, height); ++y)
      for (int x = std::max(left, 0); x < std::min(left + w, width); ++x)
        pixels[static_cast<size_t>(y) * width + x] = colour;
  }
  // Draws the one-pixel border inside the rectangle: the last row is top + h - 1 and the last
  // column left + w - 1, so neighbouring frames of a strip never paint into each other.
  void Outline(int left, int top, int w, int h, uint8_t colour) {
    Fill(left, top, w, 1, colour);
    Fill(left, top + h - 1, w, 1, colour);
    Fill(left, top, 1, h, colour);
    Fill(left + w - 1, top, 1, h, colour);
  }
  // The text with its baseline at y, starting at x; returns the pen's end.
  int Text(GlyphSource& glyphs, const std::string& text, int x, int baseline, uint8_t colour) {
    for (char c : text) {
      // The cast keeps a byte above 127 from turning into a negative character code. The byte is
      // passed on as the code point, without the Windows-1252 conversion that the font strips use.
      const Glyph g = glyphs.Render(static_cast<uint8_t>(c));
      for (int gy = 0; gy < g.height; ++gy)
        for (int gx = 0; gx < g.width; ++gx) {
          const int px = x + g.left + gx, py = baseline - g.top + gy;
          // Pixels without ink are left alone, so the text lies over whatever was painted before;
          // ink beyond the canvas is dropped instead of wrapping into the next row.
          if (g.ink[static_cast<size_t>(gy) * g.width + gx] && px >= 0 && px < width && py >= 0 &&
              py < height)
            pixels[static_cast<size_t>(py) * width + px] = colour;
        }
      x += g.advance;
    }
    return x;
  }
  // Sums the same advances that Text adds to its pen, so centring by this width agrees with what
  // Text draws. Ink that reaches past a glyph's advance is not counted.
  int TextWidth(GlyphSource& glyphs, const std::string& text) {
    int w = 0;
    for (char c : text) w += glyphs.Render(static_cast<uint8_t>(c)).advance;
    return w;
  }
};

// One row of kLooks: a strip of equal frames side by side, so the picture is frameWidth * frames
// pixels wide.
struct Look {
  const char* name;
  int frameWidth, height, frames;
  int r, g, b;  // the body colour; frames of a button get lighter, darker and grey
  // Drawn centred in each frame; null for none. Ignored, like the body colour, when shadow is set.
  const char* label;
  bool shadow;  // a multiply picture: flat grey, no outline
};

const Look kLooks[] = {
    {"gfx\\interface\\frontend\\btn_frontend_big.bmp", 216, 32, 4, 153, 170, 204, nullptr, false},
    {"gfx\\interface\\frontend\\btn_frontend.bmp", 136, 28, 4, 153, 170, 204, nullptr, false},
    {"gfx\\interface\\frontend\\btn_frontend_shadow.bmp", 136, 28, 1, 0, 0, 0, nullptr, true},
    {"gfx\\interface\\frontend\\btn_frontend_big_shadow.bmp", 216, 32, 1, 0, 0, 0, nullptr, true},
    {"gfx\\interface\\frontend\\box_doublesize_shadow.bmp", 272, 56, 1, 0, 0, 0, nullptr, true},
    {"gfx\\interface\\frontend\\box_triplesize_shadow.bmp", 408, 100, 1, 0, 0, 0, nullptr, true},
    {"gfx\\interface\\frontend\\box_doublesize.bmp", 272, 56, 1, 102, 119, 153, nullptr, false},
    {"gfx\\interface\\frontend\\box_triplesize.bmp", 408, 100, 1, 51, 68, 102, nullptr, false},
    {"gfx\\interface\\frontend\\plate_scenario.bmp", 200, 112, 4, 204, 204, 153, nullptr, false},
    {"gfx\\interface\\frontend\\plate.bmp", 200, 280, 1, 51, 51, 102, nullptr, false},
    {"gfx\\interface\\frontend\\box_options.bmp", 512, 200, 1, 51, 51, 102, nullptr, false},
    {"gfx\\interface\\frontend\\vs.bmp", 40, 40, 1, 204, 51, 0, "VS", false},
    {"gfx\\interface\\frontend\\credits.bmp", 1024, 768, 1, 0, 0, 51, "Veltara 2", false},
    {"gfx\\interface\\frontend\\credits_top.bmp", 664, 32, 1, 51, 51, 102, nullptr, false},
    {"gfx\\interface\\frontend\\credits_bottom.bmp", 664, 32, 1, 51, 51, 102, nullptr, false},
    {"gfx\\interface\\frontend\\endgame_quit.bmp", 1024, 768, 1, 51, 51, 51, "The war is over",
     false},
    {"gfx\\interface\\frontend\\endgame_axis.bmp", 1024, 768, 1, 102, 51, 0, "Axis victory", false},
    {"gfx\\interface\\frontend\\endgame_allies.bmp", 1024, 768, 1, 0, 51, 102, "Allied victory",
     false},
    {"gfx\\interface\\frontend\\endgame_comintern.bmp", 1024, 768, 1, 102, 0, 0,
     "Comintern victory", false},
    {"gfx\\interface\\frontend\\endgame_battle.bmp", 1024, 768, 1, 51, 51, 0, "History decides",
     false},
    {"gfx\\interface\\shield_border.bmp", 52, 60, 1, 255, 255, 0, nullptr, false},
    {"gfx\\interface\\prickar.bmp", 6, 6, 5, 0, 255, 0, nullptr, false},
    {"gfx\\interface\\axis_ledg.bmp", 160, 24, 1, 153, 102, 51, "Axis", false},
    {"gfx\\interface\\alied_ledg.bmp", 160, 24, 1, 51, 102, 204, "Allies", false},
    {"gfx\\interface\\comun_ledg.bmp", 160, 24, 1, 204, 51, 51, "Comintern", false},
    {"gfx\\interface\\btn_kryssruta_small.bmp", 16, 16, 4, 204, 204, 204, nullptr, false},
    {"gfx\\settings\\btn_radio.bmp", 16, 16, 4, 204, 204, 204, nullptr, false},
};

const struct {
  const char* name;
  const char* title;
} kBackgrounds[] = {
    // The game's title on the main menu; the other pages print their own headings.
    {"gfx\\interface\\frontend\\bg_start.bmp", "Veltara 2"},
    {"gfx\\interface\\frontend\\bg_frontend.bmp", nullptr},
    {"gfx\\interface\\frontend\\bg_tutorial.bmp", nullptr},
    {"gfx\\interface\\frontend\\bg_skaldnet.bmp", nullptr},
};

// Keeps a shifted channel within a byte: 204 + 51 gives 255, 255 + 51 stays 255 and 0 - 51 stays
// 0.
int Channel(int v, int delta) { return std::clamp(v + delta, 0, 255); }

// Paints the frames from left to right, each as body, outline and then label, since each step
// covers part of the one before.
Canvas PaintLook(const Look& look, GlyphSource& glyphs) {
  Canvas canvas(look.frameWidth * look.frames, look.height, 0);
  if (look.shadow) {
    // One fill covers the whole strip, and the early return skips the frame loop with its outline
    // and label.
    canvas.Fill(0, 0, canvas.width, canvas.height, 230);  // a mid grey: darkens by about half
    return canvas;
  }
  for (int f = 0; f < look.frames; ++f) {
    // Up, over (lighter), down (darker), disabled (grey); other strips step darker.
    int delta = 0;
    uint8_t body = 0;
    // Exactly four frames mark a button strip, whose last frame has the same grey whatever the
    // body colour.
    if (look.frames == 4 && f == 3) {
      body = Cube(153, 153, 153);
    } else {
      // A button with red 153 gets 153, 204 and 102 in its first three frames. Any other strip
      // loses 40 a frame: the five frames of prickar.bmp ask for green 255, 215, 175, 135 and 95.
      // A single picture has only frame 0 and keeps its colour.
      delta = look.frames == 4 ? (f == 1 ? 51 : f == 2 ? -51 : 0) : -f * 40;
      body = Cube(Channel(look.r, delta), Channel(look.g, delta), Channel(look.b, delta));
    }
    const int left = f * look.frameWidth;
    canvas.Fill(left, 0, look.frameWidth, look.height, body);
    // Tiny frames go without an outline: in the 6 by 6 frames of prickar.bmp it would leave only 4
    // by 4 pixels of body.
    if (look.frameWidth > 8) canvas.Outline(left, 0, look.frameWidth, look.height, Cube(0, 0, 0));
    if (look.label != nullptr) {
      const int w = canvas.TextWidth(glyphs, look.label);
      // The limit of 100 is also the one by which WriteFrontEndPictures picks the large font, so
      // change both together. Lower pictures get the baseline a little below the middle: 25 in the
      // 40-pixel vs.bmp, 17 in the 24-pixel ledges.
      const int baseline = look.height > 100 ? 120 : look.height / 2 + 5;
      canvas.Text(glyphs, look.label, left + (look.frameWidth - w) / 2, baseline,
                  Cube(255, 255, 255));
    }
  }
  return canvas;
}

// A vertical ramp from dark to light with the title near the top; a light band along the top
// edge, where the page prints the version in black.
Canvas PaintBackground(const char* title, GlyphSource& glyphs) {
  Canvas canvas(1024, 768, 0);
  // Multiplying before dividing keeps the steps even: row 0 gets index 2, row 383 gets 101 and row
  // 767 gets 202. The ramp thus stays clear of indices 1 and 255, which the bands and the title
  // use.
  for (int y = 0; y < 768; ++y) canvas.Fill(0, y, 1024, 1, static_cast<uint8_t>(2 + y * 200 / 767));
  // The bands and the title must follow the ramp, which would otherwise paint over them; the ramp
  // stays visible from row 18 to row 759.
  canvas.Fill(0, 0, 1024, 18, 255);
  canvas.Fill(0, 760, 1024, 8, 1);
  if (title != nullptr) canvas.Text(glyphs, title, 32, 60, 255);
  return canvas;
}

// A flag: the country's colour with a light band that moves down the frames.
Canvas PaintFlag(int fill) {
  Canvas canvas(kFlagWidth * kFlagFrames, kFlagHeight, static_cast<uint8_t>(fill));
  for (int f = 0; f < kFlagFrames; ++f) {
    const int left = f * kFlagWidth;
    canvas.Outline(left, 0, kFlagWidth, kFlagHeight, 1);
    // The band is two rows high and starts at row 1 in frame 0, row 2 in frame 3 and row 12 in
    // frame 24, so it never touches the outline in rows 0 and 15. It takes the palette entry just
    // below the fill, so fill must be at least 1: a 0 would wrap to 255.
    canvas.Fill(left + 1, 1 + (f * (kFlagHeight - 4)) / kFlagFrames, kFlagWidth - 2, 2,
                static_cast<uint8_t>(fill - 1));
  }
  return canvas;
}

// A propaganda poster: the country's colour, a frame and its tag in large letters.
Canvas PaintPoster(const std::string& tag, uint8_t fill, GlyphSource& glyphs) {
  Canvas canvas(256, 256, fill);
  canvas.Outline(0, 0, 256, 256, Cube(0, 0, 0));
  // The inner frame sits 8 pixels in on all sides, covering rows and columns 8 to 247 of 0 to 255.
  canvas.Outline(8, 8, 240, 240, Cube(255, 255, 255));
  const int w = canvas.TextWidth(glyphs, tag);
  canvas.Text(glyphs, tag, (256 - w) / 2, 150, Cube(255, 255, 255));
  return canvas;
}

// Stores the indices as painted, together with the palette given. The flags go this way because
// they are painted in indices of the shield palette.
bool Write(const std::filesystem::path& root, const std::string& name, const Canvas& canvas,
           const Palette256& palette, std::string& error) {
  return WriteDataFile(
      root, name, EncodeBmp8(canvas.width, canvas.height, canvas.pixels, palette, true), error);
}

// A picture drawn through the current palette.
bool WriteInGamePalette(const std::filesystem::path& root, const std::string& name,
                        const Canvas& canvas, const Palette256& palette, std::string& error) {
  // The file carries GamePalette(), not the palette the canvas was painted for, so the indices
  // must be translated first; stored as they are, they would pick other colours.
  return WriteDataFile(root, name,
                       EncodeBmp8(canvas.width, canvas.height,
                                  ToGamePalette(canvas.pixels, palette), GamePalette(), true),
                       error);
}

// The six tutorial chapters: the world's 1936 scenario as the session's writer wrote it, marked as
// a tutorial in its header.
bool WriteTutorialChapters(const std::filesystem::path& root, std::string& error) {
  std::string name = ScenarioFileName();
  // The data name uses backslashes, which only Windows takes as path separators.
  std::replace(name.begin(), name.end(), '\\', '/');
  // Binary mode keeps the line ends as they are on disk, so the copies match the source byte for
  // byte and the search below sees the real bytes.
  std::ifstream in(root / name, std::ios::binary);
  const std::string scenario{std::istreambuf_iterator<char>(in), {}};
  // The search needs this exact spelling with a bare line feed. A scenario file that cannot be
  // opened reads as an empty string, so it ends in the same error.
  const size_t header = scenario.find("header = {\n");
  if (header == std::string::npos) {
    error = "tutorial chapters: the 1936 scenario has no header to copy";
    return false;
  }
  for (int chapter = 1; chapter <= 6; ++chapter) {
    std::string text = scenario;
    // The sixth chapter, in the Pacific, reads a script of its own.
    const std::string script =
        chapter == 6 ? std::string("    tutorialfile = \"") + kPacificTutorialScript + "\"\n"
                     : std::string();
    // The new lines go directly after the header's opening line. Each chapter starts from a fresh
    // copy of the scenario, so the insertions do not pile up and the offset stays valid.
    text.insert(header + std::strlen("header = {\n"), "    tutorial = yes\n" + script);
    if (!WriteDataFile(root, "Tutorial\\Chapter" + std::to_string(chapter) + ".vxg", text, error))
      return false;
  }
  return true;
}

}  // namespace

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
// Widths are those of one frame, not of the strip. The sizes of backgrounds and posters are
// repeated here as numbers and must match PaintBackground and PaintPoster. The one-pixel flag
// palette picture is not listed.
const std::vector<FrontEndPicture>& FrontEndPictureManifest() {
  static const std::vector<FrontEndPicture> manifest = [] {
    std::vector<FrontEndPicture> list;
    for (const auto& background : kBackgrounds) list.push_back({background.name, 1024, 768, 1});
    for (const Look& look : kLooks)
      list.push_back({look.name, look.frameWidth, look.height, look.frames});
    list.push_back({"gfx\\map\\flags\\mp.bmp", kFlagWidth, kFlagHeight, kFlagFrames});
    for (const ShieldCountry& country : ShieldCountries())
      list.push_back(
          {"gfx\\map\\flags\\flag_" + country.tag + ".bmp", kFlagWidth, kFlagHeight, kFlagFrames});
    for (const CountryTag& country : kPlayableCountries)
      list.push_back(
          {std::string("scenarios\\data\\propaganda_") + country.tag + ".bmp", 256, 256, 1});
    return list;
  }();
  return manifest;
}

// Every line ends in a carriage return and line feed, written out here because the text is handed
// over as it stands.
std::string CreditsText() {
  return "#8Veltara 2\r\n"
         "!\r\n"
         "#6Design and programming\r\n"
         "The Veltara team\r\n"
         "!\r\n"
         "#3-\r\n"
         "Data folder generated by the project's own tools\r\n"
         "-- a line that adds nothing\r\n"
         "Thank you for playing\r\n"
         "-END\r\n"
         "Nothing after the end is read\r\n";
}

bool WriteFrontEndPictures(const std::filesystem::path& root, std::string& error) {
  GlyphSource title("DejaVuSansCondensed-Bold.ttf", 40);
  GlyphSource small("DejaVuSans-Bold.ttf", 12);
  // Both fonts are checked before anything is written, so a missing font leaves the data folder
  // untouched. If both fail, the title font's error is the one reported.
  if (!title.IsOpen() || !small.IsOpen()) {
    error = title.IsOpen() ? small.Error() : title.Error();
    return false;
  }
  const Palette256 ramp = Ramp(Rgb8{16, 24, 48}, Rgb8{120, 150, 200});
  for (const auto& background : kBackgrounds)
    if (!WriteInGamePalette(root, background.name, PaintBackground(background.title, title), ramp,
                            error))
      return false;
  const Palette256 cube = InterfacePalette();
  for (const Look& look : kLooks)
    if (!WriteInGamePalette(root, look.name, PaintLook(look, look.height > 100 ? title : small),
                            cube, error))
      return false;
  // Flags in the shield palette, which holds every country's colour.
  const Palette256 shields = ShieldPalette();
  // A single pixel of index 1: the picture serves to carry the palette that the flags are written
  // with.
  if (!WriteDataFile(root, "gfx\\palette\\flag palette.bmp", EncodeBmp8(1, 1, {1}, shields, false),
                     error))
    return false;
  if (!Write(root, "gfx\\map\\flags\\mp.bmp", PaintFlag(230), shields, error)) return false;
  const std::vector<ShieldCountry> countries = ShieldCountries();
  // The position in ShieldCountries() selects the fill, so the list's order decides which colour
  // each tag gets.
  for (size_t c = 0; c < countries.size(); ++c)
    if (!Write(root, "gfx\\map\\flags\\flag_" + countries[c].tag + ".bmp",
               PaintFlag(ShieldFillIndex(static_cast<int>(c))), shields, error))
      return false;
  for (size_t i = 0; i < std::size(kPlayableCountries); ++i) {
    const std::string tag = kPlayableCountries[i].tag;
    // Red cycles through five steps and blue through three, so the colours repeat only after 15
    // countries: entry 0 asks for (0, 102, 153), entry 7 for (102, 102, 102) and entry 15 is like
    // entry 0 again.
    const uint8_t fill =
        Cube(51 * static_cast<int>(i % 5), 102, 153 - 51 * static_cast<int>(i % 3));
    if (!WriteInGamePalette(root, "scenarios\\data\\propaganda_" + tag + ".bmp",
                            PaintPoster(tag, fill, title), cube, error))
      return false;
  }
  if (!WriteDataFile(root, "db\\credits.txt", CreditsText(), error)) return false;
  return WriteTutorialChapters(root, error);
}

// Returns the keys with their English texts, all meant for the same table; the numbered families
// are appended in loops after the fixed ones.
std::vector<TextKey> FrontEndKeys() {
  const std::string t = "config\\text.csv";
  std::vector<TextKey> keys = {
      {"FEMAINBTN_TUTORIAL", t, "Tutorial"},
      {"FEMAINBTN_SINGLE", t, "Single player"},
      {"FEMAINBTN_MULTIPLAYER", t, "Multiplayer"},
      {"FEMAINBTN_CREDITS", t, "Credits"},
      {"FEMAINBTN_EXIT", t, "Exit"},
      {"FEBTN_OPTIONS", t, "Options"},
      {"FEBTN_START", t, "Start"},
      {"FEBTN_ACCEPT", t, "Accept"},
      {"FEBTN_BACK", t, "Back"},
      {"FESTR_SCENARIOS", t, "Scenarios"},
      {"FESTR_SAVEDGAMES", t, "Saved games"},
      {"FESTR_NOCOUNTRY", t, "Choose a country"},
      {"FESTR_CHANGECOUNTRY", t, "Right-click a shield to change its country"},
      {"FESTR_NOSCENARIO", t, "Choose a scenario"},
      {"FESTR_HISTORICALINFO", t, "History"},
      {"FESTR_STRATEGY", t, "Strategy"},
      {"FEOPT_OK", t, "OK"},
      {"FEOPT_HEADER", t, "Game options"},
      {"FEOPT_DIFFICULTY", t, "Difficulty"},
      {"FEOPT_AIAGGRE", t, "Aggressiveness"},
      {"FEOPT_GAMESPEED", t, "Game speed"},
      {"FEOPT_MULTI", t, "Shared countries"},
      {"FEOPT_AUTOSAVE", t, "Autosave"},
      {"FEOPT_COUNTERS", t, "Unit counters"},
      {"FEOPT_OFF", t, "Off"},
      {"FEOPT_ON", t, "On"},
      {"FECLI_HOSTSET1", t, "%s "},
      {"FECLI_HOSTSET2", t, "is now %s"},
      {"TUTORIAL_MAIN_TITLE", t, "Tutorial"},
      {"TUTORIAL_MAIN_DESC", t, "Six chapters teach the game step by step."},
      {"TUTORIAL_BATTLESCENARIOS", t, "Battle scenarios only"},
      {"END_AXIS", t, "Axis"},
      {"END_ALLIES", t, "Allies"},
      {"END_COMINTERN", t, "Comintern"},
      {"VN_NO_NAME_SERVER", t, "The lobby cannot be reached"},
      {"VN_NAME", t, "Lobby"},
      {"VN_GAME_NAME", t, "Veltara2"},
  };
  static const char* const kLevels[5] = {"Very easy", "Easy", "Normal", "Hard", "Very hard"};
  for (int i = 0; i < 5; ++i) {
    // Difficulty keys count down while the names go up: FE_DIFFI5 is "Very easy" and FE_DIFFI1
    // "Very hard". The other two families in this loop count up from 1.
    keys.push_back({"FE_DIFFI" + std::to_string(5 - i), t, kLevels[i]});
    keys.push_back({"FEOPT_AI_LEVEL" + std::to_string(i + 1), t, "Level " + std::to_string(i + 1)});
    // The key number is one above the number of months: FEOPT_AUTOSAVE1 is "Never", 2 is "Every
    // month", 3 is "Every 2 months" and 5 is "Every 4 months".
    keys.push_back({"FEOPT_AUTOSAVE" + std::to_string(i + 1), t,
                    i == 0   ? std::string("Never")
                    : i == 1 ? std::string("Every month")
                             : "Every " + std::to_string(i) + " months"});
  }
  static const char* const kSpeeds[6] = {"Slow", "Normal", "Fast", "Faster", "Fastest", "Flat out"};
  // The numbers in these keys start at 2, so "Slow" is FEOPT_GAMESPEED2 and "Flat out"
  // FEOPT_GAMESPEED7.
  for (int i = 0; i < 6; ++i)
    keys.push_back({"FEOPT_GAMESPEED" + std::to_string(i + 2), t, kSpeeds[i]});
  // The page lists the chapter buttons 1, 5, 3, 4, 2, 6 from the top: each is named by its
  // place in that list, so they read in order.
  static const int kPlace[7] = {1, 5, 3, 4, 2, 6, 7};
  // Key 2 reads "Chapter 5" and key 5 "Chapter 2". Swapping two buttons is its own inverse, so
  // kPlace looks just like the page's list; for another order it would have to hold the place of
  // each button, not the button at each place. Key 7 is the Back button: it has no description,
  // and its entry in kPlace only keeps the index in range.
  for (int n = 1; n <= 7; ++n) {
    const std::string place = std::to_string(kPlace[n - 1]);
    keys.push_back(
        {"FETUTORIAL_" + std::to_string(n), t, n == 7 ? std::string("Back") : "Chapter " + place});
    if (n <= 6)
      keys.push_back(
          {"TUTORIAL_DESC_" + std::to_string(n), t, "What chapter " + place + " teaches"});
  }
  return keys;
}

}  // namespace datagen
