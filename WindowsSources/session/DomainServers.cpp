// The combat server's place in the host router's table of domain servers (server 2).
#include "session/DomainServers.h"

#include "combat/CombatServer.h"
#include "session/Global.h"
#include "session/SessionLinks.h"

void InstallDomainServers() {
  SDomainServerLinks& combat = gSessionLinks.CombatServer;
  combat.Create = [] {
    delete gGlobal.m_pCombatServer;
    gGlobal.m_pCombatServer = new CVXCombatServer;
  };
  combat.Delete = [] {
    delete gGlobal.m_pCombatServer;
    gGlobal.m_pCombatServer = nullptr;
  };
  combat.Update = [](CVXEvent* event) {
    return gGlobal.m_pCombatServer ? gGlobal.m_pCombatServer->Update(event) : 0;
  };
}
