// The report framework's graphs: lines and their legends, scaling, labels, and the reading of
// the country graphs that saved games may hold.
#include "reports/Graph.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "WindowsCompat/stubs.h"
#include "core/Debug.h"
#include "core/Text.h"
#include "country/Country.h"
#include "country/CountryDB.h"
#include "graphics/Sprite.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"
#include "script/NewText.h"
#include "script/Parser.h"
#include "script/Script.h"
#include "script/lexer.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/ScenarioInformation.h"

// Draws graphs over the years and converts their values to and from script form. A CVXLine is both
// a legend button and a list of values; CVXGraph owns its lines, scales them together and plots
// those whose button is down. Values arrive through AddEntry, from AddAnotherYear or from
// ParseLine, and are clamped there. Lines are found by legend name, which for countries is the
// tag. The mark positions are static, and each graph's constructor sets them anew.
int32_t CVXGraph::_XPos[5] = {};
int32_t CVXGraph::_YPos[5] = {};

namespace {

constexpr const char* kLegendFont = "gfx\\fonts\\eurostilecond14.bmp";

float Clamp(float value) {
  // NaN needs its own test: its comparisons are false, so it would pass through both max and min.
  if (std::isnan(value)) return 0.0f;
  return std::min(std::max(value, 0.0f), CVXLine::kMost);
}

}  // namespace

// ---- Legend ----

CVXGraphLegend::CVXGraphLegend(const char* name, int country, uint16_t colour)
    : CVXBtn("gfx\\interface\\eyr\\eyr_btn_check_false.bmp", 0, 0),
      _Country(country),
      _Colour(colour) {
  // A null name becomes empty, and a long one is cut to fit the array with its terminator.
  std::snprintf(_LegendName, sizeof _LegendName, "%s", name ? name : "");
}

void CVXGraphLegend::ChangeName(const char* name) {
  std::snprintf(_LegendName, sizeof _LegendName, "%s", name ? name : "");
}

int CVXGraphLegend::GetTotalWidth() {
  CFont* font = CVXPage::Font(kLegendFont);
  return (font ? font->Length(TextStrings.GetString(_LegendName)) : 0) + GetWidth() + 3;
}

// The name is a text key, looked up at drawing time. A flag moves the text right by its width plus
// 2: with a button 14 wide and a flag 20 wide, the text starts at x + 39. Without a flag f stays 0
// and the text closes up. The two-pixel line beneath has the curve's colour and ties the legend to
// it.
int CVXGraphLegend::Draw(CVXDrawType type) {
  CImage* back = CVideo::pBackBuffer;
  const int x = GetX(), y = GetY();
  int f = 0;
  if (_Country > 0 && CVXCountry::Get(_Country) != nullptr) {
    CSprite flag;
    if (flag.SetBitmap(CVXCountry::GetFlagName(_Country))) {
      flag.SetTotalFrames(25);
      flag.SetFrame(0);
      flag.DrawAt(x + GetWidth() + 4, y);
      f = flag.GetWidth() + 2;
    }
  }
  CFont* font = CVXPage::Font(kLegendFont);
  int textWidth = 0;
  if (font != nullptr && back != nullptr) {
    const char* text = TextStrings.GetString(_LegendName);
    textWidth = font->Length(text);
    font->Print(text, x + GetWidth() + f + 3, y + GetHeight() / 2 - font->GetHeight() / 2, back,
                0xFFFF);
  }
  if (back != nullptr) {
    back->SetLineColor(_Colour);
    const int right = x + GetWidth() + textWidth + 3 + f;
    for (int dy = 0; dy < 2; ++dy)
      back->DrawLine16(CPoint{x, y + GetHeight() + dy}, CPoint{right, y + GetHeight() + dy});
  }
  return CVXBtn::Draw(type);
}

// ---- Line ----

CVXLine::CVXLine(const char* name, int country, uint16_t colour, int capacity)
    : CVXGraphLegend(name, country, colour), CLBMObjectList<float>(capacity) {}

// Clamping comes first, so both the stored value and the maximum stay between 0 and kMost.
void CVXLine::AddEntry(float value) {
  const float v = Clamp(value);
  // A full line drops the value and keeps its greatest.
  if (!AddTail(v)) return;
  _Maximum = std::max(_Maximum, v);
}

// The opening brace must already be read; the matching right brace ends the line. Values are added
// after those already held, so "1, 2 { 3 } 4 }" adds 1, 2 and 4.
int CVXLine::ParseLine(CVXParser& parser) {
  CLexer* lexer = parser.GetLexer();
  if (lexer == nullptr) return PARSE_END_OF_FILE;
  for (;;) {
    CToken* next = lexer->peek();
    if (next->type == TOK_EOF) return PARSE_END_OF_FILE;
    // Type and text are copied before getTok moves the lexer on, since the token belongs to the
    // lexer.
    const CVXTokenType kind = next->type;
    const std::string text = next->text;
    lexer->getTok();
    if (kind == TOK_RBRACE) return PARSE_DONE;
    if (kind == TOK_LBRACE) {
      // A block inside a list of numbers: dropped whole, so the read keeps its place.
      if (parser.SkipBlock() != PARSE_DONE) return PARSE_END_OF_FILE;
      continue;
    }
    if (kind == TOK_NUMBER) AddEntry(qln_atof(text.c_str()));
    // Commas and any other token are passed over.
  }
}

