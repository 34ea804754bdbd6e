# Installing and packaging. Included at the end of the top-level CMakeLists.txt,
# once every program target exists.
include(GNUInstallDirs)

set(TASQUELO_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/tasquelo)

install(TARGETS tasquelo-readings RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET tasquelo)
  install(TARGETS tasquelo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The editor reads table.txt from its current folder; the desktop entry starts
# it in this folder so that it finds the default table.
install(FILES ${PROJECT_SOURCE_DIR}/table.txt DESTINATION ${TASQUELO_SHARE_DIR} OPTIONAL)
if(EXISTS ${PROJECT_SOURCE_DIR}/tables)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/tables/ DESTINATION ${TASQUELO_SHARE_DIR}/tables
    FILES_MATCHING PATTERN "*.txt")
endif()

# The editor's desktop entry, icon and man pages come only with the editor.
if(TARGET tasquelo)
  # The entry's Path must name the folder where the table ends up, which is
  # only known when installing: a package is built with its own prefix (/usr),
  # not the one the build was configured with.
  set(desktop_template ${CMAKE_CURRENT_LIST_DIR}/tasquelo.desktop.in)
  set(desktop_staging ${CMAKE_BINARY_DIR}/packaging/tasquelo.desktop)
  install(CODE "
    set(TASQUELO_DATA_DIR \"\${CMAKE_INSTALL_PREFIX}/${TASQUELO_SHARE_DIR}\")
    configure_file(\"${desktop_template}\" \"${desktop_staging}\" @ONLY)
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
         TYPE FILE FILES \"${desktop_staging}\")
  ")
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/tasquelo.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  set(programs tasquelo tasquelo-readings)
else()
  set(programs tasquelo-readings)
endif()

# Man pages, in English and in Japanese, installed compressed as Debian's man
# expects them (-n keeps the time stamp out, so builds give the same bytes).
set(man_pages_built)
foreach(program IN LISTS programs)
  foreach(language IN ITEMS en ja)
    if(language STREQUAL "en")
      set(folder "") # English pages are the default ones
    else()
      set(folder ${language}/)
    endif()
    set(source ${CMAKE_CURRENT_LIST_DIR}/${folder}${program}.1)
    set(built ${CMAKE_BINARY_DIR}/packaging/man/${folder}${program}.1)
    add_custom_command(OUTPUT ${built}.gz
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${built}
      COMMAND gzip -9nf ${built}
      DEPENDS ${source}
      VERBATIM)
    list(APPEND man_pages_built ${built}.gz)
    install(FILES ${built}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${folder}man1)
  endforeach()
endforeach()
add_custom_target(man_pages ALL DEPENDS ${man_pages_built})
# The user's guide keeps its links: the pages it points to sit beside it as in
# the sources.
install(FILES ${PROJECT_SOURCE_DIR}/README.ja.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tasquelo OPTIONAL)
install(FILES ${PROJECT_SOURCE_DIR}/docs/table-guide.md ${PROJECT_SOURCE_DIR}/docs/screenshot.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tasquelo/docs OPTIONAL)

# cpack -G DEB
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tasquelo)
set(CPACK_PACKAGE_VENDOR "Tasquelo developers")
set(CPACK_PACKAGE_CONTACT "Tasquelo developers <tasquelo@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text editor that writes the katakana reading under Spanish text")
set(CPACK_PACKAGE_DESCRIPTION "A desktop text editor for Japanese-speaking readers of Spanish: one
command (Ctrl+R) writes the pronunciation in katakana under every line of
Spanish text, following the rules of an editable table. The interface is in
Japanese. Also contains tasquelo-readings, which does the same for whole
files on the command line and checks reading tables.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET tasquelo)
  # The libraries come from the programs' links; these are used at run time
  # only: Qt's X11 platform plugin (without it no window opens), Qt's Japanese
  # translations (the dialogs' buttons and captions), a font that has both
  # kana and Spanish letters, and Qt's SVG plugins (the window's icon).
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-noto-cjk, libqt6svg6")
endif()
include(CPack)

# The package test builds a .deb from this build and looks inside it. Not in
# sanitizer builds: their programs depend on the sanitizer runtime.
if(NOT TASQUELO_SANITIZE)
  find_program(DPKG_DEB dpkg-deb)
  find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(DPKG_DEB AND DPKG_SHLIBDEPS)
    if(TARGET tasquelo)
      set(expect_gui 1)
    else()
      set(expect_gui 0)
    endif()
    add_test(NAME debian_package
      COMMAND ${CMAKE_CURRENT_LIST_DIR}/check-package.sh ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR} ${expect_gui})
    set_tests_properties(debian_package PROPERTIES TIMEOUT 120)
  endif()
endif()
