// The entry points of the subsystems the session calls.
#include "session/SessionLinks.h"

CSessionLinks gSessionLinks;
