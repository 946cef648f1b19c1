// The session's texts: the lines of players joining and leaving (each %s a name, the country's
// name second), the lag window's header and buttons, and the file transfer's boxes; the texts of
// the multiplayer pages: the connection, local-network and TCP/IP pages, the host's and the
// joiner's rooms and the online lobby with its boxes and notices.
#include "tools/datagen/SessionTexts.h"

namespace datagen {

// Builds two tables that pair the name of a text with the file it belongs to and its English
// wording, and touches no file itself. Both functions take no input, share no state and return a
// new vector at each call, so they can be called in either order. An entry is the key, then the
// file, then the text, the same shape the interface texts use. No key occurs twice, within a table
// or between the two. In the departure line that names a country, the player's name fills the
// first %s and the country's the second, so a reworded text must keep that order.
std::vector<TextKey> SessionKeys() {
  const char* t = "config\\text.csv";
  // The other texts with a %s here take one name; those without it are shown with nothing to fill
  // in.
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

// Same entry layout and file as the session's table. Only FETCP_FAILTEXT holds a %s, which stands
// for the address that was tried; a second one would ask for a value that its wording has no place
// for.
std::vector<TextKey> MultiplayerPageKeys() {
  const char* t = "config\\text.csv";
  // Several texts are parts of a sentence without a %s, so a name or number can only be set beside
  // them. Their outer spaces count: "has opened the game ", "Version: " and "Hosted by " end in
  // one to keep the value apart, while "'s game" starts without one so that it joins straight onto
  // a name.
  return {
      {"FECONNBTN_IPX", t, "Local network"},
      {"FECONNBTN_VEXNET", t, "Online lobby"},
      {"FECONNBTN_TCPIP", t, "TCP/IP"},
      {"FECONN_ENTERNAME", t, "Your name"},
      {"FETCPIPXBTN_HOST", t, "Host"},
      {"FETCPIPXBTN_JOIN", t, "Join"},
      {"FETCPIPX_CHOOSEGAME", t, "Games on the network"},
      {"FETCPIPX_IPADDRESS", t, "Address"},
      {"FETCP_FAIL", t, "No game found"},
      {"FETCP_FAILTEXT", t, "No game answered at %s."},
      {"VN_WRONG_VERSION", t, "That game runs another version of Veltara 2."},
      {"VN_WRONG_PASSWORD", t, "The password does not match the game's."},
      {"FEBTN_CANCEL", t, "Cancel"},
      {"FEBTN_BAN", t, "Ban"},
      {"FESTR_PLAYERS", t, "in the room"},
      {"FESTR_NOSELECTION", t, "no country"},
      {"FESTR_WAITSCENARIO", t, "Waiting for the host's scenario"},
      {"BAN_HEADER", t, "Removed from the game"},
      {"BAN_TEXT", t, "The host has removed you from the game."},
      {"VN_NO_CHANNEL", t, "NO CHANNEL"},
      {"VN_CHOOSE_CHANNEL", t, "Choose a channel to chat and play."},
      {"VN_GETTING_CHANNEL_LIST", t, "Getting the channel list"},
      {"VN_NOT_CREATE_CONNECT_THREAD", t, "The lobby cannot be reached from this machine."},
      {"VN_NOT_CREATE_STATUS_THREAD", t, "The lobby's progress cannot be shown."},
      {"VN_CHANGING_CHANNEL", t, "Changing the channel..."},
      {"VN_GAME_CHANNEL_FOUND", t, "Connected to the channel."},
      {"VN_SERVER_TIMED_OUT", t, "The lobby did not answer in time."},
      {"VN_CONNECTION_BROKE", t, "The connection to the lobby broke."},
      {"VN_GAME_NOT_FOUND", t, "The lobby does not know this game."},
      {"VN_CHANNEL_NOT_FOUND", t, "The lobby has no such channel."},
      {"VN_NO_CONNECTION", t, "The lobby cannot be reached."},
      {"VN_ERROR_RPC_THREAD", t, "The lobby connection cannot be started."},
      {"VN_PLAYER_LOGGED_IN_TO_CHANNEL", t, "has joined the channel"},
      {"VN_USER_LEFT_CHANNEL", t, "has left the channel"},
      {"VN_HOST_GAME_NAME", t, "'s game"},
      {"VN_GAME_STARTED_WITH_NAME", t, "has opened the game "},
      {"VN_VERSION", t, "Version: "},
      {"VN_GAME_INFO_HOSTED_BY", t, "Hosted by "},
      {"VN_GAME_INFO_PLAYERS", t, "Players:"},
      {"VN_GAME_EXISTS", t, "A game of that name is open already."},
      {"VN_GAME_LIMIT_REACHED", t, "The lobby holds as many games as it can."},
      {"VN_GAME_FULL", t, "That game is full."},
      {"VN_GAME_JOINED_FAILED_NOT_EXIST", t, "That game is no longer open."},
      {"VN_GAME_LEAVE_HOST", t, "The host stays with the game."},
      {"VN_USER_EXISTS_CHANNEL", t, "A player of your name is in this channel already."},
      {"VN_RPC_UPDATE_MESSAGE_GAME_LAUNCH", t, "A game has started at "},
      {"VN_RPC_UPDATE_MESSAGE_GAME_FORCE_LEAVE", t, "The host has closed the game."},
      {"VEXNET_CHAT_HEADLINE", t, "Chat"},
      {"VEXNET_PLAYER_LIST_HEADLINE", t, "Players"},
      {"VEXNET_CURRENT_GAMES_HEADLINE", t, "Games"},
      {"VEXNET_GAME_INFO", t, "Game"},
  };
}

}  // namespace datagen
