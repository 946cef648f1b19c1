// The session's texts: the lines of players joining and leaving (each %s a name, the country's
// name second), the lag window's header and buttons, and the file transfer's boxes.
#include "tools/datagen/SessionTexts.h"

namespace datagen {

std::vector<TextKey> SessionKeys() {
  const char* t = "config\\text.csv";
  return {
      {"JOINMPGAME", t, "%s has joined the game"},
      {"LEFTMPGAME", t, "%s has left the game"},
      {"CLIENTLEFT", t, "%s has left the game, the computer leads %s"},
      {"HOSTLEFT", t, "The host has left the game"},
      {"PLAYERLAG_HEADER", t, "Waiting for players"},
      {"BTN_SAVEQUIT", t, "Save and quit"},
      {"BTN_DROPCONT", t, "Drop and go on"},
      {"BZIP_COMPRESSING_FILE_WAIT", t, "Packing the scenario for the other players..."},
      {"BZIP_COMPRESSION_FAILED", t, "The scenario could not be packed"},
      {"BZIP_DECOMPRESSION_FAILED", t, "The scenario received could not be unpacked"},
  };
}

}  // namespace datagen
