# The Debian package: cpack -G DEB in the build folder (see the README).
set(CPACK_PACKAGE_NAME spandle)
set(CPACK_PACKAGE_VENDOR "The Spandle developers")
set(CPACK_PACKAGE_CONTACT "The Spandle developers <spandle@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "letter-placement puzzles: play, solve and build them")
# Lines of at most 80 characters, as Debian asks; joined whole, the ";" in the text kept.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Spandle is a puzzle game on a small grid. Fill the blank cells with the\n"
    "remaining letters so that no two touching cells hold the same letter or\n"
    "letters next to each other in the alphabet. It plays, verifies, solves and\n"
    "counts puzzles, builds new ones and keeps a library of named puzzles;\n"
    "spandle-solve checks a library from the command line.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${SPANDLE_HOMEPAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation")
set(CPACK_GENERATOR DEB)
include(CPack)
