# cmake -DSCRAMBLE=<tool> -DWORK=<scratch folder> -P CheckScrambleTool.cmake
#
# Inputs the scramble tool cannot convert (a folder, an empty file, a file over the data file cap)
# each give exit status 1 and one line on stderr, never an abort and never a written output.

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/folder")
file(WRITE "${WORK}/empty.txt" "")
file(WRITE "${WORK}/big.txt" "1\r\n1\r\nEOR\r\n")
execute_process(COMMAND truncate -s 16777217 "${WORK}/big.txt" RESULT_VARIABLE truncated)
if(NOT truncated EQUAL 0)
  message(FATAL_ERROR "cannot make the oversized input")
endif()

set(failures "")
foreach(input folder empty.txt big.txt)
  foreach(mode encode decode)
    foreach(kind record dossier)
      set(out "${WORK}/out-${mode}-${kind}.txt")
      execute_process(
        COMMAND "${SCRAMBLE}" ${mode} ${kind} Pilot1Dossier "${WORK}/${input}" "${out}"
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output
        ERROR_VARIABLE error)
      set(case "${mode} ${kind} ${input}")
      if(NOT result STREQUAL "1")
        list(APPEND failures "${case}: exit status '${result}' instead of 1")
      elseif(NOT error MATCHES "^scramble: [^\n]+\n$")
        list(APPEND failures "${case}: stderr is not one line: '${error}'")
      elseif(EXISTS "${out}")
        list(APPEND failures "${case}: wrote ${out}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  string(REPLACE ";" "\n  " text "${failures}")
  message(FATAL_ERROR "scramble tool:\n  ${text}")
endif()
