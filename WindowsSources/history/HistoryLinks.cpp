// The historical events' table of entry points, empty until their owners start.
#include "history/HistoryLinks.h"

CHistoryLinks gHistoryLinks;
