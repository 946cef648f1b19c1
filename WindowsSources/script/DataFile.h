#pragma once
// Opening data files the way the script readers do: in the mod folder first.
#include <cstddef>
#include <cstdio>

// Opens "<mod folder>\<name>" when a mod folder is set, else (or when that fails) the name
// itself, through fopen_fixed. The path that was opened (or last tried) goes into path, cut to
// its size. Null when neither opens.
std::FILE* OpenDataFile(const char* name, const char* mode, char* path, size_t pathSize);

// Opens an included script file for reading as OpenDataFile does (the mod folder first), but
// only a regular file whose real path lies inside the data folder or the mod folder: a pipe,
// a device or a folder counts as missing (and never blocks the open). Null when none opens;
// outside is set when the file found leads out of both folders.
std::FILE* OpenIncludedFile(const char* name, char* path, size_t pathSize, bool& outside);

// True when a file name taken from a script stays inside the data folder: not empty, no
// absolute path or drive, no ".." part.
bool IsSafeDataName(const char* name);
