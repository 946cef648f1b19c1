// The entry points of the settings store, filled by the store's library.
#include "WindowsCompat/PrefsLinks.h"

namespace Kestrel {

constinit PrefsLinks gPrefsLinks;

}  // namespace Kestrel
