# Lists the commands that build the target rovix-suite from nothing and
# checks what they make: each installed program, and no test, fuzz target or
# benchmark.
execute_process(COMMAND "${NINJA}" -C "${BUILD_DIR}" -t commands rovix-suite
                OUTPUT_VARIABLE _commands ERROR_VARIABLE _error RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "no target rovix-suite: ${_error}")
endif()

foreach(_program RovixLauncher RovixPivraClassic rovix2-firmware-upgrader rovix-device-manager)
  if(NOT _commands MATCHES "-o [^ ]*/${_program}[ \n]")
    message(FATAL_ERROR "rovix-suite does not build ${_program}")
  endif()
endforeach()

foreach(_folder tests fuzz bench)
  if(_commands MATCHES "-o ${_folder}/([^ \n]*)")
    message(FATAL_ERROR "rovix-suite builds ${_folder}/${CMAKE_MATCH_1}")
  endif()
endforeach()
