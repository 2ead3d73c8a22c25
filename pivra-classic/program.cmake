# The editor program: its catalogues, the main window and the executable.
# The "velkorstudio" resource bundle: the editor's and the compiler's
# catalogues under ":/translations" (the pictures come with the visual
# editor's own bundle). After changing a user text, refresh the sources from
# this folder with
#   lupdate -no-obsolete -locations none *.cpp ../pivra/widget/*.cpp ../pivra/*.cpp ../pivra/xml-input/*.cpp widgets/Kesh*.cpp \
#           widgets/DraggableListWidget.cpp widgets/FixedWidthTableView.cpp -ts translations/velkorstudio_*.ts
#   lupdate -no-obsolete -locations none widgets/CompilerTranslator.cpp -ts translations/compiler_*.ts
# (the About dialog's texts have their own catalogues, see widgets/) and
# translate the new texts at least in German, French and Italian: the
# catalogue test fails on an unfinished text in those.
set(_studio_ts)
foreach(_lang IN ITEMS de el en es fr it ja pl ru tr zh)
  list(APPEND _studio_ts "${CMAKE_CURRENT_SOURCE_DIR}/translations/velkorstudio_${_lang}.ts"
                         "${CMAKE_CURRENT_SOURCE_DIR}/translations/compiler_${_lang}.ts")
endforeach()
rovix_add_catalogue_bundle(rovix-velkorstudio NAME velkorstudio PREFIX "/translations"
  OUTPUT_DIR "${CMAKE_CURRENT_BINARY_DIR}/translations"
  COMMENT "Packing the editor's catalogues" TS ${_studio_ts})

# The main window, which hosts the editing widget, and its script-file
# commands.
add_library(rovix-pivra-classic-app STATIC
  EditorDialogs.cpp
  EditorDialogs.h
  RovixPivraApplication.cpp
  RovixPivraApplication.h
  RovixPivraApplicationFiles.cpp)
target_link_libraries(rovix-pivra-classic-app PUBLIC rovix-pivra-classic-core rovix-pivra-widget
                                                     rovix-pivra-classic-widgets rovix-dm-client)

add_executable(RovixPivraClassic main.cpp EditorAutomation.cpp EditorAutomation.h)
target_link_libraries(RovixPivraClassic PRIVATE rovix-pivra-classic-app rovix-velkorstudio)

# Also under the lower-case name by which the launcher looks it up.
install(TARGETS RovixPivraClassic RUNTIME DESTINATION ${ROVIX_INSTALL_BINDIR})
install(CODE "
  set(_link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ROVIX_INSTALL_BINDIR}/rovixpivraclassic\")
  message(STATUS \"Installing: \${_link} -> RovixPivraClassic\")
  execute_process(COMMAND \"\${CMAKE_COMMAND}\" -E create_symlink RovixPivraClassic \"\${_link}\"
                  RESULT_VARIABLE _result)
  if(NOT _result EQUAL 0)
    message(FATAL_ERROR \"cannot create \${_link}\")
  endif()")
