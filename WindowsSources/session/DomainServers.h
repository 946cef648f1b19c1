#pragma once
// The combat server behind the host router: made with each game, reached as server 2.

// Fills the combat server's row of the session's domain-server table.
void InstallDomainServers();
