// The interface manager's entry point into the multiplayer session.
#include "graphics/InterfaceLinks.h"

CInterfaceLinks gInterfaceLinks;
