#pragma once
// What the route search and the area upkeep ask of the computer players, which are not built yet.
// Their owner fills the entries when it starts; an empty entry is reported once (a log line) and
// the search then takes the neutral answer named beside it.
class CVXCountry;
class CVXOwnerArea;

struct CPathLinks {
  // The sea area is in the "ignore" list of the admiral part of the country's computer-player
  // preferences. Empty: not ignored.
  bool (*AdmiralIgnoresArea)(CVXCountry&, int area) = nullptr;
};

extern CPathLinks gPathLinks;
