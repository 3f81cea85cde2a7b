# Runs vrt-missioncheck on one mission against a host folder and compares its exit status and its
# printed findings with a known answer, in which <host> stands for the host folder.
#   cmake -DTOOL=<vrt-missioncheck> -DHOST=<folder> -DMISSION=<file> -DEXIT=<status>
#         -DEXPECTED=<findings file> [-DREFUSE=ON] -P RunMissionCheck.cmake
cmake_policy(VERSION 3.25)
set(arguments --host "${HOST}")
if(REFUSE)
  list(PREPEND arguments --refuse)
endif()
execute_process(COMMAND "${TOOL}" ${arguments} "${MISSION}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
file(READ "${EXPECTED}" expected)
string(REPLACE "<host>" "${HOST}" expected "${expected}")
if(NOT result EQUAL EXIT)
  message(FATAL_ERROR "vrt-missioncheck ended with ${result}, expected ${EXIT}:\n${output}${errors}")
endif()
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "vrt-missioncheck printed:\n${output}\nexpected:\n${expected}")
endif()
