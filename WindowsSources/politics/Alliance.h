#pragma once
// An alliance: a list of countries that act together. It serves as a military alliance (its
// first participant leads), as one side of a war, and as the three permanent factions.
#include <cstdint>

#include "core/Identity.h"
#include "core/VXObj.h"
#include "script/Script.h"

class CVXCountryList;
class CVXParser;

class CVXAlliance : public CVXObj, public CVXDynamicObject, public CLScripter {
 public:
  CVXAlliance() = default;
  ~CVXAlliance() override;
  CVXAlliance(const CVXAlliance&) = delete;
  CVXAlliance& operator=(const CVXAlliance&) = delete;

  // Removes participants whose country is gone; 1 when the alliance destroyed itself.
  int Update(CVXEvent* event) override;
  int ParseFields(CVXParser& parser) override;
  // Empty participant and honorer lists; pending offers, defensive, destroyed and exception
  // cleared. The war-side flag is its creator's.
  virtual void Init();
  CLScript* GetScript() const override;
  void SetScript(CLScript*) override {}
  virtual bool IsAxis() const { return false; }
  virtual bool IsAllies() const { return false; }
  virtual bool IsComintern() const { return false; }
  bool IsFaction() const { return IsAxis() || IsAllies() || IsComintern(); }

  // A war side, an alliance with offers pending or with two members, or a faction.
  bool IsValid() const;
  bool IsParticipant(int country) const;
  bool IsHonorer(int country) const;
  // The first participant; 0 for none.
  int GetLeader() const;
  // Puts the first participant that a player leads at the head.
  void CalculateNewLeader();
  // Clears the members' military alliance (unless a war side), empties the participants, marks
  // the alliance destroyed and rebuilds the relation flags.
  void DestroyAlliance();

  // The lists; empty ones stand in before Init.
  CVXCountryList& Participants();
  const CVXCountryList& Participants() const;
  CVXCountryList& Honorers();
  void AddParticipant(int country);
  // Drops participants whose country object no longer exists.
  void RemoveMissingParticipants();

  bool m_bWarSide = false;
  int32_t m_PendingOffers = 0;
  bool m_bDefensive = false;
  bool m_bDestroyed = false;
  int32_t m_Exception = 0;
  CVXCountryList* m_pParticipants = nullptr;
  CVXCountryList* m_pHonorers = nullptr;
};

class CAxis : public CVXAlliance {
 public:
  bool IsAxis() const override { return true; }
};

class CAllies : public CVXAlliance {
 public:
  bool IsAllies() const override { return true; }
};

class CComintern : public CVXAlliance {
 public:
  bool IsComintern() const override { return true; }
};

// The world state's three factions made afresh (Axis, Comintern, Allies), each initialised and
// given an id; the old ones are deleted unless the alliance list owns them.
void CreateFactions();
// 1 axis, 2 allies, 3 comintern, 0 for any other alliance.
int AllianceFaction(const CVXObj* alliance);
// 1 axis, 2 allies, 3 comintern: the faction the country takes part in; 0 for none.
int CountryFaction(int country);
// A faction block of the "globaldata" block: the faction reads it and joins the alliance list.
int ReadFaction(int faction, CVXParser& parser);
// An "alliance" block: a new alliance read from it.
CVXObj* ReadAlliance(CVXParser& parser);
// Once a game is read, every country takes the last alliance of the world's list it is part
// of (none when it is part of none): scenario factions and alliances list members only.
void SetCountryAlliances();
