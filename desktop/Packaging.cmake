# One Debian package per program through CPack, each under its program's
# name, version and description from its pt_program line: scripts/package
# packs them one at a time (cpack -G DEB -D CPACK_COMPONENTS_ALL=<program>).
# dpkg-shlibdeps declares the libraries the program links; the rest of what
# it needs at run time is named here. The packages are set up once the whole
# of CMakeLists.txt has been read, so that a pt_program line after this
# file's include is packaged too.
if(NOT PT_PACKAGING_READ)
  set(PT_PACKAGING_READ ON)
  set(pt_packaging_file ${CMAKE_CURRENT_LIST_FILE})
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL include ${pt_packaging_file})
  return()
endif()

get_property(programs GLOBAL PROPERTY PT_PROGRAMS)

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${programs})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_VENDOR "The plot template authors")
set(CPACK_PACKAGE_CONTACT "The plot template authors <authors@plot-template.invalid>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The X platform plugin, the SVG icon engine and libcups, which the program
# opens only when it first asks for printers (so the shared-library
# dependencies cannot name it); recommended, the fonts of
# the default figure font, the Wayland plugin (without it Qt runs on
# XWayland) and xdg-utils, through which Help and Home Page open the
# browser. The hicolor theme, the desktop and the MIME databases take the
# new files in through their own packages' triggers.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6, libcups2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "fonts-ipafont-gothic, qt6-wayland, hicolor-icon-theme, shared-mime-info, desktop-file-utils, xdg-utils")

# Text in lines of at most 79 characters, words kept whole, as a Debian
# control file's long description wants it (CPack indents it).
function(pt_wrap text out)
  string(REGEX REPLACE "[ \t\n]+" ";" words "${text}")
  set(lines "")
  set(line "")
  foreach(word ${words})
    string(LENGTH "${line} ${word}" length)
    if(line STREQUAL "")
      set(line "${word}")
    elseif(length GREATER 79)
      string(APPEND lines "${line}\n")
      set(line "${word}")
    else()
      string(APPEND line " ${word}")
    endif()
  endforeach()
  set(${out} "${lines}${line}" PARENT_SCOPE)
endfunction()

# Each program's package: its name, its section and conflicts where its line
# names them, and its long description.
foreach(program ${programs})
  string(TOUPPER ${program} component)
  set(CPACK_DEBIAN_${component}_PACKAGE_NAME ${program})
  get_property(description GLOBAL PROPERTY PT_DESCRIPTION_${program})
  pt_wrap("${description}" description)
  set(CPACK_COMPONENT_${component}_DESCRIPTION "${description}")
  foreach(field SECTION CONFLICTS)
    get_property(value GLOBAL PROPERTY PT_${field}_${program})
    if(value)
      set(CPACK_DEBIAN_${component}_PACKAGE_${field} "${value}")
    endif()
  endforeach()
endforeach()

# Read by cpack: the version and summary of the one program being packed.
set(fields "")
foreach(program ${programs})
  get_property(version GLOBAL PROPERTY PT_VERSION_${program})
  get_property(summary GLOBAL PROPERTY PT_SUMMARY_${program})
  string(APPEND fields "set(PT_VERSION_${program} ${version})\n" "set(PT_SUMMARY_${program} [==[${summary}]==])\n")
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/PackageVersions.cmake "${fields}"
  "list(LENGTH CPACK_COMPONENTS_ALL count)\n"
  "if(NOT count EQUAL 1)\n"
  "  message(FATAL_ERROR \"Pack one program at a time: cpack -G DEB -D CPACK_COMPONENTS_ALL=<program>, as scripts/package does\")\n"
  "endif()\n"
  "set(CPACK_PACKAGE_VERSION \${PT_VERSION_\${CPACK_COMPONENTS_ALL}})\n"
  "set(CPACK_PACKAGE_DESCRIPTION_SUMMARY \${PT_SUMMARY_\${CPACK_COMPONENTS_ALL}})\n")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/PackageVersions.cmake)
# The programs scripts/package packs, one a line.
list(JOIN programs "\n" listed)
file(WRITE ${CMAKE_BINARY_DIR}/packaged-programs.txt "${listed}\n")

include(CPack)
