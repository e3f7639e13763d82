# The Debian package: `cpack -G DEB` in a release tree (scripts/build-package.sh).
# Dependencies come from dpkg-shlibdeps over the installed viewer, so they follow
# whatever Qt the machine builds against.
include(GNUInstallDirs)
set(TW_PACKAGE_NAME tarnwick-map)
set(TW_PACKAGE_REVISION 1)
set(TW_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${TW_PACKAGE_NAME})

# Debian wants a copyright file and a changelog in every package's doc folder,
# and manual pages gzipped; gzip -n leaves out the time stamp, so that two
# builds give the same bytes.
function(tw_gzip Source Gzipped)
  get_filename_component(Name ${Source} NAME)
  configure_file(${Source} ${PROJECT_BINARY_DIR}/packaging/${Name} @ONLY)
  execute_process(COMMAND gzip -9nf ${PROJECT_BINARY_DIR}/packaging/${Name}
                  COMMAND_ERROR_IS_FATAL ANY)
  set(${Gzipped} ${PROJECT_BINARY_DIR}/packaging/${Name}.gz PARENT_SCOPE)
endfunction()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${TW_DOC_DIR})
tw_gzip(${PROJECT_SOURCE_DIR}/packaging/changelog.Debian Changelog)
install(FILES ${Changelog} DESTINATION ${TW_DOC_DIR})
tw_gzip(${PROJECT_SOURCE_DIR}/packaging/tarnwick-map.1 ManPage)
install(FILES ${ManPage} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${TW_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Upper Tarnwick Friends Meeting")
set(CPACK_PACKAGE_CONTACT "Tarnwick Map maintainers <maintainers@tarnwick.example>")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TW_PACKAGE_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Fonts for names in any script (Debian 12's Noto): fonts-noto-core has every
# script but Chinese, Japanese and Korean, which fonts-noto-cjk adds. Not
# fonts-noto-extra (more weights of the same faces, 330 MB) nor the whole
# fonts-noto set.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-core, fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tarnwick.example/")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The summary is the synopsis line; CPack puts it before the long text.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "map and burial records of the Upper Tarnwick Friends cemetery")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tarnwick Map shows the surveyed plan of the Upper Tarnwick Friends Meeting
House Cemetery and its burial records: an overview of the whole ground, a
zoomable detail map of the stones with their family names, a search of the
records by family and individual, a people list whose graves are circled on
both maps, and printed maps and people pages.
.
It works with the keyboard alone and with a screen reader.")

include(CPack)
