# Lays out the application folder beside the executable: the data folders copied from
# data/ (the templates and the user guide are made from their sources, see ui/), and in
# "compiler_mac" whichever of the compilers the application starts are built.
set(macbrq_data_dir ${PROJECT_SOURCE_DIR}/data)
set(macbrq_data_outputs)
foreach(folder connect datasheets languages)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${macbrq_data_dir}/${folder}
       ${macbrq_data_dir}/${folder}/*)
  list(FILTER files EXCLUDE REGEX "(^|/)\\.keep$")
  foreach(f ${files})
    set(out ${MACBRQ_DIR}/${folder}/${f})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E copy ${macbrq_data_dir}/${folder}/${f} ${out}
      DEPENDS ${macbrq_data_dir}/${folder}/${f} VERBATIM)
    list(APPEND macbrq_data_outputs ${out})
  endforeach()
endforeach()
add_custom_target(macbrq_data ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory
          ${MACBRQ_DIR}/compiler_mac ${MACBRQ_DIR}/connect ${MACBRQ_DIR}/datasheets
          ${MACBRQ_DIR}/languages ${MACBRQ_DIR}/templates
  DEPENDS ${macbrq_data_outputs})

foreach(compiler kobrix1w kobrix2w kobrix3w kobrix4w kobrix4t kobrix5t)
  if(TARGET ${compiler})
    add_custom_command(TARGET macbrq_data POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${compiler}>
              ${MACBRQ_DIR}/compiler_mac/${compiler} VERBATIM)
    add_dependencies(macbrq_data ${compiler})
  endif()
endforeach()
add_dependencies(MacBRQ macbrq_data)
if(TARGET macbrq_guide)
  add_dependencies(macbrq_data macbrq_guide)
endif()
