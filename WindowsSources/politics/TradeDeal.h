#pragma once
// A bundle of goods: ten daily amounts, a flag and four lists of five ids.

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

  CTradeDeal();

  float m_Amounts[AMOUNT_COUNT];
  bool m_bFlag;
  int m_Ids[4][5];
};
