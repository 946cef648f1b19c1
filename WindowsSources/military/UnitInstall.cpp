// The units' entry points for the subsystems that waited for them: the route search, the map,
// the divisions and missions, and the host router's unit and leader servers.
#include <algorithm>

#include "country/Country.h"
#include "map/Province.h"
#include "military/AirUnit.h"
#include "military/LandUnit.h"
#include "military/LeaderServer.h"
#include "military/MilitaryInstall.h"
#include "military/NavalUnit.h"
#include "military/UnitServer.h"
#include "session/Global.h"
#include "session/SessionLinks.h"

namespace {}  // namespace

void InstallUnitLinks() {
  gSessionLinks.MayOrderUnit = [](const CVXID& id, int country) {
    const auto* unit = dynamic_cast<CVXUnit*>(CVXDynamicObject::GetObjectFromID(id));
    return unit != nullptr && CVXUnitServer::MayOrder(*unit, country);
  };
  gSessionLinks.UnitServer.Create = [] {
    delete gGlobal.m_pUnitServer;
    gGlobal.m_pUnitServer = new CVXUnitServer;
  };
  gSessionLinks.UnitServer.Delete = [] {
    delete gGlobal.m_pUnitServer;
    gGlobal.m_pUnitServer = nullptr;
  };
  gSessionLinks.UnitServer.Update = [](CVXEvent* e) {
    return gGlobal.m_pUnitServer ? gGlobal.m_pUnitServer->Update(e) : 0;
  };
  gSessionLinks.LeaderServer.Create = [] {
    delete gGlobal.m_pLeaderServer;
    gGlobal.m_pLeaderServer = new CVXLeaderServer;
  };
  gSessionLinks.LeaderServer.Delete = [] {
    delete gGlobal.m_pLeaderServer;
    gGlobal.m_pLeaderServer = nullptr;
  };
  gSessionLinks.LeaderServer.Update = [](CVXEvent* e) {
    return gGlobal.m_pLeaderServer ? gGlobal.m_pLeaderServer->Update(e) : 0;
  };
}
