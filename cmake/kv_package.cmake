# Packaging: `cpack -G DEB` in a build tree makes the Debian package from the
# install rules of each program's folder.

set(CPACK_PACKAGE_NAME kivotal)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "KIVOTAL team <kivotal@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen menu front end for the ARJ archiver")
set(CPACK_PACKAGE_DESCRIPTION
    "KIVOTAL runs ARJ commands from menus on an 80 x 25 text screen: pick an\n\
operation from the menu bar, switches from the switch menus, the archive and\n\
the files from a directory browser or from the archive's own contents, and\n\
KIVOTAL composes the command line and runs the real arj. The launcher kv\n\
starts KIVOTAL or hands its arguments to arj; arjsort reorders an archive.")
set(CPACK_PACKAGE_FILE_NAME "kivotal_${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# arj is what KIVOTAL drives; the libraries the binaries link are added by
# dpkg-shlibdeps where it is installed (dpkg-dev), else named here.
find_program(KV_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(KV_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "arj")
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "arj, libc6, libgcc-s1, libstdc++6, libtinfo6")
endif()
# The viewer and editor (sensible-pager, sensible-editor), the pager; the
# virus check (clamscan) and the printer spooler.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "sensible-utils, less")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "clamav, lpr")

set(CPACK_GENERATOR DEB)
include(CPack)
