rovix_add_gtest(fw-upgrade-hex-reader-test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/upgrader/hex_reader_test.cpp
  LIBS rovix-fw-upgrade
  SANITIZE)
