# The editing widget: document and undo, toolbar and palettes, compilation
# feedback, robot events, image export. The widget's host is a recording one
# in place of the editor's main window.
add_library(pivra-recording-host STATIC
  widget/RecordingHost.cpp
  widget/RecordingHost.h)
target_include_directories(pivra-recording-host PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/widget")
target_link_libraries(pivra-recording-host PUBLIC rovix-pivra-widget Qt5::Widgets)

rovix_add_gtest(pivra-widget-test
  SOURCES widget/main.cpp ProgramText.cpp widget/WidgetFixture.cpp widget/DocumentTest.cpp widget/UndoTest.cpp
          widget/FeedbackTest.cpp widget/SizingTest.cpp widget/ExportTest.cpp
          widget/ValueEditTest.cpp widget/CodeDisplayTest.cpp dnd/SceneDropRunner.cpp
  LIBS rovix-pivra-widget pivra-recording-host Qt5::Widgets Qt5::Xml Qt5::Test
  SANITIZE NO_MAIN)

# Not a test: draws the widget for the documentation (run under Xvfb).
add_executable(pivra-widget-screenshot widget/ScreenshotMain.cpp)
target_link_libraries(pivra-widget-screenshot PRIVATE rovix-pivra-widget pivra-recording-host Qt5::Test)

# Not a test: draws the editing widget beside the code view after a failed
# compilation (docs/images/code-view-failed-compilation.png).
add_executable(pivra-failed-compilation-screenshot widget/FailedCompilationScreenshot.cpp)
target_link_libraries(pivra-failed-compilation-screenshot PRIVATE rovix-pivra-widget pivra-recording-host
                      rovix-pivra-classic-widgets Qt5::Test)
