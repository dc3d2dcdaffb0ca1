# Where an installed kovri puts its parts. The programs find each other by
# their places relative to <prefix>/bin, so any prefix works:
#   bin/                      the program and the three terminal tools
#   lib/kovri/plugin/*.so     the plug-ins
#   lib/kovri/rar/rar         the archiver
#   share/kovri/              the read-only template of a user's program folder
# The libraries below the program are linked in statically, so nothing but the
# plug-ins is loaded at run time and no RUNPATH is needed.
include(GNUInstallDirs)

set(KOVRI_INSTALL_LIB ${CMAKE_INSTALL_LIBDIR}/kovri)
# lib/kovri, not the multiarch lib/<triplet>: the folder is the program's own.
if(CMAKE_INSTALL_LIBDIR MATCHES "/")
  set(KOVRI_INSTALL_LIB lib/kovri)
endif()
set(KOVRI_INSTALL_TEMPLATE ${CMAKE_INSTALL_DATADIR}/kovri)

install(TARGETS kovri kovri-db kovri-calendar kovri-aquarium
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS kovri_web kovri_tembral kovri_aquarium
        LIBRARY DESTINATION ${KOVRI_INSTALL_LIB}/plugin)
install(TARGETS rar RUNTIME DESTINATION ${KOVRI_INSTALL_LIB}/rar)

# The template is made afresh by the demo generator at install time, never
# copied from the build's program folder, which a developer may have changed.
install(CODE "
  set(template \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${KOVRI_INSTALL_TEMPLATE}\")
  file(REMOVE_RECURSE \"\${template}\")
  execute_process(
    COMMAND \"$<TARGET_FILE:kovri-demo>\" \"${CMAKE_SOURCE_DIR}/demo\" \"\${template}\"
            --installed \"\${CMAKE_INSTALL_PREFIX}/${KOVRI_INSTALL_TEMPLATE}\"
                        \"\${CMAKE_INSTALL_PREFIX}/${KOVRI_INSTALL_LIB}/rar\"
    RESULT_VARIABLE made)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR \"The template of the program folder could not be made\")
  endif()
  message(STATUS \"Installing: \${template}\")
")

# The menu entry and the software centres' description. Screenshots there must
# be web addresses: they are listed only when the address where the files of
# docs/screenshots are published is given (-DKOVRI_SCREENSHOT_URL=https://...).
set(app org.kovri.Zelvora)
set(KOVRI_SCREENSHOT_URL "" CACHE STRING "Web folder holding the files of docs/screenshots")
set(KOVRI_SCREENSHOTS "")
if(KOVRI_SCREENSHOT_URL)
  set(shots "recipes-default.png|Рецепты" "fish-default.png|Аквариумные рыбки"
            "holidays-default.png|Праздники, луна и солнце" "houseplants-default.png|Комнатные растения")
  string(APPEND KOVRI_SCREENSHOTS "  <screenshots>\n")
  set(kind " type=\"default\"")
  foreach(shot ${shots})
    string(REPLACE "|" ";" parts "${shot}")
    list(GET parts 0 file)
    list(GET parts 1 caption)
    string(APPEND KOVRI_SCREENSHOTS "    <screenshot${kind}>\n      <caption>${caption}</caption>\n"
           "      <image>${KOVRI_SCREENSHOT_URL}/${file}</image>\n    </screenshot>\n")
    set(kind "")
  endforeach()
  string(APPEND KOVRI_SCREENSHOTS "  </screenshots>\n")
endif()
configure_file(${CMAKE_SOURCE_DIR}/packaging/${app}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${app}.metainfo.xml @ONLY)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${app}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${app}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
set(id kovri)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${id}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(page kovri kovri-db kovri-calendar kovri-aquarium)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/man/${page}.1
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# PNG icons drawn from the SVG at build time, where a converter is at hand.
find_program(KOVRI_RSVG rsvg-convert)
if(KOVRI_RSVG)
  set(pngs)
  foreach(size 16 22 24 32 48 64 128 256)
    set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${id}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
      COMMAND ${KOVRI_RSVG} -w ${size} -h ${size} -o ${png} ${CMAKE_SOURCE_DIR}/packaging/${id}.svg
      DEPENDS ${CMAKE_SOURCE_DIR}/packaging/${id}.svg VERBATIM)
    list(APPEND pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(kovri_icons ALL DEPENDS ${pngs})
endif()
