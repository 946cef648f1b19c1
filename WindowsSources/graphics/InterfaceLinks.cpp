// The interface manager's entry points into the console, player, messages, session and map view.
#include "graphics/InterfaceLinks.h"

CInterfaceLinks gInterfaceLinks;
