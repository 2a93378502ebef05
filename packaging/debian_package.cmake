# The Debian package that `make package` builds with CPack: what is
# installed, under /usr, with the dependencies dpkg-shlibdeps finds in the
# binaries and the font the PDF printouts are set in.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tafelino)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_CONTACT "The tafelino developers <tafelino@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "restaurant menu cards and daily card in the terminal")
set(CPACK_PACKAGE_DESCRIPTION
  "Keeps the menu of a restaurant: up to 999 items (dishes, drinks, text lines)
with number, three text lines, product group and price, 68 product groups,
99 menu cards and a daily card, printed on an Epson ESC/P printer (a device,
CUPS, a network printer or PDF files), and a backup onto a USB stick.
It is the Linux successor of the DOS program TAFELINO.EXE 1.1: every screen
(in German), key and data file is as it was.
tafelino-escp2pdf turns a spool file of its printouts into a PDF;
tafelino-export writes the price list as a table while the program runs.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
include(CPack)
