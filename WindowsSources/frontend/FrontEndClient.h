#pragma once
// The joiner's room of a multiplayer session: it waits for the host's scenario (fetching it when
// missing or different), asks for a country, chats, and follows the host into the game; and the
// box a banned player sees.
#include <cstdint>
#include <memory>

#include "frontend/FrontEndRoom.h"
#include "graphics/MessageBox.h"

class CFrontFileClient;

class CFrontEndClient : public CFrontEndRoom {
 public:
  CFrontEndClient(const char* background, CFrontEndVexnet* lobby);
  ~CFrontEndClient() override;
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  int GetThis() override { return PAGE_CLIENT; }

  CFrontFileClient* GetReceiver() const { return _pReceiver.get(); }

  // Whether the file "<name>.vxg" is there with the announced size and checksum (the seed plus
  // the sum of its bytes taken as signed 8-bit values).
  static bool HasScenario(const char* name, int32_t seed, int32_t size, int32_t checksum);

 private:
  int HandleNetEvents(CVXEvent* event);
  int UpdateButtons(CVXEvent* event);

  std::unique_ptr<CFrontFileClient> _pReceiver;
  int32_t _ShownCount = 0;
};

class CBanMsg : public CMessageBox {
 public:
  CBanMsg();
};
