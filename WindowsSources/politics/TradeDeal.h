#pragma once
// The value record of an exchange between two countries: the six resources, transports,
// escorts, industrial capacity and manpower, whether it is a standing trade agreement, and four
// short id lists carried unchanged to and from the diplomatic event.
#include <cstdint>
#include <string>

#include "script/Script.h"

class CVXParser;
struct CVXDiplomaticEventData;

class CTradeDeal {
 public:
  // The order of the amounts.
  enum Amount {
    SUPPLIES = 0,
    OIL,
    ENERGY,
    RARE_MATERIALS,
    METAL,
    MONEY,
    TRANSPORTS,
    ESCORTS,
    IC,
    MANPOWER,
    AMOUNT_COUNT
  };

  // Everything 0, a one-time deal, every list slot -1.
  CTradeDeal();
  virtual ~CTradeDeal() = default;
  CTradeDeal(const CTradeDeal&) = default;
  CTradeDeal& operator=(const CTradeDeal&) = default;

  // The amount of a resource (VLTResource 0-5); 0 for any other value.
  float GetResource(int resource) const;
  // Sets it; any other value changes nothing.
  void SetResource(int resource, float amount);
  // The six amounts, the agreement flag and the lists of a diplomatic event.
  void Init(const CVXDiplomaticEventData& data);
  // "NEG_TA"/"NEG_ONE", what is received, "NEG_FOR", what is given, and a full stop.
  std::string DescribeResources() const;

  // All ten quantities, always.
  virtual CLScript* GetScript() const;
  // The block, its "{" read: the ten keys set their quantities; others are passed over.
  virtual int ParseFields(CVXParser& parser);

  float m_Amounts[AMOUNT_COUNT];
  bool m_bFlag;  // a standing trade agreement
  int32_t m_Ids[4][5];
};
