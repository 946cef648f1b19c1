#pragma once
// The human player's fog of war: which provinces the player sees, from the provinces the player
// and its allies control, their bases and radars, and the units of the countries that share
// their view.
// Marks every province slot viewable or hidden for the player's country.
void GenerateFogOfWar(int player);
// Provinces outside the playable map: no light, the blocked colour set, hidden.
void MarkBlockedProvinces();
