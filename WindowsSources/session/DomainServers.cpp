// The domain servers the router hands requests to, by server number: the combat server here, and
// the servers installed before (investment, diplomacy) for the other numbers.
#include "session/DomainServers.h"

#include "combat/CombatServer.h"
#include "core/NotBuilt.h"
#include "session/Global.h"
#include "session/SessionLinks.h"

namespace {

constexpr int kCombatServer = 2;

// The domain servers installed before these: the other numbers' requests go on to them.
int (*gOtherDomainServers)(int, CVXEvent*) = nullptr;

void CreateServers() {
  delete gGlobal.m_pCombatServer;
  gGlobal.m_pCombatServer = new CVXCombatServer;
}

void DeleteServers() {
  delete gGlobal.m_pCombatServer;
  gGlobal.m_pCombatServer = nullptr;
}

int DomainServerUpdate(int server, CVXEvent* event) {
  if (server == kCombatServer)
    return gGlobal.m_pCombatServer ? gGlobal.m_pCombatServer->Update(event) : 0;
  if (gOtherDomainServers != nullptr) return gOtherDomainServers(server, event);
  ReportNotBuilt("the domain servers of units, leaders and historical events");
  return 0;
}

}  // namespace

void InstallDomainServers() {
  gSessionLinks.CreateServers = &CreateServers;
  gSessionLinks.DeleteServers = &DeleteServers;
  if (gSessionLinks.DomainServerUpdate != &DomainServerUpdate) {
    gOtherDomainServers = gSessionLinks.DomainServerUpdate;
    gSessionLinks.DomainServerUpdate = &DomainServerUpdate;
  }
}
