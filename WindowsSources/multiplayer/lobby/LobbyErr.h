#pragma once
// The error report of the lobby library's socket, lock and thread wrappers: the library goes on
// after every failure it reports here, so the report has nothing to do.
void _Err(const char* message, const char* method, const char* file, int line);
