// The multiplayer session's entries in the session's, the countries' and the sound pump's tables.
#include "multiplayer/MultiplayerInstall.h"

#include "DirectXCompat/dplay/IDirectPlayImp4.h"
#include "GameWrapper/SimpleSound.h"
#include "country/CountryEconomy.h"
#include "country/CountryLinks.h"
#include "multiplayer/DirectPlay.h"
#include "multiplayer/LagMessage.h"
#include "multiplayer/Network.h"
#include "session/Global.h"
#include "session/SessionLinks.h"
#include "session/event.h"

namespace {

constexpr int kRemoteHuman = 2;

CDirectPlay* Session() { return CNetwork::pDP; }

bool Open() { return Session() != nullptr && Session()->_session; }

}  // namespace

int RequesterCountry(const CVXEvent* request) {
  if (request == nullptr) return -1;
  if (request->fromPlayer == 0) return REQUESTER_THIS_MACHINE;
  if (!Open()) return -1;
  const int country = Session()->GetPlayerCountry(request->fromPlayer);
  if (country < 0 || country >= COUNTRY_COUNT || gCountryControl[country] != kRemoteHuman)
    return -1;
  return country;
}

void InstallMultiplayerLinks() {
  CSessionLinks& session = gSessionLinks;
  session.InitNetwork = [] {
    Kestrel::SetGameName("VLT2");
    if (gpNetwork == nullptr) gpNetwork = new CNetwork(NETWORK_DIRECT);
  };
  session.ShutDownNetwork = [] {
    CNetwork::ShutDown();
    delete gpNetwork;
    gpNetwork = nullptr;
  };
  session.ReceiveNetwork = [] {
    if (Session()) Session()->Receive();
  };
  session.SessionOpen = [] { return Open(); };
  session.SessionPlayerCount = [] { return Open() ? Session()->_playerCount : 0; };
  session.LocalPlayerIndex = [] { return Open() ? Session()->_localSlot : 0; };
  session.CheckForPlayers = [] {
    if (Session()) Session()->CheckForPlayers(nullptr);
  };
  session.EnableCheckForPlayers = [](bool on) {
    if (Session()) Session()->_checkForPlayers = on;
  };
  session.SendToFirstPlayer = [](CVXNetEvent* event) {
    if (Open() && Session()->_playerCount > 0)
      Session()->SendEvent(event, Session()->_players[0].id);
  };
  session.CheckLag = [](int from, int to) { return CNetwork::CheckLag(from, to); };
  session.ShowLagWindow = [](bool shown) { ShowLagWindow(shown); };
  session.RequesterCountry = &RequesterCountry;

  gCountryLinks.SessionActive = [] { return Open(); };
  gCountryLinks.LocalSlot = [] { return Session() ? Session()->_localSlot : 0; };
  gCountryLinks.SlotCountry = [](int slot) {
    if (Session() == nullptr || slot < 0 || slot >= DP_MAX_PLAYERS ||
        slot >= Session()->_playerCount)
      return -1;
    return static_cast<int>(Session()->_players[slot].country);
  };
  gEconomyLinks.DisableCheckForPlayers = [] {
    if (Session()) Session()->_checkForPlayers = false;
  };
  gSoundtrackLinks.NetworkReceiveTick = [] {
    if (Session() == nullptr || Session()->_dp == nullptr) return false;
    Session()->ReceiveTick();
    return true;
  };
}
