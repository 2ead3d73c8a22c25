# The editor's catalogues: their sources against the program's sources, and
# the translation set-up once per complete language, the locale taken from
# LANG as a user's session gives it (the other locale variables emptied so
# that they cannot override it).
find_package(Qt5 5.15 REQUIRED COMPONENTS LinguistTools Xml)
rovix_add_qtest(editor-catalogues-test SOURCES editor/EditorCataloguesTest.cpp LIBS Qt5::Xml)
target_compile_definitions(editor-catalogues-test PRIVATE
  ROVIX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  ROVIX_LUPDATE="$<TARGET_FILE:Qt5::lupdate>")

add_executable(editor-translations-test editor/EditorTranslationsTest.cpp)
target_link_libraries(editor-translations-test PRIVATE Qt5::Test rovix-pivra-classic-core rovix-velkorstudio
                                                       rovix-pivra-classic-widgets rovix-pivra)
foreach(_locale IN ITEMS de_DE fr_FR it_IT)
  string(SUBSTRING "${_locale}" 0 2 _language)
  add_test(NAME editor-translations-${_language} COMMAND editor-translations-test)
  set_tests_properties(editor-translations-${_language} PROPERTIES TIMEOUT 60 ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;LANG=${_locale}.UTF-8;LC_ALL=;LC_MESSAGES=;LC_NUMERIC=;LANGUAGE=;ROVIX_TEST_LANGUAGE=${_language}")
endforeach()
