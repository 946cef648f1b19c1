#pragma once
// The report's pages of the percentage modifiers that weather, night and terrain give each
// division type of one arm in the report country: a row per modifier kind, a column per type.
#include <vector>

#include "reports/StatsTables.h"

class CVXEYRValueTable : public CVXTable {
 public:
  CVXEYRValueTable(const char* title, EYRArm arm, int page);
  // The rows in kind order: the page is not sorted when shown.
  void Show() override;
  // Whether the page shows a modifier kind.
  virtual bool ShowsKind(int kind) const = 0;

 private:
  std::vector<int> _Types;
};

class CVXEYRLandValueTable : public CVXEYRValueTable {
 public:
  CVXEYRLandValueTable();
  bool ShowsKind(int) const override { return true; }
};

class CVXEYRNavyValueTable : public CVXEYRValueTable {
 public:
  CVXEYRNavyValueTable();
  // The weather and night kinds of attack, defence and movement.
  bool ShowsKind(int kind) const override {
    return kind <= 6 || (kind >= 17 && kind <= 23) || (kind >= 31 && kind <= 37);
  }
};

class CVXEYRAirValueTable : public CVXEYRValueTable {
 public:
  CVXEYRAirValueTable();
  // No river or shore attack, no movement over terrain.
  bool ShowsKind(int kind) const override { return kind != 14 && kind != 15 && kind < 38; }
};
