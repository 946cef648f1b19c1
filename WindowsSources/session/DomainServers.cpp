// The domain servers the router hands requests to, by server number: the combat server here; the
// servers installed after it (investment, diplomacy) take their numbers first and hand it the rest.
#include "session/DomainServers.h"

#include "combat/CombatServer.h"
#include "core/NotBuilt.h"
#include "session/Global.h"
#include "session/SessionLinks.h"

namespace {

constexpr int kCombatServer = 2;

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
  ReportNotBuilt("the domain servers of units, leaders and historical events");
  return 0;
}

}  // namespace

void InstallDomainServers() {
  gSessionLinks.CreateServers = &CreateServers;
  gSessionLinks.DeleteServers = &DeleteServers;
  // Installed before the servers that hand it their other numbers; never over them.
  if (gSessionLinks.DomainServerUpdate == nullptr)
    gSessionLinks.DomainServerUpdate = &DomainServerUpdate;
}
