# The IP CTI link runs on the network layer and the log-on digest.
target_link_libraries(pultora_link PUBLIC platform_net platform_crypt)
# The serial CTI control and the softphone.
target_link_libraries(pultora_link PUBLIC platform_serial platform_softphone)
