# Packaging: `cpack -G DEB` in a build tree makes the Debian package from the
# install rules of each program's folder.

set(CPACK_PACKAGE_NAME kivotal)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Whoever publishes the package names a reachable address here; the default
# is on localhost, which lintian's bogus-mail-host flags (docs/packaging.md).
set(KV_PACKAGE_CONTACT "KIVOTAL developers <kivotal@localhost>"
    CACHE STRING "Maintainer of the Debian package")
set(CPACK_PACKAGE_CONTACT "${KV_PACKAGE_CONTACT}")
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
    if(KV_STATIC_CXX_RUNTIME AND NOT KV_SANITIZE)
        set(CPACK_DEBIAN_PACKAGE_DEPENDS "arj, libc6, libtinfo6")
    else()
        set(CPACK_DEBIAN_PACKAGE_DEPENDS "arj, libc6, libgcc-s1, libstdc++6, libtinfo6")
    endif()
endif()
# The viewer and editor (sensible-pager, sensible-editor), the pager; the
# virus check (clamscan) and the printer spooler.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "sensible-utils, less")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "clamav, lpr")

# Debian's documentation of the package: the copyright file, the changelog of
# a native package, and, while the maintainer is on localhost, the lintian
# override that says so.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${PROJECT_BINARY_DIR}/changelog @ONLY)
kv_gzip_file(${PROJECT_BINARY_DIR}/changelog ${PROJECT_BINARY_DIR}/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
if(KV_PACKAGE_CONTACT MATCHES "@localhost>?$")
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME kivotal)
endif()

set(CPACK_GENERATOR DEB)
include(CPack)
