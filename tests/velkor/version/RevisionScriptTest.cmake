# Runs the revision script the way the build does and checks what it writes.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/not-a-clone")
set(_out "${WORK_DIR}/VelkorRevision.inc")

function(run_script source revision)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${source} -DOUTPUT=${_out} -DGIT_EXECUTABLE=${GIT_EXECUTABLE}
            -DREVISION=${revision} -P "${SCRIPT}"
    RESULT_VARIABLE _result)
  if(NOT _result EQUAL 0)
    message(FATAL_ERROR "the revision script failed: ${_result}")
  endif()
endfunction()

function(expect_revision text)
  file(READ "${_out}" _content)
  if(NOT _content STREQUAL "#define ROVIX_REVISION_TEXT \"${text}\"\n")
    message(FATAL_ERROR "expected revision \"${text}\", found: ${_content}")
  endif()
endfunction()

# The commit of the source tree.
if(GIT_EXECUTABLE)
  execute_process(COMMAND "${GIT_EXECUTABLE}" describe --always WORKING_DIRECTORY "${SOURCE_DIR}"
                  OUTPUT_VARIABLE _commit OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _git)
  if(_git EQUAL 0)
    run_script("${SOURCE_DIR}" "")
    expect_revision("${_commit}")
  endif()
endif()

# Outside a clone (git may not look above the work folder), and a given
# revision that could not stand in a C string.
set(ENV{GIT_CEILING_DIRECTORIES} "${WORK_DIR}")
run_script("${WORK_DIR}/not-a-clone" "")
unset(ENV{GIT_CEILING_DIRECTORIES})
expect_revision("unknown")
run_script("${SOURCE_DIR}" "bad\"text")
expect_revision("unknown")

# A given revision wins; the file is rewritten only when the text changes.
run_script("${SOURCE_DIR}" "2.4.0-release")
expect_revision("2.4.0-release")
execute_process(COMMAND touch -d @1000000000 "${_out}")
run_script("${SOURCE_DIR}" "2.4.0-release")
file(TIMESTAMP "${_out}" _after "%s" UTC)
if(NOT _after STREQUAL "1000000000")
  message(FATAL_ERROR "an unchanged revision rewrote the file")
endif()
run_script("${SOURCE_DIR}" "2.4.1-release")
expect_revision("2.4.1-release")
