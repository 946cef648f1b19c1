#pragma once
// The multiplayer session's entries in the tables of the world and the platform below it.
class CVXEvent;

void InstallMultiplayerLinks();

// The country of the player who sent a request: the sender's country when that player leads it
// from another machine, REQUESTER_THIS_MACHINE for a request made here, -1 for anyone else.
int RequesterCountry(const CVXEvent* request);
