#pragma once
// The four game rules of a scenario or saved game: production, diplomacy, technology, convoys.
class CVXParser;
class CLScript;

class CVXRules {
 public:
  // Reads a rules block up to and including its "}"; 0.
  static int ParseFields(CVXParser& parser);
  // production, diplomacy, technology, convoy: yes or no, in that order.
  static CLScript* GetScript();

  static bool _ProductionOn;
  static bool _DiplomacyOn;
  static bool _TechnologyOn;
  static bool _ConvoysOn;
};