// The maximum is not written; AddEntry finds it again when the values are read back.
CLScript* CVXLine::GetScript() {
  auto* list = new CLSList;
  for (int i = 0; i < GetSize(); ++i) list->Append(new CLFloat(Get(i)));
  return list;
}

void CVXLine::Plot(int first, int last, float scale) {
  CImage* back = CVideo::pBackBuffer;
  // A line may hold fewer values than asked for. At least two are needed to draw, so an empty
  // line, where last becomes -1, ends at the test below.
  last = std::min(last, GetSize() - 1);
  const int n = last - first;
  if (n < 1 || back == nullptr) return;
  // The width is shared among the steps between values, not the values: five values make four
  // steps of 216 pixels.
  const float step = 864.0f / static_cast<float>(n);
  float x = static_cast<float>(_OriginX);
  const float y0 = static_cast<float>(_OriginY);
  // Keeps the curve at least one pixel above the axis. With y0 at 500 and a scale of 2, a value of
  // 10 lies at 480, while 0 and 0.3 both lie at 499.
  auto height = [&](float v) {
    float y = y0 - scale * v;
    if (y < y0 - 1.0f) return static_cast<int>(y);
    return static_cast<int>(y0) - 1;
  };
  back->SetLineColor(_Colour);
  for (int i = first; i < last; ++i) {
    back->DrawLine16Aliased(CPoint{static_cast<int>(x), height(Get(i))},
                            CPoint{static_cast<int>(x + step), height(Get(i + 1))});
    x += step;
  }
}

// ---- Graph ----

CVXGraph::CVXGraph(const char* name)
    : CVXPage(name),
      _pVertical(new CSprite("gfx\\interface\\eyr\\eyr_graph_vline.bmp")),
      _pHorizontal(new CSprite("gfx\\interface\\eyr\\eyr_graph_hline.bmp")) {
  _pVertical->MoveTo(100, 110);
  // Placed from the vertical axis and its height, so that sprite must be moved first; the origin
  // then follows from the horizontal one.
  _pHorizontal->MoveTo(100, _pVertical->GetY() + _pVertical->GetHeight() - 4);
  _Origin = CPoint{_pHorizontal->GetX() + 2, _pHorizontal->GetY()};
  for (int i = 1; i <= 5; ++i) {
    _YPos[i - 1] = _pVertical->GetY() + i * (_pVertical->GetHeight() / 6);
    _XPos[i - 1] = _pHorizontal->GetX() + i * (_pHorizontal->GetWidth() / 6);
  }
}

CVXGraph::~CVXGraph() {
  for (auto it = _Lines.Head(); !it.IsNone(); it = it.Next()) delete *it;
  delete _pVertical;
  delete _pHorizontal;
}

// The graph takes ownership and deletes the line in its destructor. The button starts down, so the
// curve shows until it is switched off.
void CVXGraph::AddLine(CVXLine* line) {
  line->Down();
  _Lines.AddTail(line);
}

void CVXGraph::GetHeightInfo(char* text, int value) { std::sprintf(text, "%d", value); }

// Case is ignored, a null name is treated as empty, and the first match wins.
CVXLine* CVXGraph::FindLine(const char* name) const {
  for (auto it = _Lines.Head(); !it.IsNone(); it = it.Next())
    if (Windows::stricmp((*it)->GetLegendName(), name ? name : "") == 0) return *it;
  return nullptr;
}

int CVXGraph::GetLineCount() const { return _Lines.GetSize(); }

CVXLine* CVXGraph::GetLine(int index) const {
  int i = 0;
  for (auto it = _Lines.Head(); !it.IsNone(); it = it.Next(), ++i)
    if (i == index) return *it;
  return nullptr;
}

int CVXGraph::Update(CVXEvent* event) {
  for (auto it = _Lines.Head(); !it.IsNone(); it = it.Next())
    if (int result = (*it)->Update(event)) return result;
  return 0;
}

CLScript* CVXGraph::GetScript() {
  auto* list = new CLSList;
  for (auto it = _Lines.Head(); !it.IsNone(); it = it.Next())
    list->Append(new CLSymbol(new CLIdentifier((*it)->GetLegendName()), (*it)->GetScript()));
  return list;
}

// Lines that are switched off count too, so the scale does not jump when a legend is clicked.
float CVXGraph::GetTop() {
  float top = 0.0f;
  for (auto it = _Lines.Head(); !it.IsNone(); it = it.Next())
    top = std::max(top, (*it)->GetMaximum());
  return std::max(top, GetMinimumMax());
}

// A top of 0 gives a scale of 0 instead of a division by zero, and the curves lie along the axis.
// With a sprite 347 high and a top of 100 the scale is 3, so 50 is drawn 150 pixels up.
float CVXGraph::GetScale(float top) const {
  return top > 0.0f ? static_cast<float>(_pVertical->GetHeight() - 47) / top : 0.0f;
}

