// The sanitizers' settings compiled into every program of the sanitizer build.
//
// The leak checker keeps its own record of each thread's dynamic TLS blocks (those of libraries
// loaded later, such as Mesa's), and this runtime finds a block's size by a guess: for a block
// that starts 16 bytes past a page it reads the 16 bytes before it as glibc's header. Ours come
// from malloc, so it reads the allocator's chunk header instead and, at exit, scans from an
// address near zero: "Tracer caught signal 11". The record is not needed for the check: glibc
// allocates every such block from the loader, and the checker counts all the loader's
// allocations as reachable and scans them, so nothing held in TLS is reported lost and every
// real leak still is.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
