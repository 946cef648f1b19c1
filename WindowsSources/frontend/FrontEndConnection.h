#pragma once
// The three pages between the main menu and the multiplayer rooms: the connection page (the
// player's name and the way to meet others), the local-network page (the sessions found on the
// network) and the TCP/IP page (a session at a typed address).
#include <cstdint>

#include "frontend/NewFrontEnd.h"

class CDropDown;
class CEditBox;

// Shuts down and deletes the session object, makes a new one and lists its providers; with
// connect, the TCP/IP provider is connected without an address.
void RecreateSession(bool connect);

class CFrontEndConnection : public CFrontEndPageBase {
 public:
  static constexpr int kButtons = 4;
  static constexpr int kNameSize = 64;

  explicit CFrontEndConnection(const char* background);
  ~CFrontEndConnection() override;
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  int GetThis() override { return PAGE_CONNECTION; }
  int GetNext() override { return _Next; }
  const char* GetPlayerName() override { return _PlayerName; }

  // 0 local network, 1 online lobby, 2 TCP/IP, 3 back.
  CVXBtn* GetButton(int i) const { return i >= 0 && i < kButtons ? _pButtons[i] : nullptr; }
  CEditBox* GetNameBox() const { return _pName; }
  CSprite* GetBox() const { return _pBox; }

 private:
  void TakeName();

  CVXBtn* _pButtons[kButtons] = {};
  CSprite* _pBox = nullptr;
  CEditBox* _pName = nullptr;
  int32_t _Next = PAGE_IPX;
  char _PlayerName[kNameSize] = {};
};

class CFrontEndIpx : public CFrontEndPageBase {
 public:
  explicit CFrontEndIpx(const char* background);
  ~CFrontEndIpx() override;
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  int GetThis() override { return PAGE_IPX; }
  int GetNext() override { return _Next; }

  // The session object's enumeration lists what it finds here while this page is shown.
  void AddGame(const char* name, int index);
  void AddDisabledGame(const char* name);
  void RemoveGame(int index);

  CVXBtn* GetHostButton() const { return _pHost; }
  CVXBtn* GetJoinButton() const { return _pJoin; }
  CVXBtn* GetBackButton() const { return _pBack; }
  CDropDown* GetGames() const { return _pGames; }

 private:
  CVXBtn* _pHost = nullptr;
  CVXBtn* _pJoin = nullptr;
  CVXBtn* _pBack = nullptr;
  CSprite* _pBox = nullptr;
  int32_t _Next = PAGE_HOST;
  CDropDown* _pGames = nullptr;
};

class CFrontEndTcpIp : public CFrontEndPageBase {
 public:
  // Session searches of a join, 100 ms apart: about ten seconds.
  static constexpr int kSearches = 101;

  explicit CFrontEndTcpIp(const char* background);
  ~CFrontEndTcpIp() override;
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  int GetThis() override { return PAGE_TCPIP; }
  int GetNext() override { return _Next; }

  CVXBtn* GetHostButton() const { return _pHost; }
  CVXBtn* GetJoinButton() const { return _pJoin; }
  CVXBtn* GetBackButton() const { return _pBack; }
  CEditBox* GetAddressBox() const { return _pAddress; }

 private:
  void KeepAddress();
  int Join();

  CVXBtn* _pHost = nullptr;
  CVXBtn* _pJoin = nullptr;
  CVXBtn* _pBack = nullptr;
  CSprite* _pBox = nullptr;
  CEditBox* _pAddress = nullptr;
  int32_t _Next = PAGE_HOST;
};
