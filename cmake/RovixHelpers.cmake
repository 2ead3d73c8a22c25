# Shared build helpers: test, fuzz and benchmark targets follow one pattern
# so that every subsystem's folder stays a short list of its own files.

add_custom_target(sanitized-tests)
# Every libFuzzer program (ROVIX_FUZZ=ON), without the rest of the tree.
add_custom_target(fuzz-targets)

# The first word of every test's command: rovix-test-reaper (tests/common)
# runs the test and fails it when a process the test started outlives it.
set(ROVIX_TEST_REAPER $<TARGET_FILE:rovix-test-reaper>)

# The install tree (cmake --install build --prefix ROOT), laid out the way
# the launcher looks for what it starts: programs in ROOT/bin, the device
# manager in ROOT/Helpers (bin/../Helpers), web applications in
# ROOT/Resources (bin/../Resources).
set(ROVIX_INSTALL_BINDIR bin)
set(ROVIX_INSTALL_HELPERSDIR Helpers)
set(ROVIX_INSTALL_RESOURCESDIR Resources)

# rovix_build_time_tool(TARGET): a program that the build itself runs to
# make resources. It is built without the sanitizers (and the fuzzing
# instrumentation): they are there to check the suite, and a report on a
# library the tool uses (a leak inside a Qt plugin) would fail the build.
function(rovix_build_time_tool target)
  foreach(_property COMPILE_OPTIONS LINK_OPTIONS)
    get_target_property(_options ${target} ${_property})
    if(_options)
      list(FILTER _options EXCLUDE REGEX "^-f(no-)?sanitize")
      set_target_properties(${target} PROPERTIES ${_property} "${_options}")
    endif()
  endforeach()
endfunction()

# rovix_add_test(NAME FRAMEWORK gtest|qtest SOURCES a.cpp ... LIBS x y
#                [LABELS l ...] [SANITIZE] [ENV K=V ...] [TIMEOUT seconds] [NO_MAIN]
#                [WRAPPER program args...])
# One test executable run as one CTest test. FRAMEWORK gtest: GoogleTest with
# GoogleMock, and GoogleTest's own main unless NO_MAIN (a linked test main or
# the sources give one); FRAMEWORK qtest: QtTest, QTEST_MAIN in the source.
# SANITIZE adds it to the set that the address/undefined-behaviour build runs
# (label "sanitize"). WRAPPER runs the test program through another one,
# which gets the program and its arguments last.
function(rovix_add_test name)
  cmake_parse_arguments(T "SANITIZE;NO_MAIN" "FRAMEWORK;TIMEOUT" "SOURCES;LIBS;LABELS;ENV;WRAPPER" ${ARGN})
  if(T_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "rovix_add_test(${name}): unknown arguments ${T_UNPARSED_ARGUMENTS}")
  endif()
  if(T_FRAMEWORK STREQUAL "gtest")
    set(framework GTest::gtest GTest::gmock)
    if(NOT T_NO_MAIN)
      list(APPEND framework GTest::gtest_main)
    endif()
  elseif(T_FRAMEWORK STREQUAL "qtest" AND NOT T_NO_MAIN)
    set(framework Qt5::Test)
  else()
    message(FATAL_ERROR "rovix_add_test(${name}): FRAMEWORK gtest or qtest (NO_MAIN only with gtest)")
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${framework} ${T_LIBS})
  add_test(NAME ${name} COMMAND ${ROVIX_TEST_REAPER} ${T_WRAPPER} $<TARGET_FILE:${name}>)
  set(labels ${T_LABELS})
  if(T_SANITIZE)
    list(APPEND labels sanitize)
    add_dependencies(sanitized-tests ${name})
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS "${labels}"
                       ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_HASH_SEED=0;${T_ENV}")
  # Every DNS-SD test publishes and browses on the one loopback responder:
  # two at once would see each other's services.
  if("avahi" IN_LIST labels)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK avahi)
  endif()
endfunction()

