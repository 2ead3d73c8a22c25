# rovix-fw-core: the firmware tool's logging, the family utilities and the
# binary message codec with its catalogue. No Qt.
add_library(rovix-fw-core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/log.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utils/Crc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utils/SoftTimer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utils/TextUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utils/UnifiedTime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utils/Utf8.cpp
  ${CMAKE_CURRENT_LIST_DIR}/msg/Message.cpp
  ${CMAKE_CURRENT_LIST_DIR}/msg/MessageTypesInitializer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/msg/BootloaderMessages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/msg/ControlMessages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/msg/DescriptionMessages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/msg/DeviceInfoMessages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/msg/NodeMessages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/msg/TargetDescription.cpp
)
set_target_properties(rovix-fw-core PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
target_include_directories(rovix-fw-core PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(rovix-fw-core PUBLIC Boost::system spdlog::spdlog_header_only fmt::fmt-header-only)
