# Installation in the standard places, and a .deb through CPack.
install(TARGETS komayuki RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES komayuki.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES io.github.komayuki.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/assets/pictures/icon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME komayuki.png)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME komayuki)
set(CPACK_PACKAGE_VENDOR "KOMAYUKI")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sliding puzzle with Shogi pieces")
set(CPACK_PACKAGE_CONTACT "KOMAYUKI developers <komayuki@users.noreply.github.com>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-mincho")
include(CPack)
