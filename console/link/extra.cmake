# The IP CTI link runs on the network layer and the log-on digest.
target_link_libraries(pultora_link PUBLIC platform_net platform_crypt)
