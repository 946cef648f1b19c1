#pragma once
// The heap on the system's large pages. The world is many small objects walked every game hour:
// on 2 MB pages that walk misses the processor's address cache far less often than on 4 KB ones.

namespace Kestrel {

// Asks for large pages under the whole 2 MB stretches between from and to: what is in use there
// moves onto them within a minute or so, what is touched later lands on them at once. Where the
// system offers none, the memory stays as it was. No address changes: only the pages under them.
void KeepOnLargePages(void* from, void* to);

// The same for the heap, from its start to where it has grown: called again after the heap
// grew, it takes in the new part (a part given back and grown again included).
void KeepHeapOnLargePages();

}  // namespace Kestrel
