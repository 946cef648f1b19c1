# The programs' command lines: --help answers with status 0, anything they do not take is
# refused with status 2, before any work is done.
# name | program target | expected status | arguments
set(command_cases
  "GameHelp|Veltara2|0|--help"
  "GameUnknownOption|Veltara2|2|--bogus"
  "GameStrayArgument|Veltara2|2|stray"
  "DatagenHelp|datagen|0|--help"
  "DatagenUnknownOption|datagen|2|--with-musik,folder"
  "DatagenNoFolder|datagen|2|--with-music"
  "DatagenTwoFolders|datagen|2|one,two"
  "MapbuildHelp|mapbuild|0|--help"
  "MapbuildUnknownOption|mapbuild|2|--bogus"
  "MapbuildBadScale|mapbuild|2|compress,light.raw,out.bin,3"
  "MapbuildWordScale|mapbuild|2|compress,light.raw,out.bin,abc"
  "LobbyserverHelp|lobbyserver|0|--help"
  "LobbyserverUnknownOption|lobbyserver|2|--bogus"
  "LobbyserverBadPort|lobbyserver|2|--port,70000"
  "LobbyserverStrayArgument|lobbyserver|2|stray"
  "LobbyclientHelp|lobbyclient|0|--help"
  "LobbyclientUnknownOption|lobbyclient|2|--bogus")
foreach(case IN LISTS command_cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 program)
  list(GET case 2 status)
  list(SUBLIST case 3 -1 arguments)
  string(REPLACE "," ";" arguments "${arguments}")
  if(NOT TARGET ${program})
    continue()
  endif()
  add_test(NAME Command_${name}
           COMMAND ${VELTARA_IN_TEMP_FOLDER} sh -c "\"\$@\" >out.txt 2>&1; s=\$?; cat out.txt; test \$s -eq ${status} && test -s out.txt" command
                   $<TARGET_FILE:${program}> ${arguments})
endforeach()
