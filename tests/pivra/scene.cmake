# Rows, the program scene, the compiler and pivra-dump.
rovix_add_gtest(pivra-scene-test
  SOURCES ProgramText.cpp scene/ProgramFixture.cpp scene/CardTextTest.cpp scene/CompilerTest.cpp
          scene/RowTest.cpp scene/SceneTest.cpp
  LIBS rovix-pivra Qt5::Widgets Qt5::Xml Qt5::Test rovix-widgets-test-main
  SANITIZE NO_MAIN)

rovix_add_gtest(pivra-dump-test
  SOURCES scene/PivraDumpTest.cpp
  LIBS Qt5::Core rovix-hostile-xml)
target_compile_definitions(pivra-dump-test PRIVATE
  PIVRA_DUMP="$<TARGET_FILE:pivra-dump>"
  FIXTURE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/scene/fixtures")
add_dependencies(pivra-dump-test pivra-dump)
