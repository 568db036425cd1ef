# The Debian package, made by CPack from the install rules (scripts/package.sh). CPack reuses
# the build tree as it stands, so a package is made in seconds and always holds what
# `cmake --install` would; dpkg-shlibdeps works out the libraries it depends on.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Korvelt)
set(CPACK_PACKAGE_CONTACT "Korvelt <velmora@korvelt.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "falling-block puzzle that uncovers photographs")
# Debian's extended description, lines under 80 characters (CPack indents them by one).
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Pieces of four cells fall into a well ten cells wide. Every removed row"
       "scores a point and uncovers one band of a photograph beside the well."
       "Twenty-two rows finish a level. Ten levels, ten photographs, each level a"
       "little faster.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VELMORA_WEB_ADDRESS})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Chinese, Japanese and Korean texts need a face with their glyphs; without one the game shows
# them in English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk | fonts-droid-fallback")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
