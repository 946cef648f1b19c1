#pragma once
// What the type table gives about each type number beyond its name.
class CVXEvent;
class CVXNetEvent;

// The type travels between machines (received messages of it are rebuilt).
bool HasNetworkForm(int type);
// A class carries the type.
bool HasEventClass(int type);
// Size of the data structure of the type's class; 0 for numbers no class carries.
int GetEventBlockSize(int type);
// Rebuilds a received network event as the typed event of its class: a copy of the payload,
// flags send off, local on. Null for a number outside 0 to 430 or one that no class carries.
CVXEvent* CreateEventFromNet(const CVXNetEvent* net);
