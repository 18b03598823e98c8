# The office layer: LibreOffice driven through UNO. The C++ headers of the office's types are
# generated at build time from the office's own type libraries, so they always match it.
set(KVX_OFFICE_DIR /usr/lib/libreoffice CACHE PATH "The LibreOffice installation")
set(KVX_OFFICE_SDK ${KVX_OFFICE_DIR}/sdk)
find_program(KVX_CPPUMAKER cppumaker PATHS ${KVX_OFFICE_SDK}/bin NO_DEFAULT_PATH)
set(KVX_OFFICE_TYPES ${KVX_OFFICE_DIR}/program/types.rdb ${KVX_OFFICE_DIR}/program/types/offapi.rdb)
foreach(f IN LISTS KVX_OFFICE_TYPES)
  if(NOT EXISTS ${f})
    set(KVX_CPPUMAKER KVX_CPPUMAKER-NOTFOUND)
  endif()
endforeach()
if(NOT KVX_CPPUMAKER OR NOT EXISTS ${KVX_OFFICE_SDK}/include/cppuhelper/bootstrap.hxx)
  message(FATAL_ERROR "The LibreOffice SDK is missing (cppumaker, its headers or the type libraries under "
                      "${KVX_OFFICE_DIR}): install libreoffice-dev, libreoffice-writer-nogui and "
                      "libreoffice-calc-nogui (tools/test does).")
endif()

set(KVX_UNO_HEADERS ${CMAKE_BINARY_DIR}/uno-headers)
add_custom_command(
  OUTPUT ${KVX_UNO_HEADERS}/stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${KVX_UNO_HEADERS}
  COMMAND ${KVX_CPPUMAKER} -Gc -O${KVX_UNO_HEADERS} ${KVX_OFFICE_TYPES}
  COMMAND ${CMAKE_COMMAND} -E touch ${KVX_UNO_HEADERS}/stamp
  DEPENDS ${KVX_OFFICE_TYPES}
  COMMENT "Generating the UNO headers of the office's types")
add_custom_target(uno_headers DEPENDS ${KVX_UNO_HEADERS}/stamp)

file(GLOB OFFICE_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/platform/office/*.cpp
                                           ${CMAKE_CURRENT_SOURCE_DIR}/platform/office/*.h)
add_library(office STATIC ${OFFICE_SOURCES})
add_dependencies(office uno_headers)
target_include_directories(office PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_include_directories(office SYSTEM PRIVATE ${KVX_OFFICE_SDK}/include ${KVX_UNO_HEADERS})
target_compile_definitions(office PRIVATE UNX GCC LINUX CPPU_ENV=gcc3
                           KVX_OFFICE_PROGRAM_DIR="${KVX_OFFICE_DIR}/program")
target_link_libraries(office PUBLIC Qt6::Core Qt6::Gui Qt6::PrintSupport
  ${KVX_OFFICE_SDK}/lib/libuno_cppuhelpergcc3.so ${KVX_OFFICE_SDK}/lib/libuno_cppu.so
  ${KVX_OFFICE_SDK}/lib/libuno_sal.so ${KVX_OFFICE_SDK}/lib/libuno_salhelpergcc3.so)
# The UNO runtime libraries live in the office's program folder.
target_link_options(office INTERFACE -Wl,-rpath,${KVX_OFFICE_DIR}/program)