# The fuzz build instruments everything it compiles, the libraries under
# test included, for libFuzzer's coverage and for address and undefined-
# behaviour errors: coverage of the harness alone would leave the fuzzer
# blind to the code it is meant to explore.
if(ROVIX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ROVIX_FUZZ needs clang (CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# rovix_add_fuzz_target(NAME SOURCES fuzz_x.cpp ... LIBS ... CORPUS dir)
# The source defines LLVMFuzzerTestOneInput. Always builds a replay program
# that feeds every file of the checked-in corpus to it (a normal test, also
# in the sanitizer build); with ROVIX_FUZZ=ON and clang it also builds the
# libFuzzer program NAME-fuzzer.
function(rovix_add_fuzz_target name)
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name}-replay ${F_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
  target_link_libraries(${name}-replay PRIVATE ${F_LIBS})
  add_test(NAME ${name}-replay COMMAND ${ROVIX_TEST_REAPER} $<TARGET_FILE:${name}-replay> ${F_CORPUS})
  set_tests_properties(${name}-replay PROPERTIES LABELS "fuzz;sanitize" TIMEOUT 120
                       ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  add_dependencies(sanitized-tests ${name}-replay)
  if(ROVIX_FUZZ)
    add_executable(${name}-fuzzer ${F_SOURCES})
    target_compile_options(${name}-fuzzer PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name}-fuzzer PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${name}-fuzzer PRIVATE ${F_LIBS})
    add_dependencies(fuzz-targets ${name}-fuzzer)
  endif()
endfunction()

# rovix_add_benchmark(NAME SOURCES ... LIBS ...): a Google Benchmark program,
# built only with ROVIX_BENCH=ON and never run as a test.
function(rovix_add_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${B_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
endfunction()

# rovix_add_catalogue_bundle(TARGET NAME rcc-name PREFIX /prefix OUTPUT_DIR dir
#                            COMMENT text CATALOGUES path/stem ... LANGUAGES xx ...)
# Compiles the checked-in catalogues path/stem_xx.ts (relative to the current
# source folder), one per catalogue and language, with lrelease at build
# time and packs the .qm files into the resource bundle `rcc-name` under
# PREFIX, as an object library TARGET. rcc runs by hand: the catalogues
# exist only after lrelease, and rcc must wait for them.
function(rovix_add_catalogue_bundle target)
  cmake_parse_arguments(C "" "NAME;PREFIX;OUTPUT_DIR;COMMENT" "CATALOGUES;LANGUAGES" ${ARGN})
  find_package(Qt5 5.15 REQUIRED COMPONENTS LinguistTools)
  set(_ts)
  foreach(_catalogue IN LISTS C_CATALOGUES)
    foreach(_language IN LISTS C_LANGUAGES)
      list(APPEND _ts "${CMAKE_CURRENT_SOURCE_DIR}/${_catalogue}_${_language}.ts")
    endforeach()
  endforeach()
  set_source_files_properties(${_ts} PROPERTIES OUTPUT_LOCATION "${C_OUTPUT_DIR}")
  qt5_add_translation(_qm ${_ts})
  set(_qrc "${CMAKE_CURRENT_BINARY_DIR}/${C_NAME}.qrc")
  set(_body "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"${C_PREFIX}\">\n")
  foreach(_file IN LISTS _qm)
    get_filename_component(_file_name "${_file}" NAME)
    string(APPEND _body "  <file alias=\"${_file_name}\">${_file}</file>\n")
  endforeach()
  string(APPEND _body "</qresource>\n</RCC>\n")
  file(GENERATE OUTPUT "${_qrc}" CONTENT "${_body}")
  set(_cpp "${CMAKE_CURRENT_BINARY_DIR}/qrc_${C_NAME}.cpp")
  add_custom_command(
    OUTPUT "${_cpp}"
    COMMAND Qt5::rcc --name ${C_NAME} -o "${_cpp}" "${_qrc}"
    DEPENDS "${_qrc}" ${_qm}
    COMMENT "${C_COMMENT}"
    VERBATIM)
  add_library(${target} OBJECT "${_cpp}")
  set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
  target_link_libraries(${target} PUBLIC Qt5::Core)
endfunction()
