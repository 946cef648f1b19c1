// Session discovery on the loopback with a fixed nonce: a named host's three replies make one
// session, stale and foreign replies are ignored, a reply advertising no address is reported
// with the sender's; and the one connection and the address the game builds.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "../DirectXCompat/FreePorts.h"
#include "DirectXCompat/dplay/IDirectPlayImp4.h"
#include "WindowsCompat/Time.h"

using namespace Kestrel;
using namespace Windows;

namespace {

// A known nonce lets a test forge replies that match the running enumeration, or miss it by one.
uint32_t FixedNonce() { return 0x5EED1234u; }

// Free ports for each case: the host's ENet port and the discovery ports.
void UsePorts() {
  // Ports, nonce source and game name are globals shared by all sessions in the process, so a case
  // sets them before it opens or connects one.
  sessiontest::UseFreeSessionPorts();
  gDiscoveryNonce = &FixedNonce;
  SetGameName("VLT2");
}

// A copied description holds only the pointer to its session name, so the text is copied into
// names while the callback runs.
struct Found {
  std::vector<DPSESSIONDESC2> sessions;
  std::vector<std::string> names;
  int timedOut = 0;
};

// The timed-out call is counted without touching session, as it announces no session. Its 0 tells
// DirectPlay to end the enumeration, where a nonzero answer would ask for more.
BOOL Collect(const DPSESSIONDESC2* session, DWORD*, DWORD flags, void* context) {
  auto* found = static_cast<Found*>(context);
  if (flags & DPESC_TIMEDOUT) {
    ++found->timedOut;
    return 0;
  }
  found->sessions.push_back(*session);
  found->names.emplace_back(session->lpszSessionNameA);
  return 1;
}

// The flags, user numbers and player limit set here are the values the joiner must find again
// after they have crossed the wire.
HRESULT OpenHost(IDirectPlayImp4& dp, const char* name) {
  DPSESSIONDESC2 description{};
  description.dwSize = 80;
  description.dwFlags = DPSESSION_KEEPALIVE;
  description.dwMaxPlayers = 32;
  description.dwUser1 = 11;
  description.dwUser2 = 22;
  description.lpszSessionNameA = const_cast<char*>(name);
  return dp.Open(&description, DPOPEN_CREATE | DPOPEN_RETURNSTATUS);
}

// Host and joiner share one thread, so each must be ticked in turn for requests and replies to
// pass between them. The unsigned difference stays right when the tick count wraps: from
// 0xFFFFFFF0 to 0x10 is 32 ms.
void Pump(std::vector<IDirectPlayImp4*> sessions, int ms) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < static_cast<DWORD>(ms)) {
    for (IDirectPlayImp4* dp : sessions) dp->Tick();
    giveOSTime(2);
  }
}

// UDP drops a datagram for a port nobody has bound, so the receiving session must be listening
// before this is called. What arrives waits in its socket until the next Pump.
void SendTo(uint16_t port, const std::vector<uint8_t>& datagram) {
  const int out = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_port = htons(port);
  target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  sendto(out, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&target),
         sizeof target);
  close(out);
}

}  // namespace

TEST(Discovery, ANamedHostAnsweringThreeTimesIsOneSession) {
  UsePorts();
  IDirectPlayImp4 host, joiner;
  ASSERT_EQ(OpenHost(host, "Alpha"), 0);
  char address[] = "127.0.0.1";
  // Naming the host's address is enough to start the search; EnumSessions later only hands over
  // what the ticks have gathered.
  ASSERT_EQ(joiner.InitializeConnection(address, 0), 0);
  EXPECT_TRUE(joiner.Enumerating());
  Pump({&host, &joiner}, 300);
  Found found;
  DPSESSIONDESC2 asked{};
  asked.dwSize = 80;
  ASSERT_EQ(joiner.EnumSessions(&asked, 0, &Collect, &found,
                                DPENUMSESSIONS_ASYNC | DPENUMSESSIONS_RETURNSTATUS),
            0);
  ASSERT_EQ(found.sessions.size(), 1u) << "three requests, three replies, one session";
  const DPSESSIONDESC2& session = found.sessions[0];
  EXPECT_EQ(found.names[0], "Alpha");
  EXPECT_EQ(session.dwSize, 80u);
  EXPECT_EQ(session.dwFlags, static_cast<DWORD>(DPSESSION_KEEPALIVE));
  EXPECT_EQ(session.dwUser1, 11u);
  EXPECT_EQ(session.dwUser2, 22u);
  EXPECT_EQ(session.dwMaxPlayers, 32u);
  uint32_t where = 0;
  uint16_t port = 0;
  // The instance GUID carries the way to the host: bytes 0 to 3 are the IPv4 address in network
  // order, bytes 4 and 5 the port in the machine's own order. That is why only the address is
  // compared through htonl. Copying the bytes out avoids reading the GUID through a pointer of
  // another type.
  std::memcpy(&where, &session.guidInstance, 4);
  std::memcpy(&port, reinterpret_cast<const uint8_t*>(&session.guidInstance) + 4, 2);
  EXPECT_EQ(where, htonl(INADDR_LOOPBACK)) << "the host bound no address: the sender's is used";
  EXPECT_EQ(port, gServerPort);
  // Later calls report nothing twice; a stop makes the one final call.
  ASSERT_EQ(joiner.EnumSessions(&asked, 0, &Collect, &found,
                                DPENUMSESSIONS_ASYNC | DPENUMSESSIONS_RETURNSTATUS),
            0);
  EXPECT_EQ(found.sessions.size(), 1u);
  // The callback is reached with DPESC_TIMEDOUT once over this call and the next together, and
  // after both the enumeration counts as finished.
  joiner.EnumSessions(&asked, 0, &Collect, &found,
                      DPENUMSESSIONS_STOPASYNC | DPENUMSESSIONS_RETURNSTATUS);
  joiner.EnumSessions(&asked, 0, &Collect, &found,
                      DPENUMSESSIONS_ASYNC | DPENUMSESSIONS_RETURNSTATUS);
  EXPECT_EQ(found.timedOut, 1);
  EXPECT_TRUE(joiner.EnumerationFinished());
}

