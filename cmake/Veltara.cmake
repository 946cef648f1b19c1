# Build helpers shared by every folder.

include(${CMAKE_CURRENT_LIST_DIR}/Tiers.cmake)

# Flags every target of the project gets.
add_library(veltara_flags INTERFACE)
target_compile_options(veltara_flags INTERFACE
  -Wall -Wextra -ffp-contract=off -fno-fast-math)
# GCC 12 warns of overlapping copies inside the C++ library's string concatenation once it is
# inlined at -O2 and above (GCC bug 105329): a false alarm that would stain every optimised build.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(veltara_flags INTERFACE -Wno-restrict)
endif()

# Every include root: for the programs, tests, tools and benchmarks, which see the whole game.
add_library(veltara_all_includes INTERFACE)
target_include_directories(veltara_all_includes INTERFACE
  ${PROJECT_SOURCE_DIR}/WindowsSources
  ${PROJECT_SOURCE_DIR}/Shared
  ${PROJECT_SOURCE_DIR})

# AddressSanitizer and UndefinedBehaviorSanitizer: the build type CI's tests use. Line tables
# (-g1) are all the sanitizers' reports need, and they keep compiling and linking the forty test
# programs quicker and the programs a fraction of their size.
set(CMAKE_CXX_FLAGS_SANITIZE
  "-O1 -g1 -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
  CACHE STRING "" FORCE)
set(CMAKE_C_FLAGS_SANITIZE "${CMAKE_CXX_FLAGS_SANITIZE}" CACHE STRING "" FORCE)
set(CMAKE_EXE_LINKER_FLAGS_SANITIZE "-fsanitize=address,undefined" CACHE STRING "" FORCE)
set(CMAKE_SHARED_LINKER_FLAGS_SANITIZE "-fsanitize=address,undefined" CACHE STRING "" FORCE)

set_property(GLOBAL PROPERTY VELTARA_LIBRARIES "")

# Runs a test or benchmark program in a temporary folder of its own.
set(VELTARA_IN_TEMP_FOLDER ${CMAKE_CURRENT_LIST_DIR}/in-temp-folder.sh)

# The include root of a folder's library: a folder in the build tree holding a link to every
# folder of its tier and those below, and to nothing above, so an upward include does not compile.
function(veltara_tier_includes folder out)
  if(NOT DEFINED tier_${folder})
    message(FATAL_ERROR "The folder ${folder} has no tier: add it to cmake/Tiers.cmake")
  endif()
  set(root ${CMAKE_BINARY_DIR}/tiers/${folder})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(other IN LISTS VELTARA_TIER_FOLDERS)
    veltara_folder_path(${PROJECT_SOURCE_DIR} ${other} path)
    if(tier_${other} LESS_EQUAL tier_${folder} AND IS_DIRECTORY ${path})
      file(CREATE_LINK ${path} ${root}/${other} SYMBOLIC)
    endif()
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# The headless build leaves out the window, drawing and sound platform and the folders above the
# world, and in the folders it keeps the files that reach them.
set(VELTARA_HEADLESS_LEFT_OUT RenderStuff DirectXCompat GameWrapper ${VELTARA_INTERFACE_FOLDERS}
    MacSource)
function(veltara_reaches_left_out source out)
  list(JOIN VELTARA_HEADLESS_LEFT_OUT "|" folders)
  file(STRINGS ${source} reaching REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](${folders})/")
  get_property(headers GLOBAL PROPERTY VELTARA_HEADLESS_LEFT_OUT_HEADERS)
  foreach(header IN LISTS headers)
    file(STRINGS ${source} including REGEX "#[ \t]*include[ \t]*\"${header}\"")
    list(APPEND reaching ${including})
  endforeach()
  if(reaching)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# veltara_library(<name> [RECURSE] [DEPS <external targets>...])
# One static library from the *.cpp of the current folder (and its subfolders with RECURSE).
# Game libraries do not link each other: every program links all of them as one group
# (veltara_game), so folders may call each other freely, as the game's subsystems do. The
# library sees the include roots of its own tier and those below only; a link check (built with
# the tests) links it with the libraries of those tiers only, so an `extern` reaching an upper
# folder fails to link as well.
function(veltara_library name)
  cmake_parse_arguments(ARG "RECURSE" "" "DEPS" ${ARGN})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(VELTARA_HEADLESS AND folder IN_LIST VELTARA_HEADLESS_LEFT_OUT)
    return()
  endif()
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
         ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
         ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  endif()
  # main.cpp belongs to the folder's program, not to its library.
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(VELTARA_HEADLESS)
    # A file left out takes its header with it, and so every file that includes that header.
    set(changed TRUE)
    while(changed)
      set(changed FALSE)
      foreach(source IN LISTS sources)
        veltara_reaches_left_out(${source} reaches)
        if(reaches)
          list(REMOVE_ITEM sources ${source})
          get_filename_component(stem ${source} NAME_WE)
          set_property(GLOBAL APPEND PROPERTY VELTARA_HEADLESS_LEFT_OUT_HEADERS "${folder}/${stem}.h")
          set(changed TRUE)
        endif()
      endforeach()
    endwhile()
  endif()
  if(NOT sources)
    return()
  endif()
  veltara_tier_includes(${folder} includes)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PRIVATE ${includes})
  target_link_libraries(${name} PUBLIC veltara_flags ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY VELTARA_LIBRARIES ${name})
  set_property(GLOBAL PROPERTY VELTARA_TIER_OF_${name} ${tier_${folder}})
