#pragma once
// Saved-game files as files: where they go, writing them whole or not at all, copying the
// autosave aside, and a first look at a file before a running game is given up for it.
#include <string>

class CVXParser;

// The path on disk of a saved game or scenario named as the game names it
// ("scenarios\save games\autosave.vxg"). The one place that decides the save folder.
std::string SavedGamePath(const char* name);

// Writes the file at the path through a temporary file in the same folder, flushed to disk and
// renamed over it only once written whole; the writer answers 0 on success. Links are not
// followed. On failure the previous file is left as it was, the temporary one removed, and
// error says why.
bool WriteFileReplacing(const std::string& path, int (*writer)(CVXParser&), std::string* error);
// The same for a name of the game's, through SavedGamePath.
bool WriteSavedGame(const char* name, int (*writer)(CVXParser&), std::string* error);
// Copies a saved game byte for byte to another name the same safe way ("oldautosave.vxg"); a
// missing source is no error and copies nothing.
bool CopySavedGame(const char* from, const char* to, std::string* error);

// Reads the file through once without touching the game: every top-level statement has a
// key the reader accepts, an "=" and a value; every block closes before the file ends; files
// named by include and event lie inside the data folder and exist. False, with the game's
// message naming the file, when the file could not be loaded whole.
bool CheckSavedGameFile(const char* name, std::string* message);
