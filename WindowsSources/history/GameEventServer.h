#pragma once
// The historical-event server: the database of events read from the event files, the ids of the
// random and invention events, the files read and the lists of events that happened or sleep. On
// the host it schedules dated events, draws the random events of player-run countries, rolls the
// daily invention events and raises an event when its scheduled request falls due.
#include <cstdint>

#include "core/Date.h"
#include "core/List.h"
#include "core/VXID.h"

class CVXEvent;
class CVXGameEvent;
class CVXGameEventEvent;

class CVXGameEventServer {
 public:
  static constexpr int MAX_EVENTS = 9999;

  CVXGameEventServer();
  virtual ~CVXGameEventServer();
  CVXGameEventServer(const CVXGameEventServer&) = delete;
  CVXGameEventServer& operator=(const CVXGameEventServer&) = delete;

  // Reads an event file and the files it includes; a file already read is not read again.
  void ReadDatabase(const char* fileName);
  // Files an event just read: its id among the invention or random events, or its scheduling.
  void AddEvent(CVXGameEvent* event);
  void ScheduleNextRandomEvent(int country);
  // Raises the event at once for the country, without triggers or history (the console).
  void GoRandomEvent(int country, int eventNumber);
  // The daily invention roll of a country.
  void GoInventionEvent(int country);
  // The execution requests addressed to the server; 0 for anything else.
  int Update(CVXEvent* event);
  int HandleExecuteEvent(CVXGameEventEvent* event);
  void RememberEvent(CVXGameEvent* event);
  // In the history list and not in the sleeping list.
  bool HasEventHappened(int eventNumber) const;

  CList<CVXGameEvent*>& GetEvents() { return m_Events; }
  const CList<CVXGameEvent*>& GetEvents() const { return m_Events; }
  int GetFileCount() const { return m_Files.GetSize(); }
  // The name of the file read n-th, or null.
  const char* GetFile(int n) const;
  CList<CVXID>& GetHistory() { return m_History; }
  CList<CVXID>& GetSleeping() { return m_Sleeping; }
  int GetRandomCount() const { return m_RandomCount; }
  int GetInventionCount() const { return m_InventionCount; }
  const CVXID& GetRandomEvent(int n) const { return m_RandomEvents[n]; }
  const CVXID& GetInventionEvent(int n) const { return m_InventionEvents[n]; }

 private:
  // Queues an execution request for this machine only at the date.
  static void Schedule(const CVXID& event, int country, const CDate& date);

  CList<CVXGameEvent*> m_Events;
  CVXID m_RandomEvents[MAX_EVENTS];
  CVXID m_InventionEvents[MAX_EVENTS];
  int32_t m_RandomCount = 0;
  int32_t m_InventionCount = 0;
  CList<char*> m_Files;
  CList<CVXID> m_Sleeping;
  CList<CVXID> m_History;
};
