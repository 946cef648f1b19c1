#pragma once
// The host's arbiter of production, economy, domestic-policy and research requests: each request
// that passes its checks is issued again as a global event for the country (or convoy) that
// carries it out. Every machine holds one; only the host's acts.
class CVXEvent;

class CVXInvestmentServer {
 public:
  // At most one new event issued; 0 in every case.
  int Update(CVXEvent* request);
};

// The game's one server.
CVXInvestmentServer& InvestmentServer();
