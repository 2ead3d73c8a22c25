# The device-manager client finds device managers by DNS-SD.
target_link_libraries(rovix-dm-client PUBLIC rovix-zeroconf)
