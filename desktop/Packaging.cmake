# One Debian package per program through CPack, each at its program's
# version: scripts/package packs them one at a time
# (cpack -G DEB -D CPACK_COMPONENTS_ALL=<program>). dpkg-shlibdeps declares
# the libraries the program links; the rest of what it needs at run time is
# named here.
get_property(programs GLOBAL PROPERTY PT_PROGRAMS)

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${programs})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_VENDOR "Plot template developers")
set(CPACK_PACKAGE_CONTACT "Plot template developers <developers@plot-template.invalid>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The X platform plugin and the SVG icon engine; recommended, the fonts of
# the default figure font and the Wayland plugin (without it Qt runs on
# XWayland). The hicolor theme, the desktop and the MIME databases take the
# new files in through their own packages' triggers.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic, qt6-wayland, hicolor-icon-theme, shared-mime-info, desktop-file-utils")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Plotting program made from the plot template")

set(CPACK_DEBIAN_TRINEL_PACKAGE_NAME trinel)
set(CPACK_COMPONENT_TRINEL_DESCRIPTION "Draws triangle meshes with element and node numbers
 trinel opens triangle-mesh files (node coordinates and three-node
 elements) and draws every element with its element number at its centroid
 and its node numbers at its corners, on a paper-sized picture that can be
 scrolled, zoomed, copied, printed and exported as PNG, SVG or PDF.")
set(CPACK_DEBIAN_PLOT_PACKAGE_NAME plot)
set(CPACK_DEBIAN_PLOT_PACKAGE_SECTION graphics)
# plotutils has a program of the same name.
set(CPACK_DEBIAN_PLOT_PACKAGE_CONFLICTS plotutils)
set(CPACK_COMPONENT_PLOT_DESCRIPTION "The bare plot template: grid and axes on paper
 plot is the plotting template without an application module of its own:
 it shows, prints and exports the grid and axes of a paper-sized figure.")

# Read by cpack: the version of the one program being packed.
set(versions "")
foreach(program ${programs})
  get_property(version GLOBAL PROPERTY PT_VERSION_${program})
  string(APPEND versions "set(PT_VERSION_${program} ${version})\n")
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/PackageVersions.cmake "${versions}"
  "list(LENGTH CPACK_COMPONENTS_ALL count)\n"
  "if(NOT count EQUAL 1)\n"
  "  message(FATAL_ERROR \"Pack one program at a time: cpack -G DEB -D CPACK_COMPONENTS_ALL=<program>, as scripts/package does\")\n"
  "endif()\n"
  "set(CPACK_PACKAGE_VERSION \${PT_VERSION_\${CPACK_COMPONENTS_ALL}})\n")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/PackageVersions.cmake)

include(CPack)
