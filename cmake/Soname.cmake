# pultora_soname(VAR LIBRARY_NAME [HINTS dirs...]): the run-time name (soname)
# of the shared library the build would link, for opening it on first use.
function(pultora_soname var name)
  find_library(_pultora_soname_lib_${name} NAMES ${name} ${ARGN} REQUIRED)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${_pultora_soname_lib_${name}}
                  OUTPUT_VARIABLE headers RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT headers MATCHES "SONAME[ \t]+([^ \t\r\n]+)")
    message(FATAL_ERROR "No soname found in ${_pultora_soname_lib_${name}}")
  endif()
  set(${var} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
