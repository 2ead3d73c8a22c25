# The firmware upgrader: HEX reader, bootloader procedure over a serial
# device, USB serial acceptor, and the command-line program.
add_library(rovix-fw-upgrade STATIC
  ${CMAKE_CURRENT_LIST_DIR}/hex_reader.cpp
)
target_include_directories(rovix-fw-upgrade PUBLIC ${CMAKE_CURRENT_LIST_DIR})
