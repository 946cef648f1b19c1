# The tests of the real game window and keyboard, on a virtual X display started by xvfb-run.
add_executable(test_GameWrapper_smoke ${CMAKE_CURRENT_LIST_DIR}/smoke/SmokeTest.cpp)
target_include_directories(test_GameWrapper_smoke PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(test_GameWrapper_smoke PRIVATE veltara_game GTest::gtest GTest::gtest_main)
add_dependencies(test_GameWrapper_smoke datafolder defaults_plist)
set(smoke_home ${CMAKE_BINARY_DIR}/testhome/test_GameWrapper_smoke)
add_test(NAME GameWindowSmoke
         COMMAND ${VELTARA_IN_TEMP_FOLDER} xvfb-run -a -s "-screen 0 1280x1024x24 -noreset"
                 $<TARGET_FILE:test_GameWrapper_smoke>)
set_tests_properties(GameWindowSmoke PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=x11;SDL_AUDIODRIVER=dummy;LIBGL_ALWAYS_SOFTWARE=1;LP_NUM_THREADS=0;MESA_SHADER_CACHE_DISABLE=true;XDG_CONFIG_HOME=${smoke_home}/config;XDG_DATA_HOME=${smoke_home}/data;XDG_CACHE_HOME=${smoke_home}/cache;ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
