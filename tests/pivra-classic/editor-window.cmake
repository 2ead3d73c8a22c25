# The editor's main window against an in-process device manager.
rovix_add_gtest(editor-window-test
  SOURCES editor/main.cpp editor/WindowFixture.cpp editor/RobotTrackingTest.cpp editor/ScriptFilesTest.cpp
  LIBS rovix-pivra-classic-app rovix-dm-test-peer rovix-hostile-xml Qt5::Test
  NO_MAIN)
target_compile_definitions(editor-window-test PRIVATE
  ROVIX_EDITOR_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/editor/data")

# The program itself against the simulator, with every debug line on, which
# also shows that the password given on the command line is never logged.
# The password given through the environment instead reaches a test device
# manager and no command line.
rovix_add_qtest(editor-end-to-end-test SOURCES editor/EndToEndTest.cpp LIBS Qt5::Core rovix-dm-test-peer
                TIMEOUT 120)
add_dependencies(editor-end-to-end-test RovixPivraClassic rovix-device-manager pivra-dump)
target_compile_definitions(editor-end-to-end-test PRIVATE
  ROVIX_EDITOR_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/editor/data"
  ROVIX_EDITOR_BINARY="$<TARGET_FILE:RovixPivraClassic>"
  ROVIX_SIMULATOR_BINARY="$<TARGET_FILE:rovix-device-manager>"
  ROVIX_PIVRA_DUMP_BINARY="$<TARGET_FILE:pivra-dump>")
set_tests_properties(editor-end-to-end-test PROPERTIES RUN_SERIAL TRUE)
