#pragma once
// The client object: the receiver of BASIC_CLIENT on every machine. It turns the host's hourly
// clock event into the hour, day, month and year events, and hands historical events to their
// server.
#include <cstdint>

#include "core/Identity.h"

class CVXClient : public CIdentity {
 public:
  CVXClient();
  ~CVXClient() override = default;

  // 0 for every event.
  int Update(CVXEvent* event) override;

  int GetVictoryKind() const { return _VictoryKind; }

 private:
  int32_t _VictoryKind = 0;
};

extern CVXClient* gpClient;
