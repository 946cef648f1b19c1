#pragma once
// The graph page of the report framework: one coloured line per series over the years, each
// with a check-box legend, the two axis pictures and their labels; and the graph with one line
// per playable country, whose blocks saved games may hold inside the report's block.
#include <cstdint>
#include <string>
#include <vector>

#include "core/List.h"
#include "core/Point.h"
#include "graphics/Btn.h"
#include "reports/LBMObjectList.h"
#include "reports/Page.h"

class CSprite;
class CVXCountry;

// A line's check box and its name, the country's flag in front of it, underlined in its colour.
class CVXGraphLegend : public CVXBtn {
 public:
  CVXGraphLegend(const char* name, int country, uint16_t colour);
  int Draw(CVXDrawType type) override;
  void ChangeName(const char* name);
  int GetTotalWidth();
  const char* GetLegendName() const { return _LegendName; }
  int GetCountry() const { return _Country; }
  uint16_t GetColour() const { return _Colour; }

 protected:
  char _LegendName[256];
  int32_t _Country;
  uint16_t _Colour;
};

// A line: its values (at most its capacity; each clamped into 0 to 1 000 000) and the greatest.
class CVXLine : public CVXGraphLegend, public CLBMObjectList<float> {
 public:
  static constexpr float kMost = 1000000.0f;

  CVXLine(const char* name, int country, uint16_t colour, int capacity);
  void AddEntry(float value);
  // Numbers up to the closing brace, which it takes; 0, or -1 when the file ends first.
  int ParseLine(CVXParser& parser);
  // The segments from the first to the last index, the vertical scale given.
  void Plot(int first, int last, float scale);
  void SetOrigin(int x, int y) {
    _OriginX = x;
    _OriginY = y;
  }
  float GetMaximum() const { return _Maximum; }
  virtual CLScript* GetScript();
  virtual void SetScript(CLScript*) {}

 private:
  int32_t _OriginX = 0, _OriginY = 0;
  float _Maximum = 0.0f;
};

class CVXGraph : public CVXPage {
 public:
  explicit CVXGraph(const char* name);
  ~CVXGraph() override;

  int Update(CVXEvent* event) override;
  int ParseFields(CVXParser&) override { return 0; }
  int Draw(CVXDrawType type) override;
  void Show() override {}
  void Hide() override {}
  CLScript* GetScript() override;
  void SetScript(CLScript*) override {}

  virtual void AddLine(CVXLine* line);
  // The value label of a height.
  virtual void GetHeightInfo(char* text, int value);
  // The smallest top value of the vertical scale.
  virtual float GetMinimumMax() { return 0.0f; }

  // The top of the vertical scale: the greatest line maximum, at least GetMinimumMax.
  float GetTop();
  // Pixels per unit of value under that top.
  float GetScale(float top) const;
  // The five value labels from the top down; a label equal to one before it is left empty.
  std::vector<std::string> ValueLabels(float top);

  CVXLine* FindLine(const char* name) const;
  int GetLineCount() const;
  CVXLine* GetLine(int index) const;
  CPoint GetOrigin() const { return _Origin; }

  // The label places, filled by every graph made.
  static int32_t _XPos[5];
  static int32_t _YPos[5];

 protected:
  CList<CVXLine*> _Lines;
  CSprite* _pVertical;
  CSprite* _pHorizontal;
  CPoint _Origin;
};

// One line per country playable in the scenario, named by its tag, in its map colour.
class CVXMajorCountryGraph : public CVXGraph {
 public:
  static constexpr int kValues = 301;

  explicit CVXMajorCountryGraph(const char* name);
  // Statements of a country tag and its list of values, up to the closing brace.
  int ParseFields(CVXParser& parser) override;
  void AddAnotherYear() override;
  void ChangeGraphs(int from, int to) override;
  // The country's value of the year.
  virtual float GetData(CVXCountry*) { return 0.0f; }
};