// Five labels from the top value down to a fifth of it. A text already used is left empty: a top
// of 3 prints as 3, 2, 1, an empty label and 0. GetHeightInfo is not told the size of the buffer,
// so its text must fit in 64 characters with the terminator.
std::vector<std::string> CVXGraph::ValueLabels(float top) {
  std::vector<std::string> labels;
  std::set<std::string> printed;
  for (int j = 0; j <= 4; ++j) {
    char label[64];
    GetHeightInfo(label, static_cast<int>(static_cast<float>(5 - j) * top / 5.0f));
    labels.push_back(printed.insert(label).second ? label : "");
  }
  return labels;
}

int CVXGraph::Draw(CVXDrawType type) {
  CVXPage::Draw(type);
  int x = 100, y = _pHorizontal->GetY() + 24;
  int last = 0;
  for (auto it = _Lines.Head(); !it.IsNone(); it = it.Next()) {
    CVXLine* line = *it;
    // Legends stand at 100, 257, 414, 571 and 728; the next would be at 885, so a sixth starts a
    // new row.
    if (x > 820) {
      y += 20;
      x = 100;
    }
    line->MoveTo(x, y);
    x += 157;
    line->SetOrigin(_Origin.x + 3, _Origin.y);
    last = line->GetSize() - 1;
  }
  // One scale for the whole graph keeps the curves comparable.
  const float top = GetTop();
  const float scale = GetScale(top);
  for (auto it = _Lines.Head(); !it.IsNone(); it = it.Next()) {
    CVXLine* line = *it;
    if (line->isDown()) line->Plot(0, last, scale);
    line->Draw(type);
  }
  _pHorizontal->Draw(type);
  _pVertical->Draw(type);
  CFont* font = Font(kLegendFont);
  CImage* back = CVideo::pBackBuffer;
  if (font == nullptr || back == nullptr) return 0;
  const int year = CVXGame::GetCurrentDate().year;
  const std::vector<std::string> labels = ValueLabels(top);
  for (int j = 0; j <= 4; ++j) {
    if (!labels[j].empty()) font->PrintRight(labels[j].c_str(), 100, _YPos[j], back, 0xFFFF);
    char yearText[32];
    // The years go up in fifths from 1935: in 1945 the marks read 1935, 1937, 1939, 1941 and 1943.
    // The doubled percent sign leaves a single one in the text given to the font.
    std::snprintf(yearText, sizeof yearText, "%%777%d",
                  static_cast<int>(static_cast<float>(year - 1935) / 5.0f * j + 1935));
    font->PrintCenter(yearText, _XPos[j], _Origin.y + 7, back, 0xFFFF);
  }
  return 0;
}

// ---- The countries' graph ----

CVXMajorCountryGraph::CVXMajorCountryGraph(const char* name) : CVXGraph(name) {
  // The lines are chosen here, so the scenario and countries must be loaded already; without a
  // scenario the graph gets no lines.
  const CVXScenarioInformation* scenario = gGlobal.m_pScenarioInformation;
  for (int id = 0; id < 186; ++id) {
    if (CVXCountry::Get(id) == nullptr || scenario == nullptr || !scenario->IsPlayable(id))
      continue;
    const uint32_t c = CVXCountry::GetCountryColor(id);
    // The lowest byte is passed first: 0x112233 is split into 0x33, 0x22 and 0x11.
    const uint16_t colour = CVideo::TrueToHigh(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    AddLine(new CVXLine(CCountryDB::IDToTag(id), id, colour, kValues));
  }
}

// Values carry no year, only their place in the line, so a second call in one year would add a
// second point.
void CVXMajorCountryGraph::AddAnotherYear() {
  const CVXScenarioInformation* scenario = gGlobal.m_pScenarioInformation;
  for (int id = 0; id < 186; ++id) {
    CVXCountry* country = CVXCountry::Get(id);
    if (country == nullptr || scenario == nullptr || !scenario->IsPlayable(id)) continue;
    if (CVXLine* line = FindLine(CCountryDB::IDToTag(id))) line->AddEntry(GetData(country));
  }
}

void CVXMajorCountryGraph::ChangeGraphs(int from, int to) {
  if (CVXLine* line = FindLine(CCountryDB::IDToTag(to)))
    line->ChangeName(CCountryDB::IDToTag(from));
}

int CVXMajorCountryGraph::ParseFields(CVXParser& parser) {
  for (;;) {
    const int result = parser.ParseBlockStatement();
    if (result != PARSE_STATEMENT) return result;
    const char* tag = parser.GetKey().text;
    // The error is reported but reading goes on, so the block is still consumed and the next
    // statement is found.
    if (CCountryDB::TagToID(tag) == 0) parser.ParseError("unknown country tag");
    if (parser.GetValue().type != TOK_LBRACE) continue;
    CVXLine* line = FindLine(tag);
    // A country the graph has no line for: read into a line of its own and dropped.
    CVXLine temp("temp", 0, 0, kValues);
    if (line == nullptr) line = &temp;
    if (line->ParseLine(parser) != PARSE_DONE) return PARSE_END_OF_FILE;
  }
}
