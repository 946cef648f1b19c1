# Build helpers shared by every folder.

# Flags every target of the project gets.
add_library(veltara_flags INTERFACE)
target_compile_options(veltara_flags INTERFACE
  -Wall -Wextra -ffp-contract=off -fno-fast-math)
target_include_directories(veltara_flags INTERFACE
  ${PROJECT_SOURCE_DIR}/WindowsSources
  ${PROJECT_SOURCE_DIR}/Shared
  ${PROJECT_SOURCE_DIR})

# AddressSanitizer and UndefinedBehaviorSanitizer: the build type CI's tests use.
set(CMAKE_CXX_FLAGS_SANITIZE
  "-O1 -g -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
  CACHE STRING "" FORCE)
set(CMAKE_C_FLAGS_SANITIZE "${CMAKE_CXX_FLAGS_SANITIZE}" CACHE STRING "" FORCE)
set(CMAKE_EXE_LINKER_FLAGS_SANITIZE "-fsanitize=address,undefined" CACHE STRING "" FORCE)
set(CMAKE_SHARED_LINKER_FLAGS_SANITIZE "-fsanitize=address,undefined" CACHE STRING "" FORCE)

set_property(GLOBAL PROPERTY VELTARA_LIBRARIES "")

# Runs a test or benchmark program in a temporary folder of its own.
set(VELTARA_IN_TEMP_FOLDER ${CMAKE_CURRENT_LIST_DIR}/in-temp-folder.sh)

# veltara_library(<name> [DEPS <external targets>...])
# One static library from the *.cpp of the current folder. Game libraries do not link each
# other: every program links all of them as one group (veltara_game), so folders may call
# each other freely, as the game's subsystems do.
function(veltara_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  # main.cpp belongs to the folder's program, not to its library.
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC veltara_flags ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY VELTARA_LIBRARIES ${name})
endfunction()

# veltara_game: every game library as one link group, plus what they need outside.
function(veltara_finish_libraries)
  get_property(libs GLOBAL PROPERTY VELTARA_LIBRARIES)
  add_library(veltara_game INTERFACE)
  target_link_libraries(veltara_game INTERFACE veltara_flags)
  if(libs)
    target_link_libraries(veltara_game INTERFACE "$<LINK_GROUP:RESCAN,${libs}>")
  endif()
  target_link_libraries(veltara_game INTERFACE ${VELTARA_EXTERNAL_LIBS})
endfunction()

# veltara_tests(<folder>): one GoogleTest program from tests/<folder>/*.cpp.
function(veltara_tests folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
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
  # threads, no hardware driver): the leak checker's stop-the-world pass can crash on threads
  # that come and go at exit.
  set(environment
    "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;LIBGL_ALWAYS_SOFTWARE=1;LP_NUM_THREADS=0;MESA_SHADER_CACHE_DISABLE=true;XDG_CONFIG_HOME=${home}/config;XDG_DATA_HOME=${home}/data;XDG_CACHE_HOME=${home}/cache;ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  set(environment_script ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${environment_script}
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT \"${environment}\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${environment_script})
endfunction()
