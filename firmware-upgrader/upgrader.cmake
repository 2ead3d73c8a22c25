# The firmware upgrader: HEX reader, bootloader procedure over a serial
# device, USB serial acceptor, and the command-line program.
add_library(rovix-fw-upgrade STATIC
  ${CMAKE_CURRENT_LIST_DIR}/hex_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hex_error_category.cpp
  ${CMAKE_CURRENT_LIST_DIR}/serial_device.cpp
  ${CMAKE_CURRENT_LIST_DIR}/robot_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rovix2_fwupgrade_impl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/usb_serial_port.cpp
  ${CMAKE_CURRENT_LIST_DIR}/serial_acceptor_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rovix2_upgrade_service.cpp
)
set_target_properties(rovix-fw-upgrade PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
target_include_directories(rovix-fw-upgrade PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(rovix-fw-upgrade PUBLIC rovix-fw-core rovix-serial-discovery Boost::system Boost::date_time
                      Threads::Threads)

add_executable(rovix2-firmware-upgrader ${CMAKE_CURRENT_LIST_DIR}/rovix2_fwupgrade_standalone_main.cpp)
set_target_properties(rovix2-firmware-upgrader PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
# The program is started for every upgrade: linked with its C++ libraries
# (logging and formatting come header-only through rovix-fw-core), it loads
# only the C library, which takes a fraction of the start-up time.
find_library(ROVIX_BOOST_PROGRAM_OPTIONS_STATIC libboost_program_options.a)
if(ROVIX_BOOST_PROGRAM_OPTIONS_STATIC)
  target_link_libraries(rovix2-firmware-upgrader PRIVATE rovix-fw-upgrade Boost::headers
                        ${ROVIX_BOOST_PROGRAM_OPTIONS_STATIC})
  target_link_options(rovix2-firmware-upgrader PRIVATE -static-libstdc++ -static-libgcc)
else()
  target_link_libraries(rovix2-firmware-upgrader PRIVATE rovix-fw-upgrade Boost::program_options)
endif()
install(TARGETS rovix2-firmware-upgrader RUNTIME DESTINATION ${ROVIX_INSTALL_BINDIR})
