// Tests of the shell's bitmap font.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "GameWrapper/BitmapFont.h"
#include "GameWrapper/LaunchSettingsDialog.h"
#include "GameWrapper/LaunchSettingsWindow.h"

namespace {

using Kestrel::BitmapFont;
using Kestrel::CreditsDialog;
using Kestrel::LaunchSettingsDialog;

// Every text the two dialogs draw.
std::vector<std::string> dialogTexts() {
  std::vector<std::string> texts;
  for (char const* name : Kestrel::LaunchSettingsFile::kLanguageNames) texts.push_back(name);
  // Walks the enum by number, which relies on the controls being numbered from 0 without gaps up
  // to kControlCount.
  for (int c = 0; c < LaunchSettingsDialog::kControlCount; ++c)
    texts.push_back(LaunchSettingsDialog::label(static_cast<LaunchSettingsDialog::Control>(c)));
  for (char const* line : CreditsDialog::kLines) texts.push_back(line);
  return texts;
}

// Collects the code points that can appear, then checks that each has a glyph, that its rows stay
// within the glyph's width, and that no two glyphs look the same.
TEST(BitmapFont, EveryCharacterTheDialogsUseHasItsOwnGlyph) {
  std::set<uint32_t> used;
  for (uint32_t c = 32; c <= 126; ++c) used.insert(c);  // the text fields take any ASCII
  for (std::string const& text : dialogTexts()) {
    // decode() moves pos past what it read, so the loop has no step of its own.
    for (size_t pos = 0; pos < text.size();) used.insert(BitmapFont::decode(text, pos));
  }
  // Neither lies in the ASCII range added above, so they can only have come from the dialog texts.
  // Without this check, losing those texts would make the test pass with less covered.
  EXPECT_TRUE(used.count(0xE7) && used.count(0xF1));  // the c cedilla and n tilde were decoded

  std::set<std::array<uint8_t, BitmapFont::kGlyphHeight>> shapes;
  for (uint32_t c : used) {
    uint8_t const* rows = BitmapFont::glyph(c);
    ASSERT_NE(rows, nullptr) << "no glyph for " << c;
    std::array<uint8_t, BitmapFont::kGlyphHeight> shape{};
    bool inked = false;
    for (int row = 0; row < BitmapFont::kGlyphHeight; ++row) {
      // A row uses its low five bits, one for each pixel across; a higher bit would lie outside
      // the glyph.
      EXPECT_EQ(rows[row] & ~0x1F, 0) << c;
      shape[row] = rows[row];
      inked = inked || rows[row] != 0;
    }
    // The space must be blank and all other glyphs must have ink, so an empty table entry is
    // caught.
    EXPECT_EQ(inked, c != ' ') << c;
    // insert() reports false when an equal shape is already in the set.
    EXPECT_TRUE(shapes.insert(shape).second) << "glyph of " << c << " repeats another";
  }
  EXPECT_EQ(BitmapFont::glyph(0x263A), nullptr);
  EXPECT_EQ(BitmapFont::glyph(31), nullptr);
}

TEST(BitmapFont, DecodesUTF8AndTakesBadBytesAlone) {
  // Thirteen bytes give seven code points: sequences of one, two, three and four bytes, then a
  // lead byte C3 without its continuation, 'z', and a lone continuation byte. The C3 takes one
  // byte only, so the 'z' after it survives.
  std::string const text = "a\xC3\xA7\xE2\x82\xAC\xF0\x9F\x98\x80\xC3z\x80";
  std::vector<uint32_t> got;
  for (size_t pos = 0; pos < text.size();) got.push_back(BitmapFont::decode(text, pos));
  EXPECT_EQ(got, (std::vector<uint32_t>{'a', 0xE7, 0x20AC, 0x1F600, 0xFFFD, 'z', 0xFFFD}));
  EXPECT_EQ(BitmapFont::length(text), 7u);
  std::string truncated = "\xE2\x82";
  size_t pos = 0;
  EXPECT_EQ(BitmapFont::decode(truncated, pos), 0xFFFDu);
  // A sequence cut off by the end of the text also uses up one byte, so the next call starts at 82
  // and a loop always moves forward.
  EXPECT_EQ(pos, 1u);
}

// Inked pixels of a surface drawn in black on white, and their bounds.
struct Ink {
  // The bounds start inside out, so the first inked pixel sets all four; with no ink the count
  // stays 0.
  int count = 0, left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};
Ink inkOf(SDL_Surface* surface) {
  Ink ink;
  for (int y = 0; y < surface->h; ++y) {
    // Rows are stepped by the pitch in bytes, since a surface may pad its rows.
    auto const* row = reinterpret_cast<Uint32 const*>(static_cast<Uint8 const*>(surface->pixels) +
                                                      y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      if ((row[x] & 0xFFFFFF) != 0xFFFFFF) {
        ++ink.count;
        ink.left = std::min(ink.left, x);
        ink.top = std::min(ink.top, y);
        ink.right = std::max(ink.right, x);
        ink.bottom = std::max(ink.bottom, y);
      }
    }
  }
  return ink;
}

TEST(BitmapFont, TextIsDrawnInsideItsBox) {
  // A software renderer over a plain surface needs no window, and the result can be read straight
  // from memory.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 60, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  // The last text is U+263A, which has no glyph, yet ink is expected, so drawText must show
  // something in its place. "Fran" is split from "ais" because 'a' would be read as part of the
  // hex escape.
  struct Case {
    std::string text;
    int scale;
  } const cases[] = {{"Espa\xC3\xB1ol", 2},
                     {"Fran\xC3\xA7"
                      "ais",
                      1},
                     {"g_|", 3},
                     {"\xE2\x98\xBA", 2}};
  for (Case const& c : cases) {
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    BitmapFont::drawText(renderer, 10, 12, c.text, c.scale);
    // SDL may batch drawing commands; presenting carries them out before the pixels are read.
    SDL_RenderPresent(renderer);
    Ink ink = inkOf(surface);
    EXPECT_GT(ink.count, 0) << c.text;
    EXPECT_GE(ink.left, 10) << c.text;
    EXPECT_GE(ink.top, 12) << c.text;
    EXPECT_LT(ink.right, 10 + BitmapFont::textWidth(c.text, c.scale)) << c.text;
    EXPECT_LT(ink.bottom, 12 + BitmapFont::kGlyphHeight * c.scale) << c.text;
  }
  // Width counts characters, not bytes: the word has eight bytes but seven code points.
  EXPECT_EQ(BitmapFont::textWidth("Espa\xC3\xB1ol", 2), 7 * BitmapFont::kAdvance * 2);

  // The dialogs draw without a window; the chooser shows the chosen language.
  SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(
      0, LaunchSettingsDialog::kWidth, LaunchSettingsDialog::kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(page, nullptr);
  SDL_Renderer* pageRenderer = SDL_CreateSoftwareRenderer(page);
  ASSERT_NE(pageRenderer, nullptr);
  Kestrel::LaunchSettingsChoices choices;
  choices.language = 3;
  Kestrel::drawLaunchSettingsDialog(pageRenderer, LaunchSettingsDialog(choices));
  SDL_RenderPresent(pageRenderer);
  SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  BitmapFont::drawText(renderer, 0, 0, "Espa\xC3\xB1ol", LaunchSettingsDialog::kTextScale);
  SDL_RenderPresent(renderer);
  // The chooser's text, 8 pixels in and centred on its height, matches the word drawn alone.
  Kestrel::DialogRect chooser = LaunchSettingsDialog::rect(LaunchSettingsDialog::kLanguage);
  // Taking off one unscaled glyph height centres the text when the scale is 2, as that is half of
  // its drawn height.
  int const x0 = chooser.x + 8, y0 = chooser.centreY() - BitmapFont::kGlyphHeight;
  int const width = BitmapFont::textWidth("Espa\xC3\xB1ol", LaunchSettingsDialog::kTextScale);
  int differences = 0;
  for (int y = 0; y < BitmapFont::kGlyphHeight * LaunchSettingsDialog::kTextScale; ++y) {
    for (int x = 0; x < width; ++x) {
      auto pixel = [](SDL_Surface* s, int px, int py) {
        return reinterpret_cast<Uint32 const*>(static_cast<Uint8 const*>(s->pixels) +
                                               py * s->pitch)[px];
      };
      // The two pictures use different colours, so what is compared is whether a pixel is inked:
      // black on the small surface, the dialog's text colour on the page.
      bool alone = (pixel(surface, x, y) & 0xFFFFFF) == 0;
      bool inDialog = (pixel(page, x0 + x, y0 + y) & 0xFFFFFF) == 0x141418;
      differences += alone != inDialog;
    }
  }
  EXPECT_EQ(differences, 0);
  // Each renderer draws into its surface, so it is destroyed before the surface is freed.
  SDL_DestroyRenderer(pageRenderer);
  SDL_FreeSurface(page);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
