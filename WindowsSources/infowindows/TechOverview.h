#pragma once
// The technology overview: three columns of what the player's country has gained from research
// (missions, production, combat events, positioning, intelligence, newest models and other
// military modifiers), read from the country at every draw.
#include "graphics/Sprite.h"

class CTechOverview : public CSprite {
 public:
  CTechOverview() = default;
  int Draw(CVXDrawType type) override;
};
