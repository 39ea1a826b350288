# Plays one script headless with a fresh preferences file, as CTest runs it:
#   cmake -DTHUMPARO=<program> -DSCRIPT=<file> -DWORK=<folder> -DARGS=<options;…> -P run_script.cmake
# The folder is emptied first and removed after a pass. After a failure it keeps the store and
# the run's output (out.txt, err.txt), and the last lines of its errors (where the script says
# what failed) are printed.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
  COMMAND "${THUMPARO}" --headless --script "${SCRIPT}" --prefs "${WORK}/prefs.db" ${ARGS}
  OUTPUT_FILE "${WORK}/out.txt"
  ERROR_FILE "${WORK}/err.txt"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  # The last dozen lines of the errors, as they were written.
  file(READ "${WORK}/err.txt" errors)
  string(LENGTH "${errors}" at)
  foreach(line RANGE 12)
    if(at LESS_EQUAL 0)
      break()
    endif()
    math(EXPR before "${at} - 1")
    string(SUBSTRING "${errors}" 0 ${before} head)
    string(FIND "${head}" "\n" at REVERSE)
  endforeach()
  math(EXPR at "${at} + 1")
  string(SUBSTRING "${errors}" ${at} -1 last)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${last}")
  message(FATAL_ERROR "${SCRIPT} failed (exit status ${status}); its store and output are in "
                      "${WORK}")
endif()
file(REMOVE_RECURSE "${WORK}")
