# Installing and packaging. Included at the end of the top-level CMakeLists.txt,
# once every program target exists.
include(GNUInstallDirs)

set(TASQUELO_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/tasquelo)

install(TARGETS tasquelo-readings RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET tasquelo)
  install(TARGETS tasquelo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# A stripping install (the package's) also drops the compiler's version note,
# as Debian's own stripping does; plain strip keeps it.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    file(GLOB programs \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tasquelo*\")
    foreach(program IN LISTS programs)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment \"\${program}\" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()
")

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
# The pages as man shows them: no formatter warning, no stray space in the
# Japanese text, and the English ones readable on a terminal without UTF-8.
find_program(MAN_PROGRAM man)
if(MAN_PROGRAM)
  add_test(NAME man_pages_render COMMAND ${CMAKE_CURRENT_LIST_DIR}/check-man-pages.sh ${CMAKE_CURRENT_LIST_DIR})
endif()
# What Debian asks of every package's doc folder: the licence in the
# machine-readable copyright format, and the changelog of a native package,
# compressed like the man pages.
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/tasquelo)
set(changelog_built ${CMAKE_BINARY_DIR}/packaging/changelog)
add_custom_command(OUTPUT ${changelog_built}.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/changelog ${changelog_built}
  COMMAND gzip -9nf ${changelog_built}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog
  VERBATIM)
add_custom_target(changelog ALL DEPENDS ${changelog_built}.gz)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${changelog_built}.gz DESTINATION ${doc_dir})
# Each override there says why the tag does not apply to us.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME tasquelo)

# The user's guide keeps its links: the pages and pictures it points to sit
# beside it as in the sources (packaging/check-package.sh follows every
# link). Its LICENSE is a link to the copyright file, which holds the same
# licence: Debian wants it written there once.
install(FILES ${PROJECT_SOURCE_DIR}/README.ja.md DESTINATION ${doc_dir} OPTIONAL)
install(FILES ${PROJECT_SOURCE_DIR}/docs/table-guide.md ${PROJECT_SOURCE_DIR}/docs/screenshot.png
  ${PROJECT_SOURCE_DIR}/docs/study-sheet.png ${PROJECT_SOURCE_DIR}/docs/read-mode.png
  ${PROJECT_SOURCE_DIR}/docs/read-mode-zoomed.png DESTINATION ${doc_dir}/docs OPTIONAL)
# The folder is otherwise made only when building: a first configure needs it.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
file(CREATE_LINK copyright ${CMAKE_BINARY_DIR}/packaging/LICENSE SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/packaging/LICENSE DESTINATION ${doc_dir})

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
  # The libraries come from the programs' links (Qt's X11 platform plugin and
  # ibus input come with libqt6gui6); these are used at run time only: Qt's
  # Japanese translations (the dialogs' buttons and captions), a font that has
  # both kana and Spanish letters, and Qt's SVG plugins (the window's icon).
  # Japanese input under fcitx5 and a Wayland session without XWayland need
  # Qt plugins of their own. Reading aloud needs Qt's speech library (also
  # found by shlibdeps; named so that it stays), and to be heard, its
  # speech-dispatcher plugin and Spanish voices: without them the editor
  # works and says what to install.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "qt6-translations-l10n, fonts-noto-cjk | fonts-japanese-gothic, libqt6svg6, libqt6texttospeech6")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
      "fcitx5-frontend-qt6, qt6-wayland, qt6-speech-speechd-plugin, speech-dispatcher-espeak-ng")
endif()
include(CPack)

# The package test builds a .deb from this build and looks inside it: only
# from a build fit to ship, optimised and hardened. Sanitizer builds' programs
# also depend on the sanitizer runtime.
if(TASQUELO_HARDENING_FLAGS)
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
