# cmake --install BUILD --prefix P lays the game out as a Linux game is installed:
#   P/bin/merge-idle                       the binary
#   P/share/merge-idle/                    its own files (the assets; the binary looks for them
#                                          at ../share/merge-idle beside itself, so the folders
#                                          are fixed here rather than taken from GNUInstallDirs)
#   P/share/applications/ID.desktop        the menu entry
#   P/share/metainfo/ID.metainfo.xml       what software centres show (AppStream)
#   P/share/icons/hicolor/NxN/apps/ID.png  the icon, drawn from the game's own art at each size
#   P/share/man/man6/merge-idle.6.gz       the manual page
#   P/share/doc/merge-idle/LICENSE         the licence
# and `cpack -G DEB` (scripts/package) makes the same tree, under /usr, into a .deb whose
# dependencies come from the shared libraries the binary links.

# The reverse-DNS name desktops and software centres know the game by.
set(MI_APP_ID "org.mergeidle.merge_idle")
# Where the game is presented; the AppStream screenshots are published under it.
set(MI_HOMEPAGE_URL "https://merge-idle.example" CACHE STRING "The game's home page")
set(MI_RELEASE_DATE "2027-01-02")
set(MI_ICON_SIZES 16 24 32 48 64 128 256 512)

set(packaging "${PROJECT_SOURCE_DIR}/packaging")
set(made "${PROJECT_BINARY_DIR}/packaging")

install(TARGETS merge-idle RUNTIME DESTINATION bin)
install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/" DESTINATION share/merge-idle)

configure_file("${packaging}/merge-idle.desktop.in" "${made}/${MI_APP_ID}.desktop" @ONLY)
install(FILES "${made}/${MI_APP_ID}.desktop" DESTINATION share/applications)
configure_file("${packaging}/merge-idle.metainfo.xml.in" "${made}/${MI_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${made}/${MI_APP_ID}.metainfo.xml" DESTINATION share/metainfo)

# Every size in one run of make_app_icon: the art is drawn once.
set(icon_args "")
set(icon_files "")
foreach(size IN LISTS MI_ICON_SIZES)
  set(icon "${made}/icons/${size}x${size}/apps/${MI_APP_ID}.png")
  file(MAKE_DIRECTORY "${made}/icons/${size}x${size}/apps")
  list(APPEND icon_args "${icon}" ${size})
  list(APPEND icon_files "${icon}")
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND make_app_icon ${icon_args}
  DEPENDS make_app_icon "${PROJECT_SOURCE_DIR}/assets/config/art.json"
  COMMENT "Drawing the desktop icon at each installed size"
  VERBATIM)
add_custom_target(desktop_icons ALL DEPENDS ${icon_files})
install(DIRECTORY "${made}/icons/" DESTINATION share/icons/hicolor)

# Manual pages are installed compressed; -n keeps the file the same from build to build.
add_custom_command(OUTPUT "${made}/merge-idle.6.gz"
  COMMAND gzip -9 -n -c "${packaging}/merge-idle.6" > "${made}/merge-idle.6.gz"
  DEPENDS "${packaging}/merge-idle.6"
  VERBATIM)
add_custom_target(manual_page ALL DEPENDS "${made}/merge-idle.6.gz")
install(FILES "${made}/merge-idle.6.gz" DESTINATION share/man/man6)

install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION share/doc/merge-idle)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME merge-idle)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "idle merge game played in portrait on a 2D board")
set(CPACK_PACKAGE_DESCRIPTION "New elements appear on the board on a timer; drag one onto another of the same rank to
merge the two into the next rank. Every element earns money on a tick, and the money buys
upgrades. Boosters, surprise gifts, a piggy bank and a thief interrupt play.")
set(CPACK_PACKAGE_CONTACT "The merge-idle developers <developers@merge-idle.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL "${MI_HOMEPAGE_URL}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries come from dpkg-shlibdeps on the binary; the fonts the art and the text are
# drawn with are read by path (assets/config/art.json), which no linker can see.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-color-emoji, fonts-dejavu-core")
# The window SDL draws its error messages in (another game on the same save) uses X core fonts.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xfonts-base")
include(CPack)
