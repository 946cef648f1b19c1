# The headless build still builds: configures it in a folder of the test build and builds its
# libraries, their tier link checks and the runner, with the full build's data generator.
#   cmake -DSOURCE=<source tree> -DBINARY=<folder> -DDATAGEN=<full build's datagen>
#         -DGENERATOR=<generator> -DJOBS=<n> -P CheckHeadlessBuild.cmake
# Plain compiler flags (no optimisation, no debug data, no sanitizers): it checks that the build
# compiles and links, quickly and in little room.
foreach(variable SOURCE BINARY DATAGEN GENERATOR JOBS)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "CheckHeadlessBuild.cmake needs -D${variable}=...")
  endif()
endforeach()

execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G ${GENERATOR}
          -DVELTARA_HEADLESS=ON -DVELTARA_DATAGEN=${DATAGEN} -DCMAKE_BUILD_TYPE=None
          -DVELTARA_BENCH=OFF -DVELTARA_FORMAT_CHECK=OFF
  RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the headless build does not configure")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} --build ${BINARY} -j ${JOBS} --target tier_link_checks runner
  RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the headless build's libraries, tier link checks or runner do not build")
endif()