endfunction()

# veltara_game: every game library as one link group, plus what they need outside.
function(veltara_finish_libraries)
  get_property(libs GLOBAL PROPERTY VELTARA_LIBRARIES)
  add_library(veltara_game INTERFACE)
  target_link_libraries(veltara_game INTERFACE veltara_flags veltara_all_includes)
  if(libs)
    target_link_libraries(veltara_game INTERFACE "$<LINK_GROUP:RESCAN,${libs}>")
  endif()
  target_link_libraries(veltara_game INTERFACE ${VELTARA_EXTERNAL_LIBS})
  # Compiled into each program itself, so its settings hold however the program is started.
  target_sources(veltara_game INTERFACE
    $<$<CONFIG:Sanitize>:${PROJECT_SOURCE_DIR}/cmake/SanitizerOptions.cpp>)
  if(NOT VELTARA_TESTS)
    return()
  endif()
  # The link check: each library whole, with the libraries of its tier and those below only.
  # tier_link_checks builds them all.
  add_custom_target(tier_link_checks)
  set(stub ${CMAKE_BINARY_DIR}/tiers/link-check.cpp)
  file(WRITE ${stub} "// Links one library whole with the tiers below it.\nint main() { return 0; }\n")
  foreach(lib IN LISTS libs)
    get_property(tier GLOBAL PROPERTY VELTARA_TIER_OF_${lib})
    set(below "")
    foreach(other IN LISTS libs)
      get_property(other_tier GLOBAL PROPERTY VELTARA_TIER_OF_${other})
      if(NOT other STREQUAL lib AND other_tier LESS_EQUAL tier)
        list(APPEND below ${other})
      endif()
    endforeach()
    add_executable(tier_link_${lib} ${stub})
    target_link_libraries(tier_link_${lib} PRIVATE veltara_flags
      "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
    if(below)
      target_link_libraries(tier_link_${lib} PRIVATE "$<LINK_GROUP:RESCAN,${below}>")
    endif()
    target_link_libraries(tier_link_${lib} PRIVATE ${VELTARA_EXTERNAL_LIBS})
    set_target_properties(tier_link_${lib} PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                          ${CMAKE_BINARY_DIR}/tiers)
    add_dependencies(tier_link_checks tier_link_${lib})
  endforeach()
endfunction()

# veltara_tests(<folder>): one GoogleTest program from tests/<folder>/*.cpp.
function(veltara_tests folder)
  if(VELTARA_HEADLESS AND folder IN_LIST VELTARA_HEADLESS_LEFT_OUT)
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(VELTARA_HEADLESS)
    # A test of what the headless build leaves out is left out with it.
    foreach(source IN LISTS sources)
      veltara_reaches_left_out(${source} reaches)
      if(reaches)
        list(REMOVE_ITEM sources ${source})
      endif()
    endforeach()
  endif()
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" name "test_${folder}")
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE veltara_game GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    VELTARA_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/${folder}")
  # What tests read beside the program: the generated data folder and the shipped defaults.
  # Building one test program alone brings both up to date.
  add_dependencies(${name} datafolder defaults_plist)
  set(home ${CMAKE_BINARY_DIR}/testhome/${name})
  # Every run starts in a fresh temporary folder: what a test writes by a relative name (the
  # recorder's file, logs) lands there and goes with it.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${VELTARA_IN_TEMP_FOLDER})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST)
  # The environment is set by a script that CTest runs after the discovered tests are known:
  # a list handed to gtest_discover_tests keeps only its first entry, and the tests would then
  # run against the user's own home folders.
  # Mesa's software renderer on every machine, drawing on the calling thread (no worker
  # threads, no hardware driver).
  set(environment
    "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;LIBGL_ALWAYS_SOFTWARE=1;LP_NUM_THREADS=0;MESA_SHADER_CACHE_DISABLE=true;XDG_CONFIG_HOME=${home}/config;XDG_DATA_HOME=${home}/data;XDG_CACHE_HOME=${home}/cache;ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  set(environment_script ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${environment_script}
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT \"${environment}\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${environment_script})
endfunction()
