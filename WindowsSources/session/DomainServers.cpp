// The domain servers the router hands requests to, by server number.
#include "session/DomainServers.h"

#include "combat/CombatServer.h"
#include "core/NotBuilt.h"
#include "session/Global.h"
#include "session/SessionLinks.h"

namespace {

void CreateServers() {
  delete gGlobal.m_pCombatServer;
  gGlobal.m_pCombatServer = new CVXCombatServer;
}

void DeleteServers() {
  delete gGlobal.m_pCombatServer;
  gGlobal.m_pCombatServer = nullptr;
}

int DomainServerUpdate(int server, CVXEvent* event) {
  switch (server) {
    case 2: return gGlobal.m_pCombatServer ? gGlobal.m_pCombatServer->Update(event) : 0;
    default:
      ReportNotBuilt("the domain servers of units, leaders, investment, events and diplomacy");
      return 0;
  }
}

}  // namespace

void InstallDomainServers() {
  gSessionLinks.CreateServers = &CreateServers;
  gSessionLinks.DeleteServers = &DeleteServers;
  gSessionLinks.DomainServerUpdate = &DomainServerUpdate;
}
