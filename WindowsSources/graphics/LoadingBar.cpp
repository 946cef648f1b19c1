// The loading bar: the saved screen strip, the bar and its text, and the session's entries.
#include "graphics/LoadingBar.h"

#include <algorithm>

#include "WindowsCompat/Logging.h"
#include "graphics/ScoreBar.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"
#include "script/NewText.h"
#include "script/ScriptLinks.h"
#include "session/WorldLinks.h"

namespace {

// Paints a progress bar and a text straight onto the back buffer and presents them at once.
// InitUndo saves the bottom rows, and every Draw puts them back first, so a new text does not
// print over the old one. The session's entries share the bar through gpLoadingBar: the first
// ShowLoading makes it, HideLoading deletes it, and StepLoadingBar does nothing while there is
// none.
static constinit Kestrel::Logging gLog("graphics", Kestrel::sourceFileBaseName(__FILE__),
                                       Kestrel::Logging::kWarning);

constexpr const char* kTextFont = "gfx\\fonts\\eurostilecond20bold.bmp";

}  // namespace

CLoadingBar* gpLoadingBar = nullptr;

CLoadingBar::CLoadingBar(int) {}

// Restores the rows in the back buffer only; presenting them is left to the next screen update.
CLoadingBar::~CLoadingBar() { DrawUndo(); }

void CLoadingBar::InitUndo() {
  CImage* back = pBackBuffer;
  _Saved.clear();
  _SavedWidth = 0;
  // The strip is kept as 16-bit pixels. At another depth it stays empty, which makes DrawUndo do
  // nothing.
  if (back == nullptr || back->GetBitsPerPixel() != 16) return;
  const int width = back->GetWidth(), height = back->GetHeight();
  // A screen lower than the strip saves all of it.
  _SavedHeight = height < kSavedRows ? height : kSavedRows;
  _SavedTop = height - _SavedHeight;
  _SavedWidth = width;
  _Saved.resize(static_cast<size_t>(width) * _SavedHeight);
  for (int row = 0; row < _SavedHeight; ++row)
    for (int x = 0; x < width; ++x)
      _Saved[static_cast<size_t>(row) * width + x] = back->GetPixel16(x, _SavedTop + row);
  _pScoreBar = std::make_unique<CScoreBar>(100, width, 26, 101, 0);
  _pScoreBar->SetHeight(width == 1280 ? 5 : (width == 1024 ? 4 : 3));
  _pScoreBar->SetBorder(false);
  _pScoreBar->SetShowValue(false);
}

void CLoadingBar::DrawUndo() {
  CImage* back = pBackBuffer;
  // The strip belongs to the screen it was saved from; a new mode has other rows.
  if (back == nullptr || _Saved.empty() || back->GetWidth() != _SavedWidth ||
      back->GetHeight() != _SavedTop + _SavedHeight)
    return;
  back->Lock();
  for (int row = 0; row < _SavedHeight; ++row)
    for (int x = 0; x < _SavedWidth; ++x)
      back->SetPixel16(x, _SavedTop + row, _Saved[static_cast<size_t>(row) * _SavedWidth + x]);
  back->Unlock();
}

void CLoadingBar::SetText(const char* text) {
  // Keeps a null text apart from an empty one, so that GetText can give null back.
  _HasText = text != nullptr;
  _Text = text ? text : "";
}

int CLoadingBar::Draw(CVXDrawType) {
  CImage* back = pBackBuffer;
  if (back == nullptr) return 0;
  DrawUndo();
  const int width = back->GetWidth(), height = back->GetHeight();
  if (_pScoreBar) {
    _pScoreBar->SetDestinationImage(back);
    // The bar has to lie inside the saved strip, or DrawUndo would not wipe it: a screen of 1280
    // by 1024 saves from row 774 and has the bar at 810.
    _pScoreBar->MoveTo(0, width == 1280 ? 810 : (width == 1024 ? 648 : 506));
    _pScoreBar->SetPercent(_Progress);
    _pScoreBar->SetValue(_Progress);
    _pScoreBar->Draw(DRAW_NORMAL);
  }
  if (_ShowText && _HasText) {
    CFont* font = gpFontDB ? gpFontDB->GetFont(kTextFont) : nullptr;
    if (font)
      font->PrintDropCenter(_Text.c_str(), width / 2, height - 30, back, TrueToHigh(208, 232, 248));
    else
      gLog.warn("the font %s is not loaded: the loading text is not printed", kTextFont);
  }
  // The same rows that InitUndo saves: a height of 600 gives rows 350 to 599.
  const CRect strip(0, height < kSavedRows ? 0 : height - kSavedRows, width, height - 1);
  CVideo::Update(&strip);
  CVideo::Update(&strip);
  return 0;
}

// Fills only entries that are still empty, so a body set earlier stays and a second call changes
// nothing.
void InstallLoadingBarLinks() {
  // A scenario's country blocks move the bar on by one each, at most to 95.
  if (!gScriptLinks.StepLoadingBar)
    gScriptLinks.StepLoadingBar = [] {
      if (gpLoadingBar == nullptr) return;
      gpLoadingBar->SetProgress(std::min(95, gpLoadingBar->GetProgress() + 1));
      gpLoadingBar->SetText(TextStrings.GetString("INIT_SCENARIO"));
      gpLoadingBar->Draw(DRAW_NORMAL);
    };
  CWorldLinks& links = gWorldLinks;
  if (!links.ShowLoading)
    links.ShowLoading = [](int percent, const char* key) {
      if (gpLoadingBar == nullptr) {
        gpLoadingBar = new CLoadingBar(300);
        // Must come before the first Draw, so that the strip holds the screen without the bar.
        gpLoadingBar->InitUndo();
      }
      gpLoadingBar->SetProgress(percent);
      // A null key takes the text away and leaves the bar alone.
      gpLoadingBar->SetText(key ? TextStrings.GetString(key) : nullptr);
      gpLoadingBar->Draw(DRAW_NORMAL);
    };
  if (!links.HideLoading)
    links.HideLoading = [] {
      delete gpLoadingBar;
      gpLoadingBar = nullptr;
    };
}
