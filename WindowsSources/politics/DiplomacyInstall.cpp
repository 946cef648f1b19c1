// The diplomatic objects' entry points for the countries.
#include <algorithm>

#include "country/Country.h"
#include "politics/Alliance.h"
#include "politics/Diplomacy.h"
#include "politics/DiplomacyLinks.h"
#include "politics/Treaty.h"
#include "politics/War.h"

namespace {}  // namespace

void InstallDiplomacyLinks() {}
