# The four template sets of the data folder (00/, 10/, 11/, 01/: VAT, advertising tax) with a
# placeholder for every default template file (data/defaulttemplates.cpp names them) until the
# real templates are installed. Users edit their templates there: a file present is never replaced.
install(CODE [[
  set(kvx_template_files schet.xls schet_sm.xls nalog.xls nalog_sm.xls nalog-kor.xls rashod.xls
      rashod_sm.xls plat_1.frf plat_2.frf act.xls dog_1sum.doc dog_2sum.doc)
  foreach(set 00 10 11 01)
    set(folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/data/${set}")
    file(MAKE_DIRECTORY "${folder}")
    foreach(name IN LISTS kvx_template_files)
      if(NOT EXISTS "${folder}/${name}")
        file(WRITE "${folder}/${name}" "")
      endif()
    endforeach()
  endforeach()
]])
