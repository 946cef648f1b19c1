// A library with a block of dynamic TLS a page less 16 bytes long, for the program exit tests.
thread_local char gPage[4096 - 16];

extern "C" char* PageOfTls() { return gPage; }
