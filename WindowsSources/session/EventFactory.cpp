// The type table's facts and the rebuilding of received events.
#include "session/EventFactory.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "WindowsCompat/Logging.h"
#include "core/Debug.h"
#include "session/EventHooks.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/NetTraffic.h"
#include "session/WireForm.h"
#include "session/timer.h"

namespace {

constinit Kestrel::Logging gLog("code", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

constexpr int kRemoteHuman = 2;

CVXEvent* Refuse(const CVXNetEvent* net, int type, const char* why) {
  gLog.error("Refused event %d (%s) from player %lu: %s", type, CVXEvent::GetName(type),
             net->GetFromPlayer(), why);
  return nullptr;
}

// The acting countries of a block: the fields its form marks, else a country receiver.
int ActingCountries(const uint8_t* block, int* countries, int max) {
  const int found = GetActingCountries(block, countries, max);
  if (found > 0) return found;
  CVXID receiver;
  std::memcpy(&receiver, block + offsetof(CVXEventData, receiver), sizeof(receiver));
  if (receiver.type == ID_COUNTRY && receiver.number < static_cast<uint32_t>(COUNTRY_COUNT)) {
    countries[0] = static_cast<int>(receiver.number);
    return 1;
  }
  return 0;
}

// The sender leads one of the acting countries.
bool LeadsOneOf(const CEventNetwork& session, unsigned long from, const int* actors, int count) {
  const int own = session.GetPlayerCountry(from);
  if (own < 0 || own >= COUNTRY_COUNT || gCountryControl[own] != kRemoteHuman) return false;
  for (int i = 0; i < count; ++i)
    if (actors[i] == own) return true;
  return false;
}

const char* SenderRefused(const CEventNetwork& session, unsigned long from, int type,
                          const uint8_t* block, size_t size) {
  switch (GetNetSender(type)) {
    case VX_NET: return nullptr;
    case VX_HOST: return session.IsHostPlayer(from) ? nullptr : "only the host sends it";
    case VX_REQUEST: {
      // Requests go to the host's servers; what a server decides goes to the objects.
      uint16_t receiverType;
      std::memcpy(&receiverType, block + offsetof(CVXEventData, receiver), sizeof(receiverType));
      if (session.IsHostPlayer(from)) return nullptr;
      if (receiverType != ID_SERVER) return "only the host sends it to anything but a server";
      // A request that acts for a country comes from that country's player.
      int actors[4];
      const int count = GetActingCountries(block, actors, 4);
      if (count > 0 && !LeadsOneOf(session, from, actors, count))
        return "the sender does not lead the acting country";
      return nullptr;
    }
    case VX_ACTOR: {
      if (session.IsHostPlayer(from)) return nullptr;
      int actors[4];
      // A type that acts for a country and names none could reach every country's handler
      // through a broadcast receiver; only the host may send it so.
      const int count = ActingCountries(block, actors, 4);
      if (count == 0) return "it names no acting country";
      return LeadsOneOf(session, from, actors, count)
                 ? nullptr
                 : "the sender does not lead the acting country";
    }
    case VX_SELF: {
      // A player's choice of country in the lobby: its own, never another player's, and never
      // one that claims to come from the host.
      if (session.IsHostPlayer(from)) return nullptr;
      CVXSetCountryEventData choice{};
      std::memcpy(&choice, block, size < sizeof(choice) ? size : sizeof(choice));
      if (choice.setByHost != 0) return "only the host sends it as the host's";
      if (choice.player != static_cast<uint32_t>(from)) return "a player chooses for itself alone";
      return nullptr;
    }
    default: return "the type does not travel";
  }
}

// A forced policy move passes the rules a player's own moves meet: the host's scripted events
// alone force one.
const char* ForceRefused(const CEventNetwork& session, unsigned long from, int type,
                         const uint8_t* block, size_t size) {
  if (type != _CVXEVT_REQ_CHANGE_POLICY_ || session.IsHostPlayer(from)) return nullptr;
  CVXPolicyEventData request{};
  std::memcpy(&request, block, size < sizeof(request) ? size : sizeof(request));
  return request.byEvent != 0 ? "only the host forces a policy move" : nullptr;
}

void LogReceived(const CVXEvent* event) {
  if (CVXGame::IsLoaded() && gpTimer) {
    const CDate& now = gpTimer->GetDate();
    netlog("%d.%d.%d %d: received %d %s\n", now.year, now.month + 1, now.day + 1, now.hour,
           static_cast<int>(event->GetType()), event->GetName());
  } else {
    netlog("received %d %s\n", static_cast<int>(event->GetType()), event->GetName());
  }
}

}  // namespace

CVXEvent* HandleNetEvents(const CEventNetwork& session, const CVXNetEvent* net) {
  CNetLogLock lock;
  const uint8_t* block = net->GetPayload();
  const int size = net->GetDataSize();
  if (block == nullptr || size < static_cast<int>(sizeof(CVXEventData)))
    return Refuse(net, -1, "no header");
  uint16_t type;
  std::memcpy(&type, block, sizeof(type));
  if (!HasNetworkForm(type)) {
    if (type >= EVENT_TYPE_COUNT)
      gLog.error("Bad event type received in CDirectPlay::HandleNetEvents()");
    if (type == _CVXEVT_SET_TO_CITY_) gLog.error("Got to unimplemented code at event:1835");
    if (type == _CVXEVT_CREATE_PRODUCTION_FACILITY_)
      gLog.error("Got to unimplemented code at event:1889");
    // Dropped: a peer's message never ends the program.
    gLog.error("Event %d has no network support! Needs fix", type);
    return nullptr;
  }
  if (const char* why = CheckNetBlock(block, static_cast<size_t>(size)))
    return Refuse(net, type, why);
  if (const char* why =
          SenderRefused(session, net->GetFromPlayer(), type, block, static_cast<size_t>(size)))
    return Refuse(net, type, why);
  if (const char* why =
          ForceRefused(session, net->GetFromPlayer(), type, block, static_cast<size_t>(size)))
    return Refuse(net, type, why);
  if (NamesRegisteredObject(block))
    return Refuse(net, type, "it makes an object whose id is taken");
  CVXEvent* event = CreateEventFromNet(net);
  if (event == nullptr) return Refuse(net, type, "no class carries it");
  event->fromPlayer = net->GetFromPlayer();
  LogReceived(event);
  return event;
}

CVXEvent* ReceiveNetMessage(const CEventNetwork& session, unsigned long fromPlayer,
                            const void* bytes, unsigned long size) {
  if (bytes == nullptr || size < 4) return nullptr;
  std::unique_ptr<uint8_t[]> wire(reinterpret_cast<uint8_t*>(Windows::UnpackNetEvent(bytes, size)));
  if (!wire) return nullptr;
  uint16_t length;
  std::memcpy(&length, wire.get(), sizeof(length));
  CVXNetEvent net;
  if (!net.ConvertFrom(reinterpret_cast<const CVXNetEventData*>(wire.get()),
                       static_cast<size_t>(length) + 100))
    return nullptr;
  net.SetFromPlayer(fromPlayer);
  return HandleNetEvents(session, &net);
}
