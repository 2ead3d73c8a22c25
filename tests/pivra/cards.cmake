rovix_add_gtest(pivra-cards-test
  SOURCES cards/CardCatalogueTest.cpp
          cards/CardBaseTest.cpp
          cards/StyleAndButtonsTest.cpp
          cards/RangeCardTest.cpp
          cards/EventCardsTest.cpp
          cards/ActionCardsTest.cpp
  LIBS rovix-pivra Qt5::Test rovix-widgets-test-main
  SANITIZE
  NO_MAIN)
