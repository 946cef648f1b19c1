#pragma once
// The host's arbiter of diplomatic requests: it checks each request, draws what is left to
// chance, and issues the outcome as global events that the countries of every machine apply.
// Every machine holds one; only the host's acts.
#include "country/Country.h"

class CVXEvent;

class CVXDiplomacyServer {
 public:
  // 0 in every case.
  int Update(CVXEvent* request);
  // Brings the country into the wars of its ally; with leave, it first leaves the wars that
  // would set it against the ally's enemies, and the ally's partners follow it.
  static void JoinAllWars(CVXCountryID country, CVXCountryID ally, bool leave);
};

// The game's one server.
CVXDiplomacyServer& DiplomacyServer();
