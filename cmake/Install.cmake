# Installing the game as a distribution would ship it: the executable in bin/, its content
# (the authored files and what the tools generated) in share/hidden-objects/, where the
# executable finds it relative to itself; a desktop entry, icons drawn from the game's art,
# AppStream metainfo, a section-6 manual page made from --help, and the documents.
# `cpack` (package preset) packs the same into a Debian package.
install(TARGETS hidden-objects RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content DESTINATION ${HO_DATA_INSTALL_DIR}
        PATTERN ATTRIBUTION.md EXCLUDE PATTERN themes.json EXCLUDE)
# The level sources (.tmj, with the whole pictures they show in map/) are the level build's
# input, the icons go to the icon theme.
install(DIRECTORY ${HO_GENERATED_DIR}/ DESTINATION ${HO_DATA_INSTALL_DIR}/generated
        PATTERN icons EXCLUDE PATTERN *.tmj EXCLUDE PATTERN map EXCLUDE PATTERN .stamp EXCLUDE)

install(FILES packaging/hidden-objects.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${HO_GENERATED_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_SOURCE_DIR}/node_modules/openmoji/color/svg/1F50D.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME hidden-objects.svg)
set(HO_METAINFO ${CMAKE_BINARY_DIR}/packaging/net.hiddenobjects.hiddenobjects.metainfo.xml)
configure_file(packaging/hidden-objects.metainfo.xml.in ${HO_METAINFO} @ONLY)
install(FILES ${HO_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page is the program's own --help and --version, through help2man, with the
# environment and files sections from packaging/hidden-objects.h2m.
find_program(HO_HELP2MAN help2man REQUIRED)
set(HO_MANPAGE ${CMAKE_BINARY_DIR}/packaging/hidden-objects.6)
add_custom_command(
  OUTPUT ${HO_MANPAGE}
  COMMAND ${HO_HELP2MAN} --no-info --section=6 --name=${PROJECT_DESCRIPTION}
          --include=${CMAKE_SOURCE_DIR}/packaging/hidden-objects.h2m --output=${HO_MANPAGE}
          $<TARGET_FILE:hidden-objects>
  DEPENDS hidden-objects ${CMAKE_SOURCE_DIR}/packaging/hidden-objects.h2m
  COMMENT "Writing the manual page")
add_custom_target(manpage ALL DEPENDS ${HO_MANPAGE})
install(FILES ${HO_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

install(FILES README.md content/ATTRIBUTION.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package. Its library dependencies are read off the executable (dpkg-shlibdeps),
# so they follow the link chosen (shared by default, HO_STATIC_LIBS for fewer); the font
# is the one the text is set in, libcurl the one the remote settings are fetched with
# (loaded when first used, so the executable does not name it).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hidden-objects)
set(CPACK_PACKAGE_VENDOR "Hidden Objects")
set(CPACK_PACKAGE_CONTACT "Hidden Objects developers <developers@hiddenobjects.net>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGE_DESCRIPTION "Find the objects hidden in the picture: four areas a level, help items, doodle and premium levels and two timed challenges.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libcurl4 (>= 7.85)")
# The pictures are compressed already; gzip packs as small as xz here, many times faster.
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
include(CPack)