TEST(Discovery, StaleForeignAndDuplicateRepliesAreIgnored) {
  UsePorts();
  IDirectPlayImp4 joiner;
  char address[] = "127.0.0.1";
  // This comes before the forged replies so that the joiner's port is already open when they are
  // sent.
  ASSERT_EQ(joiner.InitializeConnection(address, 0), 0);
  DiscoveryReply reply;
  reply.sessionName = "Stale";
  // One off the joiner's own nonce, as an answer to an earlier search would be.
  reply.nonce = FixedNonce() + 1;
  reply.port = 27400;
  SendTo(gEnumerationPort, DiscoveryReplyDatagram("VLT2", reply));
  reply.sessionName = "Foreign";
  // The nonce is right from here on, so the next datagram can be refused only for its game name.
  reply.nonce = FixedNonce();
  SendTo(gEnumerationPort, DiscoveryReplyDatagram("OTHERGAME", reply));
  SendTo(gEnumerationPort, {'E', 'V', 'L', 'T'});  // cut short
  reply.sessionName = "Good";
  SendTo(gEnumerationPort, DiscoveryReplyDatagram("VLT2", reply));
  SendTo(gEnumerationPort, DiscoveryReplyDatagram("VLT2", reply));
  reply.sessionName = "Second";
  reply.port = 27401;
  SendTo(gEnumerationPort, DiscoveryReplyDatagram("VLT2", reply));
  Pump({&joiner}, 200);
  // Six datagrams went out: one stale, one foreign, one cut short, "Good" twice and "Second". Two
  // hosts remain, in order of arrival.
  ASSERT_EQ(joiner.FoundHosts().size(), 2u);
  EXPECT_EQ(joiner.FoundHosts()[0].reply.sessionName, "Good");
  EXPECT_EQ(joiner.FoundHosts()[1].reply.sessionName, "Second")
      << "one address with two ports is two sessions";
}

TEST(Discovery, TheOneConnectionAndTheCompoundAddress) {
  IDirectPlayImp4 session;
  struct Seen {
    int calls = 0;
    GUID provider{};
    DWORD size = 0;
    std::string shortName, longName;
  } seen;
  // A lambda without captures converts to the plain function pointer wanted here, so its results
  // travel through the context pointer.
  session.EnumConnections(
      nullptr,
      [](const GUID* provider, void*, DWORD size, const DPNAME* name, DWORD, void* context) {
        auto* s = static_cast<Seen*>(context);
        ++s->calls;
        s->provider = *provider;
        s->size = size;
        s->shortName = name->lpszShortNameA;
        s->longName = name->lpszLongNameA;
        return BOOL{1};
      },
      &seen, 0);
  EXPECT_EQ(seen.calls, 1);
  EXPECT_TRUE(SameGUID(seen.provider, DPSPGUID_TCPIP));
  EXPECT_EQ(seen.size, 21u);
  EXPECT_EQ(seen.shortName, "DPTCPIPFaker");
  EXPECT_EQ(seen.longName, "DirectPlay4 TCP/IP Connection Faker");

  IDirectPlayLobbyImp3 lobby;
  DWORD size = 0;
  // Without a buffer the call only reports the room needed, and still returns 0.
  EXPECT_EQ(lobby.CreateCompoundAddress(nullptr, 0, nullptr, &size), 0);
  EXPECT_EQ(size, 1024u);
  char text[] = "192.168.1.7";
  const DPCOMPOUNDADDRESSELEMENT elements[2] = {
      {DPAID_ServiceProvider, sizeof(GUID), const_cast<GUID*>(&DPSPGUID_TCPIP)},
      {DPAID_INet, sizeof text, text}};
  char buffer[1024];
  // Reset so that the 1024 checked below must have been written by the second call and not left
  // over from the first.
  size = 0;
  EXPECT_EQ(lobby.CreateCompoundAddress(elements, 2, buffer, &size), 0);
  EXPECT_EQ(size, 1024u);
  // The reported size is the fixed room, not the text's length. The text is just the INet element;
  // the provider element adds nothing to it.
  EXPECT_STREQ(buffer, "192.168.1.7");
}

TEST(Discovery, ANamedPortBecomesTheHostsEnetPort) {
  UsePorts();
  IDirectPlayImp4 host;
  // The helper has closed its socket again by the time it returns, so the host can bind this port
  // itself.
  const uint16_t named = sessiontest::FreeUdpPorts<1>()[0];
  std::string address = "127.0.0.1:" + std::to_string(named);
  // The port is read from the text here, before Open, and replaces the free port UsePorts chose.
  ASSERT_EQ(host.InitializeConnection(address.data(), 0), 0);
  ASSERT_EQ(OpenHost(host, "Named"), 0);
  EXPECT_EQ(host.EnetPort(), named);
  // 299 characters and a terminator.
  char tooLong[300];
  std::memset(tooLong, 'a', sizeof tooLong - 1);
  tooLong[sizeof tooLong - 1] = '\0';
  IDirectPlayImp4 other;
  // The refusal does not show in the result, which is 0 as for a good address; only Enumerating
  // tells them apart.
  EXPECT_EQ(other.InitializeConnection(tooLong, 0), 0);
  EXPECT_FALSE(other.Enumerating()) << "a connection text past its room is refused";
}
