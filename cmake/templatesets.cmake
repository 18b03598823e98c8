# The four template sets of the data folder (00/, 10/, 11/, 01/: VAT, advertising tax), made by
# the office from the flat ODF sources in data/templates/source, with the payment-order layouts. The build makes them under
# build/templates; the installation puts them into the program's data folder.
file(GLOB KVX_TEMPLATE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/templates/source/*.fod?)
set(KVX_SHIPPED_TEMPLATES ${CMAKE_BINARY_DIR}/templates)
add_custom_command(
  OUTPUT ${KVX_SHIPPED_TEMPLATES}/stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${KVX_SHIPPED_TEMPLATES}
  COMMAND $<TARGET_FILE:kvx_maketemplates> ${PROJECT_SOURCE_DIR}/data/templates/source ${KVX_SHIPPED_TEMPLATES}
  COMMAND ${CMAKE_COMMAND} -E touch ${KVX_SHIPPED_TEMPLATES}/stamp
  DEPENDS ${KVX_TEMPLATE_SOURCES} ${PROJECT_SOURCE_DIR}/src/printing/pdraftlayouts.cpp
  COMMENT "Making the template sets with the office")
add_custom_target(shipped_templates ALL DEPENDS ${KVX_SHIPPED_TEMPLATES}/stamp)
# Built first, but a rebuilt tool alone does not make the sets again.
add_dependencies(shipped_templates kvx_maketemplates)

# Users edit their templates in the data folder. A file is replaced only while it is what an
# earlier installation put there (a placeholder, or a shipped file whose checksum the folder
# remembers in .<file>.shipped); a file the user changed stays as it is.
install(CODE "set(kvx_made \"${KVX_SHIPPED_TEMPLATES}\")")
install(CODE [[
  foreach(set 00 10 11 01)
    set(folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/data/${set}")
    file(MAKE_DIRECTORY "${folder}")
    file(GLOB made RELATIVE "${kvx_made}/${set}" "${kvx_made}/${set}/*")
    foreach(name IN LISTS made)
      set(target "${folder}/${name}")
      set(record "${folder}/.${name}.shipped")
      set(replace FALSE)
      if(NOT EXISTS "${target}")
        set(replace TRUE)
      else()
        file(SIZE "${target}" size)
        file(SHA256 "${target}" current)
        set(remembered "")
        if(EXISTS "${record}")
          file(READ "${record}" remembered)
          string(STRIP "${remembered}" remembered)
        endif()
        if(size EQUAL 0 OR current STREQUAL remembered)
          set(replace TRUE)
        endif()
      endif()
      if(replace)
        file(COPY_FILE "${kvx_made}/${set}/${name}" "${target}")
        file(SHA256 "${target}" shipped)
        file(WRITE "${record}" "${shipped}\n")
      endif()
    endforeach()
  endforeach()
]])
