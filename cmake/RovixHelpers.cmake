# Shared build helpers: test, fuzz and benchmark targets follow one pattern
# so that every subsystem's folder stays a short list of its own files.

# Adds every sub-folder of the current folder that has a CMakeLists.txt, and
# includes every *.cmake file of the current folder, in name order. Lets
# several people grow one area without editing a shared list.
macro(rovix_add_present_parts)
  file(GLOB _rovix_children LIST_DIRECTORIES true CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT _rovix_children)
  foreach(_child IN LISTS _rovix_children)
    if(IS_DIRECTORY "${_child}" AND EXISTS "${_child}/CMakeLists.txt")
      add_subdirectory("${_child}")
    endif()
  endforeach()
  file(GLOB _rovix_parts CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cmake")
  list(SORT _rovix_parts)
  foreach(_part IN LISTS _rovix_parts)
    include("${_part}")
  endforeach()
endmacro()

add_custom_target(sanitized-tests)

# The install tree (cmake --install build --prefix ROOT), laid out the way
# the launcher looks for what it starts: programs in ROOT/bin, the device
# manager in ROOT/Helpers (bin/../Helpers), web applications in
# ROOT/Resources (bin/../Resources).
set(ROVIX_INSTALL_BINDIR bin)
set(ROVIX_INSTALL_HELPERSDIR Helpers)
set(ROVIX_INSTALL_RESOURCESDIR Resources)

# rovix_add_gtest(NAME SOURCES a.cpp ... LIBS x y [LABELS l ...] [SANITIZE] [ENV K=V ...] [NO_MAIN])
# One GoogleTest executable run as one CTest test. SANITIZE adds it to the
# set that the address/undefined-behaviour build runs (label "sanitize").
function(rovix_add_gtest name)
  cmake_parse_arguments(T "SANITIZE;NO_MAIN" "TIMEOUT" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_NO_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock ${T_LIBS})
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main ${T_LIBS})
  endif()
  add_test(NAME ${name} COMMAND ${name})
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

# rovix_add_qtest(NAME SOURCES ... LIBS ... [LABELS ...] [SANITIZE] [ENV ...])
# A QtTest executable (QTEST_MAIN in the source) run as one CTest test.
function(rovix_add_qtest name)
  cmake_parse_arguments(T "SANITIZE" "TIMEOUT" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt5::Test ${T_LIBS})
  add_test(NAME ${name} COMMAND ${name})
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
  add_test(NAME ${name}-replay COMMAND ${name}-replay ${F_CORPUS})
  set_tests_properties(${name}-replay PROPERTIES LABELS "fuzz;sanitize" TIMEOUT 120
                       ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  add_dependencies(sanitized-tests ${name}-replay)
  if(ROVIX_FUZZ)
    add_executable(${name}-fuzzer ${F_SOURCES})
    target_compile_options(${name}-fuzzer PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name}-fuzzer PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${name}-fuzzer PRIVATE ${F_LIBS})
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
#                            COMMENT text TS a.ts ...)
# Compiles the checked-in catalogues with lrelease at build time and packs
# the .qm files into the resource bundle `rcc-name` under PREFIX, as an
# object library TARGET. rcc runs by hand: the catalogues exist only after
# lrelease, and rcc must wait for them.
function(rovix_add_catalogue_bundle target)
  cmake_parse_arguments(C "" "NAME;PREFIX;OUTPUT_DIR;COMMENT" "TS" ${ARGN})
  find_package(Qt5 5.15 REQUIRED COMPONENTS LinguistTools)
  set_source_files_properties(${C_TS} PROPERTIES OUTPUT_LOCATION "${C_OUTPUT_DIR}")
  qt5_add_translation(_qm ${C_TS})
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
