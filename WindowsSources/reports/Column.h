#pragma once
// The cells of a report table row: a display text that always begins with a four-character
// colour code of the font, and for the numeric kinds a value. The kind decides how the text is
// made, whether the row prints it left-aligned (text) or centred (value), the picture in front of
// it, how two cells of one column compare when the table is sorted (greater comes first) and how
// the totals row treats the column.
#include "core/VXID.h"

class CSprite;

class CVXColumn {
 public:
  CVXColumn();
  // Virtual, so that a row destroys each cell through its own kind.
  virtual ~CVXColumn() = default;
  CVXColumn(const CVXColumn&) = delete;
  CVXColumn& operator=(const CVXColumn&) = delete;

  virtual float GetValue() const { return 0.0f; }
  virtual bool operator>(const CVXColumn&) const { return false; }
  virtual bool IsValue() { return false; }
  virtual bool IsSymbol() { return false; }
  virtual bool IsMoney() { return false; }
  virtual bool IsPercent() { return false; }
  // Called before every draw of the cell: cells that show live data make their text here.
  virtual void Refresh() {}
  virtual CSprite* GetSprite() { return nullptr; }
  virtual int GetSymbol() const { return 0; }

  const char* GetText() const { return _Text; }

 protected:
  // The colour code "%000" and the kind's own text after it.
  void SetBlackText(const char* text);

  char _Text[256];
  float _Value = 0.0f;
};

// A number: "%.1f".
class CVXNumericalColumn : public CVXColumn {
 public:
  explicit CVXNumericalColumn(float value);
  float GetValue() const override { return _Value; }
  bool operator>(const CVXColumn& other) const override { return _Value > other.GetValue(); }
  bool IsValue() override { return true; }

 protected:
  // For the kinds below, which write their own text.
  CVXNumericalColumn(float value, const char* format);
};

// A whole number kept as a float: "%.f".
class CVXIntegerColumn : public CVXColumn {
 public:
  explicit CVXIntegerColumn(float value);
  float GetValue() const override { return _Value; }
  bool operator>(const CVXColumn& other) const override { return _Value > other.GetValue(); }
  bool IsValue() override { return true; }
};

// A percentage already times 100: "%.1f" and a percent sign.
class CVXPercentColumn : public CVXNumericalColumn {
 public:
  explicit CVXPercentColumn(float value);
  bool IsPercent() override { return true; }
};

// Money, made only by the totals row: "%.2f $".
class CVXMoneyColumn : public CVXNumericalColumn {
 public:
  explicit CVXMoneyColumn(float value);
  bool IsMoney() override { return true; }
};

// A population in units of 100 000, shown whole in groups of three digits.
class CVXPopulationColumn : public CVXNumericalColumn {
 public:
  explicit CVXPopulationColumn(float value);
};

// A text; none is the empty text.
class CVXStringColumn : public CVXColumn {
 public:
  explicit CVXStringColumn(const char* text);
  // Earlier in the alphabet is greater, the colour code included, without regard to case.
  bool operator>(const CVXColumn& other) const override;
};

// A country's name in the colour of its relation to the report's country, after its flag.
class CVXCountryColumn : public CVXStringColumn {
 public:
  explicit CVXCountryColumn(int country);
  ~CVXCountryColumn() override;
  CSprite* GetSprite() override { return _pFlag; }

 private:
  CSprite* _pFlag = nullptr;
};

// The upgrade progress of a division and its brigade, made afresh before every draw.
class CVXUpgradeColumn : public CVXStringColumn {
 public:
  explicit CVXUpgradeColumn(const DynamicID& division);
  void Refresh() override;

 private:
  DynamicID _Division;
};

// A resource's symbol from a strip the table hands it; no text.
class CVXResourceColumn : public CVXStringColumn {
 public:
  explicit CVXResourceColumn(int resource);
  void SetSymbols(CSprite* strip) { _pSymbols = strip; }
  CSprite* GetSprite() override;

 private:
  CSprite* _pSymbols = nullptr;
  int _Frame;
};

// A fort level with its symbol from a strip the table hands it.
class CVXFortColumn : public CVXIntegerColumn {
 public:
  explicit CVXFortColumn(int level);
  void SetSymbols(CSprite* strip) { _pSymbols = strip; }
  CSprite* GetSprite() override;

 private:
  CSprite* _pSymbols = nullptr;
  int _Frame;
};
