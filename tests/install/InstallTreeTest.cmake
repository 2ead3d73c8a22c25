# cmake --install into WORK_DIR/root, then checks the tree from the point of
# view of a launcher in root/bin: programs beside it, the device manager in
# bin/../Helpers, web applications in bin/../Resources. The tree is then
# moved, as a user may do, and the programs still start from it.
file(REMOVE_RECURSE "${WORK_DIR}")
set(_root "${WORK_DIR}/root")

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${_root}"
                OUTPUT_VARIABLE _log ERROR_VARIABLE _log RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${_log}")
endif()

function(expect_file path)
  if(NOT EXISTS "${path}" OR IS_DIRECTORY "${path}")
    message(FATAL_ERROR "missing from the install tree: ${path}")
  endif()
endfunction()

set(_bin "${_root}/bin")
expect_file("${_bin}/RovixPivraClassic")
expect_file("${_bin}/rovix2-firmware-upgrader")
expect_file("${_bin}/../Helpers/rovix-device-manager")
expect_file("${_bin}/RovixLauncher")
# The launcher's help, one folder per language (English is the fallback;
# the help pages test opens every page).
foreach(_language en de fr it)
  foreach(_page index troubleshooting faq install-thonny pivra.${_language})
    expect_file("${_root}/share/doc/rovix-suite/${_language}/${_page}.html")
  endforeach()
endforeach()
expect_file("${_root}/share/doc/rovix-suite/help.css")
if(NOT IS_DIRECTORY "${_bin}/../Resources")
  message(FATAL_ERROR "no Resources folder beside bin")
endif()

# The lower-case name of the editor points at it from within bin, so the
# tree can move.
if(NOT IS_SYMLINK "${_bin}/rovixpivraclassic")
  message(FATAL_ERROR "bin/rovixpivraclassic is not a link")
endif()
file(READ_SYMLINK "${_bin}/rovixpivraclassic" _target)
if(NOT _target STREQUAL "RovixPivraClassic")
  message(FATAL_ERROR "bin/rovixpivraclassic points at ${_target}")
endif()

# Nothing of the tests is installed.
file(GLOB _installed RELATIVE "${_root}" "${_root}/*/*")
foreach(_entry IN LISTS _installed)
  if(_entry MATCHES "test|bench|fuzz|replay")
    message(FATAL_ERROR "a test program was installed: ${_entry}")
  endif()
endforeach()

file(RENAME "${_root}" "${WORK_DIR}/moved")
set(_bin "${WORK_DIR}/moved/bin")

# Each program starts from the moved tree: its help and exit code 0.
function(expect_runs program expected)
  execute_process(COMMAND "${program}" --help OUTPUT_VARIABLE _out ERROR_VARIABLE _err RESULT_VARIABLE _result
                  TIMEOUT 60)
  if(NOT _result EQUAL 0)
    message(FATAL_ERROR "${program} --help ended with ${_result}:\n${_out}${_err}")
  endif()
  string(FIND "${_out}" "${expected}" _at)
  if(_at LESS 0)
    message(FATAL_ERROR "${program} --help does not mention ${expected}:\n${_out}")
  endif()
endfunction()

expect_runs("${_bin}/rovixpivraclassic" "ROVIX_DM_PASSWORD")
expect_runs("${_bin}/RovixPivraClassic" "--endpoint")
expect_runs("${_bin}/rovix2-firmware-upgrader" "--firmware-hex-file")
expect_runs("${_bin}/../Helpers/rovix-device-manager" "--allow-remote-connections")
file(REMOVE_RECURSE "${WORK_DIR}")
