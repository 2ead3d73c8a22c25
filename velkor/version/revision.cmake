# Writes OUTPUT, defining ROVIX_REVISION_TEXT: REVISION when given, else the
# commit SOURCE_DIR is checked out at ("git describe --always"), else
# "unknown" (a build outside a clone). The file is rewritten only when the
# text changes, so only a new commit rebuilds what shows it.
set(_revision "${REVISION}")
if(NOT _revision AND GIT_EXECUTABLE)
  execute_process(
    # Without --dirty: that would refresh, and so lock, the shared index.
    COMMAND "${GIT_EXECUTABLE}" describe --always
    WORKING_DIRECTORY "${SOURCE_DIR}"
    OUTPUT_VARIABLE _revision
    OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET
    RESULT_VARIABLE _result)
  if(NOT _result EQUAL 0)
    set(_revision "")
  endif()
endif()
if(NOT _revision MATCHES "^[A-Za-z0-9._+-]+$")
  set(_revision "unknown")
endif()
set(_content "#define ROVIX_REVISION_TEXT \"${_revision}\"\n")
set(_old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" _old)
endif()
if(NOT _old STREQUAL _content)
  file(WRITE "${OUTPUT}" "${_content}")
endif()
