# Runs the stand-in host in a fresh copy of the built installation and per-user folders, so that
# the run's logs and saved settings never land in the build's own data.
#   cmake -DHOST=<VED3> -DDATA=<build data folder> -DSCRATCH=<folder> -DARGS=<arguments> -P RunInCopy.cmake
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
file(COPY "${DATA}/JDXWW1 Brellmoor" DESTINATION "${SCRATCH}" PATTERN "Campaigns" EXCLUDE)
file(COPY "${DATA}/AppData" DESTINATION "${SCRATCH}")
separate_arguments(arguments UNIX_COMMAND "${ARGS}")
execute_process(COMMAND "${HOST}" ${arguments} WORKING_DIRECTORY "${SCRATCH}/JDXWW1 Brellmoor"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "VED3 ended with ${result}")
endif()
