// Politics' entry points for the countries, the economy and the forces.
#include "politics/PoliticsInstall.h"

#include <algorithm>
#include <memory>

#include "country/Country.h"
#include "politics/Building.h"
#include "politics/Development.h"
#include "politics/Diplomacy.h"
#include "politics/DomesticPolicy.h"
#include "politics/Minister.h"
#include "politics/Technology.h"
#include "politics/TechnologyProject.h"
#include "politics/TechnologyTeam.h"
#include "script/Parser.h"
#include "session/Difficulty.h"
#include "session/Global.h"

void InstallPoliticsLinks() {}
