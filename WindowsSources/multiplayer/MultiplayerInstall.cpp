// The multiplayer session's entries in the world's and the sound pump's tables.
#include "multiplayer/MultiplayerInstall.h"

#include "DirectXCompat/dplay/IDirectPlayImp4.h"
#include "GameWrapper/SimpleSound.h"
#include "multiplayer/DirectPlay.h"
#include "multiplayer/LagMessage.h"
#include "multiplayer/Network.h"
#include "session/Global.h"
#include "session/WorldLinks.h"
#include "session/event.h"

namespace {

// Fills the link tables through which the world and the sound pump reach the multiplayer session,
// and works out which country a request speaks for. The links look up CNetwork::pDP when they are
// called, so they can be installed before InitNetwork creates the session, and several do nothing
// while it is absent.
constexpr int kRemoteHuman = 2;

CDirectPlay* Session() { return CNetwork::pDP; }

bool Open() { return Session() != nullptr && Session()->_session; }

}  // namespace

int RequesterCountry(const CVXEvent* request) {
  if (request == nullptr) return -1;
  // Tested before the session, so a request made on this machine is accepted with no session open.
  if (request->fromPlayer == 0) return REQUESTER_THIS_MACHINE;
  if (!Open()) return -1;
  const int country = Session()->GetPlayerCountry(request->fromPlayer);
  // The range test must come first, as the country then indexes gCountryControl.
  if (country < 0 || country >= COUNTRY_COUNT || gCountryControl[country] != kRemoteHuman)
    return -1;
  return country;
}

void InstallMultiplayerLinks() {
  CWorldLinks& session = gWorldLinks;
  session.InitNetwork = [] {
    Kestrel::SetGameName("VLT2");
    // The constructor also creates the session object; a second call keeps the existing facade.
    if (gpNetwork == nullptr) gpNetwork = new CNetwork(NETWORK_DIRECT);
  };
  session.ShutDownNetwork = [] {
    // CNetwork's destructor does not free the session, so ShutDown has to do it.
    CNetwork::ShutDown();
    delete gpNetwork;
    gpNetwork = nullptr;
  };
  session.ReceiveNetwork = [] {
    if (Session()) Session()->Receive();
  };
  session.SessionOpen = &CNetwork::SessionOpen;
  session.SessionPlayerCount = &CNetwork::PlayerCount;
  session.LocalPlayerIndex = &CNetwork::LocalSlot;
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

  // SessionActive and SessionOpen share one function, as do LocalSlot and LocalPlayerIndex above.
  session.SessionActive = &CNetwork::SessionOpen;
  session.LocalSlot = &CNetwork::LocalSlot;
  session.SlotCountry = &CNetwork::SlotCountry;
  session.DisableCheckForPlayers = [] {
    if (Session()) Session()->_checkForPlayers = false;
  };
  gSoundtrackLinks.NetworkReceiveTick = [] {
    // False tells the caller that there was no connection to receive from.
    if (Session() == nullptr || Session()->_dp == nullptr) return false;
    Session()->ReceiveTick();
    return true;
  };
}
