rovix_add_gtest(pivra-images-test
  SOURCES images/PicturesTest.cpp
  LIBS rovix-pivra-images Qt5::Gui Qt5::Svg
  NO_MAIN)
