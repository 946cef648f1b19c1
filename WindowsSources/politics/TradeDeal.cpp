// A bundle of goods: starts empty, every id entry -1.
#include "politics/TradeDeal.h"

CTradeDeal::CTradeDeal() : m_bFlag(false) {
  for (float& amount : m_Amounts) amount = 0.0f;
  for (auto& list : m_Ids)
    for (int& id : list) id = -1;
}
