# The Debian package, made by `make package` (CPack's DEB generator) in the
# preset "package": prefix /usr, release build, stripped.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zentora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Zentora contributors")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
# zentora_4.1_amd64.deb
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZENTORA_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The first line is the synopsis, the rest the extended description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "drill in naming inorganic compounds and writing formulas
Zentora shows the formula of an inorganic compound and asks for its name,
or shows the name and asks for the formula. It checks the answer to the
letter, accepts the legitimate alternative names, and answers a wrong
attempt with a diagnosis of the typical error. Trainings are timed and
scored, and the best results go on a top-ten list.
.
The program speaks Danish.")

# The libraries the program links come from dpkg-shlibdeps. It cannot see
# what Qt loads at run time: the X11 platform plugin, the SQLite driver the
# help engine opens its files with, and the Liberation fonts that stand in
# for Arial in the formulas.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6sql6-sqlite, fonts-liberation")
# Qt's own dialogs and buttons in Danish; the program runs without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

# Files and folders get 0644 and 0755 whatever the umask of the build.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
