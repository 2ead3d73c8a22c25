set(_fwcore_tests ${CMAKE_CURRENT_LIST_DIR}/core)

rovix_add_gtest(fw-core-msg-tests
  SOURCES
    ${_fwcore_tests}/BufferTest.cpp
    ${_fwcore_tests}/CatalogueTest.cpp
    ${_fwcore_tests}/DumpTest.cpp
    ${_fwcore_tests}/FactoryTest.cpp
    ${_fwcore_tests}/FrameTest.cpp
  LIBS rovix-fw-core
  SANITIZE)

rovix_add_gtest(fw-core-utils-tests
  SOURCES
    ${_fwcore_tests}/Utf8Test.cpp
    ${_fwcore_tests}/UtilsTest.cpp
    ${_fwcore_tests}/TimeTest.cpp
  LIBS rovix-fw-core
  SANITIZE)

rovix_add_gtest(fw-core-log-tests
  SOURCES ${_fwcore_tests}/LogTest.cpp
  LIBS rovix-fw-core)
