# The include check of the tiers: a source file includes only its own tier and those below.
#   cmake -DROOT=<source tree> -P CheckTiers.cmake        fails listing every upward include
#   cmake -DSELFTEST=ON -P CheckTiers.cmake               checks the checker on a small tree
#                                                         written into the current folder
# The tiers are those of Tiers.cmake. The compiler sees most upward includes (each library has
# only the include roots of its tier and those below); this check also sees the ones a path
# beside the file or below the root would let through, and folders that have no tier.
include(${CMAKE_CURRENT_LIST_DIR}/Tiers.cmake)

# The folder a path below the root belongs to: Shared/X/... and WindowsSources/X/... give X.
function(folder_of path out)
  string(REGEX MATCH "^(Shared|WindowsSources)/([^/]+)/" matched "${path}")
  if(matched)
    set(${out} "${CMAKE_MATCH_2}" PARENT_SCOPE)
  elseif(path MATCHES "^MacSource/")
    set(${out} MacSource PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# Every upward include under root, as "file: text" lines in the out variable.
function(check_tiers root out)
  set(problems "")
  file(GLOB_RECURSE sources RELATIVE "${root}" LIST_DIRECTORIES false
       "${root}/Shared/*.h" "${root}/Shared/*.cpp" "${root}/Shared/*.c" "${root}/Shared/*.def"
       "${root}/WindowsSources/*.h" "${root}/WindowsSources/*.cpp" "${root}/WindowsSources/*.c"
       "${root}/WindowsSources/*.def" "${root}/Shared/*.inl" "${root}/WindowsSources/*.inl"
       "${root}/MacSource/*.h" "${root}/MacSource/*.cpp" "${root}/MacSource/*.inl")
  list(SORT sources)
  foreach(source IN LISTS sources)
    folder_of("${source}" own)
    if(NOT DEFINED tier_${own})
      list(APPEND problems "${source}: the folder ${own} has no tier (add it to cmake/CheckTiers.cmake)")
      continue()
    endif()
    set(own_tier ${tier_${own}})
    file(STRINGS "${root}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" target "${line}")
      if(NOT target MATCHES "/")
        continue()  # beside the file itself
      endif()
      string(REGEX REPLACE "^(Shared|WindowsSources)/" "" target "${target}")
      string(REGEX MATCH "^[^/]+" first "${target}")
      if(first STREQUAL "tests" OR first STREQUAL "tools" OR first STREQUAL "bench" OR
         first STREQUAL "fuzz")
        list(APPEND problems "${source}: includes ${target} (game code never includes ${first}/)")
        continue()
      endif()
      if(NOT DEFINED tier_${first})
        if(IS_DIRECTORY "${root}/Shared/${first}" OR IS_DIRECTORY "${root}/WindowsSources/${first}")
          list(APPEND problems "${source}: includes ${target}, whose folder has no tier")
        endif()
        continue()  # an outside library's header
      endif()
      set(target_tier ${tier_${first}})
      if(target_tier GREATER own_tier)
        list(APPEND problems
             "${source}: includes ${target}: ${tier_label_${target_tier}} is above ${tier_label_${own_tier}}")
      endif()
    endforeach()
  endforeach()
  set(${out} "${problems}" PARENT_SCOPE)
endfunction()

if(SELFTEST)
  # A small tree with one include of each kind: the check finds exactly the wrong ones.
  set(tree "${CMAKE_CURRENT_BINARY_DIR}/tree")
  file(REMOVE_RECURSE "${tree}")
  file(WRITE "${tree}/WindowsSources/core/Up.cpp" "#include \"script/Parser.h\"\n")
  file(WRITE "${tree}/WindowsSources/core/Down.cpp"
       "#include \"WindowsCompat/Logging.h\"\n#include \"Local.h\"\n#include <SDL.h>\n")
  file(WRITE "${tree}/Shared/WindowsCompat/Up.cpp" "  #  include \"Elements/Prefs.h\"\n")
  file(WRITE "${tree}/Shared/Elements/Down.cpp" "#include \"WindowsCompat/Paths.h\"\n")
  file(WRITE "${tree}/WindowsSources/session/Side.cpp" "#include \"map/Province.h\"\n")
  file(WRITE "${tree}/WindowsSources/map/Side.cpp" "#include \"session/event.h\"\n")
  file(WRITE "${tree}/WindowsSources/map/Up.cpp" "#include \"mapview/MapView.h\"\n")
  file(WRITE "${tree}/WindowsSources/mapview/Down.cpp"
       "#include \"WindowsSources/country/Country.h\"\n#include \"frontend/Menu.h\"\n")
  file(WRITE "${tree}/WindowsSources/script/Test.cpp" "#include \"tests/core/Fixture.h\"\n")
  file(WRITE "${tree}/WindowsSources/newfolder/New.cpp" "// nothing\n")
  file(WRITE "${tree}/MacSource/main.cpp" "#include \"GameWrapper/mainWrapper.h\"\n")
  file(WRITE "${tree}/WindowsSources/script/Inline.inl" "#include \"session/Game.h\"\n")
  check_tiers("${tree}" problems)
  set(wanted
    "Shared/WindowsCompat/Up.cpp: includes Elements/Prefs.h"
    "WindowsSources/core/Up.cpp: includes script/Parser.h"
    "WindowsSources/map/Up.cpp: includes mapview/MapView.h"
    "WindowsSources/newfolder/New.cpp: the folder newfolder has no tier"
    "WindowsSources/script/Inline.inl: includes session/Game.h"
    "WindowsSources/script/Test.cpp: includes tests/core/Fixture.h")
  list(LENGTH problems found)
  list(LENGTH wanted count)
  if(NOT found EQUAL count)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "the check found ${found} problems, ${count} expected:\n  ${text}")
  endif()
  foreach(text IN LISTS wanted)
    string(FIND "${problems}" "${text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the check missed: ${text}")
    endif()
  endforeach()
  file(REMOVE_RECURSE "${tree}")
  message(STATUS "The tier check finds what it should")
  return()
endif()

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source tree> -P CheckTiers.cmake")
endif()
check_tiers("${ROOT}" problems)
if(problems)
  list(LENGTH problems count)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "${count} include(s) cross a tier upward:\n  ${text}")
endif()
message(STATUS "Every include stays within its tier or goes below it")
