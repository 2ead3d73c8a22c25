# Drag and drop in the visual editor, the resizing view and the palette buttons.
rovix_add_gtest(pivra-dnd-test
  SOURCES dnd/ResizingViewTest.cpp dnd/BlockButtonTest.cpp dnd/RowDragDropTest.cpp
          dnd/RowFeedbackTest.cpp dnd/SceneDropRunner.cpp ProgramText.cpp scene/ProgramFixture.cpp
  LIBS rovix-pivra Qt5::Widgets Qt5::Xml Qt5::Test rovix-widgets-test-main
  SANITIZE NO_MAIN)

# One drag and drop through the X display, the pointer driven by xdotool; it
# skips itself where there is no display.
rovix_add_gtest(pivra-dnd-real-test
  SOURCES dnd/RealDragTest.cpp
  LIBS rovix-pivra Qt5::Widgets Qt5::Test
  NO_MAIN)
