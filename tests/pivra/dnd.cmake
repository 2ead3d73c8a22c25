# Drag and drop in the visual editor, the resizing view and the palette buttons.
rovix_add_gtest(pivra-dnd-test
  SOURCES dnd/main.cpp dnd/ResizingViewTest.cpp dnd/BlockButtonTest.cpp dnd/RowDragDropTest.cpp
          dnd/RowFeedbackTest.cpp dnd/SceneDropRunner.cpp scene/ProgramFixture.cpp
  LIBS rovix-pivra Qt5::Widgets Qt5::Xml Qt5::Test
  SANITIZE NO_MAIN)
