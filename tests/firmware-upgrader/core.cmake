set(_fwcore_tests ${CMAKE_CURRENT_LIST_DIR}/core)

rovix_add_gtest(fw-core-msg-tests
  SOURCES
    ${_fwcore_tests}/FrameTest.cpp
  LIBS rovix-fw-core
  SANITIZE)
