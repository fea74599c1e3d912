# `make package`: a Debian package of exactly what the install rules install,
# its dependencies worked out from the reader's binary by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quenmoor)
set(CPACK_PACKAGE_VERSION 1.83g)
set(CPACK_PACKAGE_VENDOR Dravenholt)
set(CPACK_PACKAGE_CONTACT "Dravenholt <packages@dravenholt.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reader for five lessons that teach the Hebrew alphabet")
set(CPACK_PACKAGE_DESCRIPTION "Quenmoor (Hebrew) is a desktop reader for one book: five lessons in
Hebrew that teach the Hebrew alphabet, with a table of contents. The book is
carried inside the program. The reader lays a lesson out in right-aligned
lines in the font the user chooses, pages and scrolls it, and remembers
where the user left off.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://dravenholt.example/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The reader runs on a Wayland desktop through Qt's Wayland platform plugin,
# which it does not link against; on X11 it needs none.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEB_COMPONENT_INSTALL OFF)
include(CPack)
