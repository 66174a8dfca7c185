# Installation in the standard places, and a Debian package through CPack.
# Games go to games/ (/usr/games in the package); the sounds stay in
# share/komayuki/sounds, which the program finds as ../share/komayuki/sounds
# from its own folder wherever the prefix puts it.
set(KOMAYUKI_GAMESDIR games)
install(TARGETS komayuki RUNTIME DESTINATION ${KOMAYUKI_GAMESDIR})
install(FILES komayuki.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES io.github.komayuki.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/assets/pictures/icon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME komayuki.png)
install(FILES ${PROJECT_SOURCE_DIR}/assets/pictures/icon64.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps RENAME komayuki.png)

# Binding every symbol at start lets the loader make the whole GOT read-only.
target_link_options(komayuki PRIVATE LINKER:-z,now)

# The copyright file in Debian's machine-readable format, its licence text
# taken from LICENSE so that the two never differ.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(FIND "${licence}" "Permission" start)
string(SUBSTRING "${licence}" ${start} -1 licence)
string(STRIP "${licence}" licence)
string(REGEX REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REGEX REPLACE "\n" "\n " licence "${licence}")
set(licence_text " ${licence}")
configure_file(package/copyright.in ${CMAKE_CURRENT_BINARY_DIR}/package/copyright @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/package/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The changelog and the manual pages, compressed as Debian ships them: the
# best compression, and no name or time stamp so that builds are identical.
set(compressed "")
foreach(pair "package/changelog|${CMAKE_INSTALL_DOCDIR}"
             "komayuki.6|${CMAKE_INSTALL_MANDIR}/man6"
             "${PROJECT_SOURCE_DIR}/tools/solve/komayuki-solve.6|${CMAKE_INSTALL_MANDIR}/man6")
  string(REPLACE "|" ";" fields "${pair}")
  list(GET fields 0 source)
  list(GET fields 1 destination)
  get_filename_component(source ${source} ABSOLUTE)
  get_filename_component(name ${source} NAME)
  set(copy ${CMAKE_CURRENT_BINARY_DIR}/package/${name})
  add_custom_command(
    OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND gzip -9nf ${copy}
    DEPENDS ${source}
    VERBATIM)
  list(APPEND compressed ${copy}.gz)
  install(FILES ${copy}.gz DESTINATION ${destination})
endforeach()
add_custom_target(komayuki_compressed_docs ALL DEPENDS ${compressed})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME komayuki)
set(CPACK_PACKAGE_VENDOR "KOMAYUKI developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sliding puzzle with Shogi pieces")
set(CPACK_PACKAGE_DESCRIPTION
    "Each of seven rounds lays a handful of Shogi pieces on a wooden 9 x 9 board.
Every piece moves by its ordinary Shogi rule, but only onto the one empty
cell of the puzzle, and nothing is ever captured. Bring the king onto the
goal cell outlined in red; clearing a round opens the next one. A little
orange figure beside the board cheers, warns and despairs with the player.

The package also holds komayuki-solve, which prints the fewest moves and one
shortest solution of every round.")
set(CPACK_PACKAGE_CONTACT "KOMAYUKI developers <komayuki@users.noreply.github.com>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps, but for SDL2, which the program
# loads when its sounds start; the fonts are found through fontconfig at run
# time: Mincho draws the text on the canvas, Gothic the Japanese of the menu
# bar, which uses the desktop's sans-serif face.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, fonts-ipafont-mincho, fonts-ipafont-gothic")
# lintian's informational tags that stay, on both programs:
#   hardening-no-fortify-functions: the project compiles with its own flags,
#     not dpkg-buildflags' CPPFLAGS, so glibc's checked variants
#     (_FORTIFY_SOURCE) are not used;
#   binary-has-unneeded-section .comment: CPack strips with plain `strip`,
#     which keeps the compiler's version notes that dh_strip would remove.
include(CPack)
