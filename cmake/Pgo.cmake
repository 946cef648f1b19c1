# Profile-guided optimisation of an optimised build. GENERATE builds programs that count their
# branches and calls into VELTARA_PGO_DIR as they run; USE builds with those counts, so the hot
# paths of the world's daily and hourly work are laid out and inlined for how the game really runs.
# Train and use in the same build folder: the counts are checked against the header paths, and
# the tier include roots live inside the build folder.
set(VELTARA_PGO OFF CACHE STRING "Profile-guided optimisation: OFF, GENERATE or USE")
set_property(CACHE VELTARA_PGO PROPERTY STRINGS OFF GENERATE USE)
set(VELTARA_PGO_DIR "${CMAKE_BINARY_DIR}/pgo-profile" CACHE PATH
    "Where GENERATE writes the counts and USE reads them")

if(VELTARA_PGO STREQUAL "GENERATE")
  # One thread plays the game: plain counters are exact there and keep the training quick.
  set(pgo_flags -fprofile-generate=${VELTARA_PGO_DIR} -fprofile-update=single)
elseif(VELTARA_PGO STREQUAL "USE")
  # Code the training never ran (editors, the window, the network) keeps the plain optimisation
  # instead of being treated as cold; what has no counts at all is no fault worth a warning. The
  # counts make the link merge fixed-size copies into ranges the size check misreads (a 4-byte
  # copy reported as 8 bytes into none): the plain builds keep that check.
  set(pgo_flags -fprofile-use=${VELTARA_PGO_DIR} -fprofile-partial-training -Wno-missing-profile
      -Wno-stringop-overflow)
elseif(NOT VELTARA_PGO STREQUAL "OFF")
  message(FATAL_ERROR "VELTARA_PGO is ${VELTARA_PGO}: use OFF, GENERATE or USE")
endif()
if(pgo_flags)
  if(CMAKE_BUILD_TYPE STREQUAL "Sanitize")
    message(FATAL_ERROR "VELTARA_PGO is for optimised builds, not the sanitized one")
  endif()
  add_compile_options(${pgo_flags})
  add_link_options(${pgo_flags})
endif()
