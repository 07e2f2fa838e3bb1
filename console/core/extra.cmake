# The core's platform layers.
target_link_libraries(pultora_core PUBLIC platform_codepage platform_ini platform_settings platform_trace platform_shell)
