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

// Grows the heap at once by a stretch that can hold the whole world, asks large pages for it
// before anything lies there, and keeps blocks of up to 32 MB in the heap, never giving any
// back. Memory first touched where large pages were asked for is large from the start; memory
// asked for after it was in use is moved by a kernel thread of the lowest priority, and every
// touch of a stretch being moved waits for that thread, which on a busy machine is tens of
// milliseconds. Called once, before the world is made.
void ReserveHeapOnLargePages();

// Touches the reserved room above the heap's part in use, as large as that part, so that what
// the world grows into over a campaign is there before the clock starts: called
// once the world is made, while the game still loads. Nothing in the room changes; only its
// pages are made. Does nothing unless the heap was reserved.
void ReadyHeapRoom();

}  // namespace Kestrel
