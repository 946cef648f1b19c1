#pragma once
// The loading bar shown while the program starts or a game loads: a score bar and a text over
// the bottom 250 rows of the back buffer, presented at once since no frame loop runs.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/Drawable.h"

class CScoreBar;

class CLoadingBar : public CDrawable {
 public:
  static constexpr int kSavedRows = 250;

  // The argument does not change the bar.
  explicit CLoadingBar(int unused);
  // Puts the saved rows back.
  ~CLoadingBar() override;

  // Saves the bottom rows of the back buffer and makes the bar for the screen's width; call
  // once the screen is set up.
  void InitUndo();
  void DrawUndo();
  void SetText(const char* text);
  const char* GetText() const { return _HasText ? _Text.c_str() : nullptr; }
  void SetProgress(int percent) { _Progress = percent; }
  int GetProgress() const { return _Progress; }
  void SetShowText(bool show) { _ShowText = show; }
  CScoreBar* GetScoreBar() const { return _pScoreBar.get(); }
  int Draw(CVXDrawType type) override;

 private:
  std::vector<uint16_t> _Saved;
  std::string _Text;
  bool _HasText = false;
  int32_t _Progress = 0;
  int32_t _SavedTop = 0;
  int32_t _SavedHeight = kSavedRows;
  int32_t _SavedWidth = 0;
  bool _ShowText = true;
  std::unique_ptr<CScoreBar> _pScoreBar;
};

// The game's loading bar while one is shown, else null.
extern CLoadingBar* gpLoadingBar;

// Gives the session's loading-screen entries their bodies: the first step shown makes the bar,
// hiding it deletes the bar; a scenario's country blocks move it on by one.
void InstallLoadingBarLinks();
