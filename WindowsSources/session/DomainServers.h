#pragma once
// The host's domain servers behind the router: made with each game, found by server number.
// Servers whose part of the game is not built yet are reported as missing when reached.

// Fills the session's entries that create, delete and reach the domain servers.
void InstallDomainServers();
