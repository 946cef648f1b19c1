// The script layer's entries that reach the game's historical-event server.
#include "history/HistoryInstall.h"

#include "history/GameEventServer.h"
#include "script/ScriptLinks.h"
#include "session/Global.h"

namespace {

// Outside a game there is no server: what a file names is read by the game that loads it.
void ReadEventFile(const char* file) {
  if (gGlobal.m_pEventServer != nullptr) gGlobal.m_pEventServer->ReadDatabase(file);
}

int EventFileCount() { return gGlobal.m_pEventServer ? gGlobal.m_pEventServer->GetFileCount() : 0; }

const char* EventFile(int index) {
  return gGlobal.m_pEventServer ? gGlobal.m_pEventServer->GetFile(index) : nullptr;
}

CList<CVXID>* EventList(bool sleeping) {
  CVXGameEventServer* server = gGlobal.m_pEventServer;
  if (server == nullptr) return nullptr;
  return sleeping ? &server->GetSleeping() : &server->GetHistory();
}

}  // namespace

void InstallHistoryLinks() {
  gScriptLinks.ReadEventFile = &ReadEventFile;
  gScriptLinks.EventFileCount = &EventFileCount;
  gScriptLinks.EventFile = &EventFile;
  gScriptLinks.EventList = &EventList;
}
