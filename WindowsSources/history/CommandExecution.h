#pragma once
// Carrying commands out: the state of one run over an action, the ways its events travel, and
// the executors that the command table names, one per kind of change.
#include <cmath>
#include <cstdint>

#include "core/VXID.h"
#include "history/Command.h"

class CVXCountry;
class CVXEvent;
class CVXGameEvent;

// How an event built by a command travels.
enum class CommandRoute {
  Process,     // applied at once here and sent to every other machine
  Post,        // queued for every machine, applied after the whole list
  Schedule,    // dated today, for every machine
  Host,        // a request applied at once on the host
  HostQueued,  // a request queued for the host
  Local,       // applied at once on this machine only
};

// One run of a command list for a country.
struct CCommandRun {
  CVXCountry* country = nullptr;
  CVXGameEvent* event = nullptr;
  CVXCountry* fromCountry = nullptr;
  // The unit that add_corps and activate_division made last in this run.
  CVXID currentUnit{};
  // Every event stays on this machine (a scenario's technologies).
  bool local = false;

  // Hands the event over by its route, or processes it here alone in a local run.
  int Send(CVXEvent* event, CommandRoute route) const;
  // The executing country's id as a receiver.
  CVXID CountryID() const;
  // A line in savedebug.txt about a command that could not be carried out; never shown.
  void Problem(const CVXCommand& command, const char* what) const;
};

// whole(x): toward zero. round(x): halves away from zero.
inline int32_t Whole(float x) { return static_cast<int32_t>(x); }
inline int32_t Round(float x) { return static_cast<int32_t>(std::lround(x)); }
// The country of an id, when the id is in range and its slot holds one.
CVXCountry* ExistingCountry(int id);
inline CVXID CountryReceiver(int id) { return CVXID(ID_COUNTRY, static_cast<uint32_t>(id)); }

// The executors, one name per column of the command table: the run, the command, the table's
// argument.
#define VX_COMMAND(name, number, keyword, executor, argument, where) \
  void Run##executor(CCommandRun& run, CVXCommand& command, int arg);
#include "history/CommandTypes.def"
#undef VX_COMMAND
