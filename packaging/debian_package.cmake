# The Debian package, built by scripts/package-deb.sh through CPack.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME drophaven)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Drophaven developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "N in a row against the computer")
set(CPACK_PACKAGE_DESCRIPTION
    "You and the computer take turns dropping pieces into the columns of an upright
grid; a piece falls to the lowest free cell of its column. Whoever first owns a
straight run of cells, across, up and down or along a diagonal, wins.

You choose the grid (3 to 10 columns and rows), the length of the winning run
(3 to 7), how far ahead the computer looks and who starts. Everything is drawn
as a small picture in 256 colours, scaled up crisply in a window and played
with the mouse; the help is a scrolling text screen.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_CUSTOM_INSTALL_VARIABLES "DROPHAVEN_DEBIAN_LAYOUT=TRUE")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DROPHAVEN_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
