rovix_add_gtest(fw-upgrade-hex-reader-test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/upgrader/HexReaderTest.cpp
  LIBS rovix-fw-upgrade
  SANITIZE)

rovix_add_gtest(fw-upgrade-end-to-end-test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/upgrader/EndToEndTest.cpp ${CMAKE_CURRENT_LIST_DIR}/upgrader/sim_session.cpp
  TIMEOUT 300)
add_dependencies(fw-upgrade-end-to-end-test rovix2-firmware-upgrader rovix-bootloader-sim)
target_compile_definitions(fw-upgrade-end-to-end-test PRIVATE
  ROVIX_UPGRADER_PROGRAM="$<TARGET_FILE:rovix2-firmware-upgrader>"
  ROVIX_BOOTLOADER_SIM="$<TARGET_FILE:rovix-bootloader-sim>")

rovix_add_gtest(fw-upgrade-procedure-test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/upgrader/SerialProcedureTest.cpp ${CMAKE_CURRENT_LIST_DIR}/upgrader/fake_robot.cpp
  LIBS rovix-fw-upgrade rovix-bootloader-sim-model util
  SANITIZE)

rovix_add_gtest(fw-upgrade-acceptor-test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/upgrader/SerialAcceptorTest.cpp
  LIBS rovix-fw-upgrade util)

rovix_add_gtest(fw-upgrade-serial-device-test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/upgrader/SerialDeviceTest.cpp
  LIBS rovix-fw-upgrade util
  SANITIZE)
# Its replies must come within the robot's deadline: keep other tests' load
# away from it.
set_tests_properties(fw-upgrade-end-to-end-test PROPERTIES RUN_SERIAL TRUE)
