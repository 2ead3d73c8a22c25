rovix_add_gtest(pivra-images-test
  SOURCES images/PicturesTest.cpp
  LIBS rovix-pivra-images Qt5::Gui Qt5::Svg
  NO_MAIN)

add_library(pivra-images-archive STATIC images/ArchivedPictures.cpp)
target_link_libraries(pivra-images-archive PUBLIC Qt5::Core PRIVATE rovix-pivra-images)
rovix_add_gtest(pivra-images-archive-test
  SOURCES images/ArchivedPicturesTest.cpp
  LIBS pivra-images-archive)
