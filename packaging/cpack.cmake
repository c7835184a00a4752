# Debian package: make package (cpack -G DEB in the build folder) gives
# galeplot_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME galeplot)
set(CPACK_PACKAGE_VENDOR "Galeplot developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop storm tracker for the western Atlantic")
set(CPACK_PACKAGE_DESCRIPTION
    "Galeplot follows one tropical storm at a time on a map of the western Atlantic,\n"
    "the Gulf of Mexico and the Caribbean: type or import its position reports, step\n"
    "through the track or animate it, keep a city table and a hurricane preparation\n"
    "check list, and print the map. The companion galeplot-tool inspects, converts\n"
    "and renders storm files from the command line.")
list(JOIN CPACK_PACKAGE_DESCRIPTION "" CPACK_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGE_CONTACT "${GALEPLOT_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GALEPLOT_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The Qt libraries come from the programs' own links; the window also needs the
# X11/Wayland platform plugins, which no library pulls in, and the fonts the
# map and the printed page are drawn with. galeplot-tool plot writes SVG through
# Qt's SVG module, named here too so that the tool never lacks it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation, libqt6svg6, ca-certificates")
set(CPACK_STRIP_FILES ON)
include(CPack)
