# What `cmake --install` puts where, and the Debian package CPack makes of it. Every install rule
# of the project is here.
#
#   bin/qshost                      the stand-in host
#   lib/jukelet/Jukelet.uqsx        the module, the shared libraries it and qshost load, and
#   lib/jukelet/Jukelet.pdf         the manual, beside the module where the editor's Help opens it
#   share/jukelet/demo/             the media of `qshost demo`
#   share/doc/jukelet/              the READMEs (with the README's pictures), a link to the manual,
#                                   the copyright notice and the changelog
#   share/man/man1/qshost.1.gz      qshost's manual page
#
# Run paths are relative to each file ($ORIGIN), so the tree works from any prefix and any
# current folder.

set(JUKELET_INSTALL_LIBDIR "lib/jukelet")
set(JUKELET_INSTALL_DEMODIR "share/jukelet/demo")
set(JUKELET_INSTALL_DOCDIR "share/doc/jukelet")

# Our shared libraries that the module or qshost need at run time; each is installed beside the
# module. One line per library target.
set(JUKELET_RUNTIME_LIBRARIES
  jk_platform # the platform layer, one copy per process for qshost, the module and UxTheme
  jk_platform_qt # its window-system part
  UxTheme # the visual-styles library, loaded by name from beside the module
)

# qshost finds the installed module and demo media relative to itself.
target_compile_definitions(qshost_objects PRIVATE
  JUKELET_INSTALLED_MODULE_DIR="../${JUKELET_INSTALL_LIBDIR}"
  JUKELET_INSTALLED_DEMO_DIR="../${JUKELET_INSTALL_DEMODIR}")

set_target_properties(qshost PROPERTIES INSTALL_RPATH "$ORIGIN/../${JUKELET_INSTALL_LIBDIR}")
set_target_properties(Jukelet ${JUKELET_RUNTIME_LIBRARIES} PROPERTIES INSTALL_RPATH "$ORIGIN")
# RUNPATH rather than RPATH: LD_LIBRARY_PATH keeps its say over the installed tree.
foreach(_target qshost Jukelet ${JUKELET_RUNTIME_LIBRARIES})
  target_link_options(${_target} PRIVATE "LINKER:--enable-new-dtags")
endforeach()

install(TARGETS qshost RUNTIME DESTINATION bin)
install(TARGETS Jukelet ${JUKELET_RUNTIME_LIBRARIES}
  LIBRARY DESTINATION "${JUKELET_INSTALL_LIBDIR}"
  RUNTIME DESTINATION "${JUKELET_INSTALL_LIBDIR}")

if(TARGET manual)
  install(FILES "${JUKELET_MANUAL_PDF}" DESTINATION "${JUKELET_INSTALL_LIBDIR}")
  # The documentation folder points at the one copy; the link is relative, like the run paths.
  install(CODE "
    set(_doc \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${JUKELET_INSTALL_DOCDIR}\")
    file(MAKE_DIRECTORY \"\${_doc}\")
    file(CREATE_LINK \"../../../${JUKELET_INSTALL_LIBDIR}/Jukelet.pdf\" \"\${_doc}/Jukelet.pdf\" SYMBOLIC)
    message(STATUS \"Installing: \${_doc}/Jukelet.pdf (link)\")")
endif()

install(FILES
  res/demo/track1.mp3 res/demo/track2.mp3 res/demo/track3.mp3
  res/demo/cover1.jpg res/demo/cover2.jpg res/demo/cover3.jpg
  DESTINATION "${JUKELET_INSTALL_DEMODIR}")
install(FILES README.md DESTINATION "${JUKELET_INSTALL_DOCDIR}")
# The README's pictures, at the same relative place as in the source tree.
install(DIRECTORY docs/images DESTINATION "${JUKELET_INSTALL_DOCDIR}/docs" FILES_MATCHING PATTERN "*.png")
install(FILES host/README.md DESTINATION "${JUKELET_INSTALL_DOCDIR}" RENAME qshost.md)
# What a Debian system expects of every package: the copyright notice and the changelog beside
# the documentation (compressed as Debian does: best, without name or time), and a manual page.
install(FILES cmake/debian/copyright DESTINATION "${JUKELET_INSTALL_DOCDIR}")
foreach(_page changelog qshost.1)
  execute_process(COMMAND gzip -9nc "${CMAKE_SOURCE_DIR}/cmake/debian/${_page}"
    OUTPUT_FILE "${CMAKE_BINARY_DIR}/${_page}.gz" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  cmake/debian/changelog cmake/debian/qshost.1)
install(FILES "${CMAKE_BINARY_DIR}/changelog.gz" DESTINATION "${JUKELET_INSTALL_DOCDIR}")
install(FILES "${CMAKE_BINARY_DIR}/qshost.1.gz" DESTINATION share/man/man1)

# The Debian package: `cpack -G DEB` in the build folder. dpkg-shlibdeps names the packages of the
# linked libraries; the rest are what the programs start at run time.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "jukelet")
set(CPACK_PACKAGE_VENDOR "Jukelet")
# A reserved domain: the package names no address that could be written to.
set(CPACK_PACKAGE_CONTACT "Jukelet developers <jukelet@jukelet.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Audio-player element with playlist, and its stand-in host")
# One line each, below the 80 columns Debian allows.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "The Jukelet element module for a web-page builder; qshost, the stand-in host\n"
  "that loads it, edits its players and publishes sites; the user manual and the\n"
  "demo media.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "sound")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries lie in a private folder (lib/jukelet), found through the programs' run paths, so
# the package runs no ldconfig: CPack writes its ldconfig scripts only when none are given, and a
# named script that does not exist adds nothing to the package.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
  "${CMAKE_BINARY_DIR}/no-maintainer-scripts/postinst;${CMAKE_BINARY_DIR}/no-maintainer-scripts/postrm")
# The package carries programs, not debugging data.
set(CPACK_STRIP_FILES TRUE)
# The Qt platform plugins (offscreen and the window systems), Help's xdg-open, the fonts the
# editor and the preview draw with.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, xdg-utils, fonts-liberation | fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "chromium | firefox-esr")
include(CPack)
