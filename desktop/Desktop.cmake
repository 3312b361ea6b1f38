# A program on the Linux desktop: its window icon, built into it, and what
# cmake --install puts where the freedesktop specifications look: the
# program, its help page, its icons in the hicolor theme, its desktop entry
# and the MIME type of its data files. Each is the module's own when
# apps/<name>/ brings one (<name>.svg, <name>.desktop, <name>-mime.xml),
# else the template's (desktop/program.svg, desktop/program.desktop.in).
# Each program also gets its man page, and the copyright and changelog that
# a Debian package carries, from the template's forms in desktop/.
include(GNUInstallDirs)
find_program(PT_GZIP gzip REQUIRED)

set(PT_ICON_SIZES 16 22 24 32 48 64 128 256)
add_executable(pt_render_icon ${CMAKE_SOURCE_DIR}/desktop/render-icon.cpp)
target_link_libraries(pt_render_icon PRIVATE Qt6::Gui Qt6::Svg)

# The help page lies in <prefix>/share/<name>/, found from the program's
# folder <prefix>/bin.
file(RELATIVE_PATH PT_DATA_FROM_BIN /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_DATADIR})

# pt_desktop_program(<name> [EXAMPLE]): an example gets its window icon only.
function(pt_desktop_program name)
  cmake_parse_arguments(PT "EXAMPLE" "" "" ${ARGN})
  set(app ${CMAKE_SOURCE_DIR}/apps/${name})
  set(icon ${CMAKE_SOURCE_DIR}/desktop/program.svg)
  if(EXISTS ${app}/${name}.svg)
    set(icon ${app}/${name}.svg)
  endif()
  set(icons ${CMAKE_BINARY_DIR}/icons/${name})
  set(pngs)
  foreach(size ${PT_ICON_SIZES})
    list(APPEND pngs ${icons}/${size}.png)
  endforeach()
  add_custom_command(OUTPUT ${pngs}
    COMMAND pt_render_icon ${icon} ${icons} ${PT_ICON_SIZES}
    DEPENDS pt_render_icon ${icon}
    COMMENT "Rendering the icons of ${name}")
  # The window icon: ":/icons/<size>.png" for each size.
  qt_add_resources(${name}_module ${name}_icons PREFIX /icons BASE ${icons} FILES ${pngs})
  if(PT_EXAMPLE)
    return()
  endif()

  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${name})
  install(FILES ${CMAKE_BINARY_DIR}/${name}.html DESTINATION ${CMAKE_INSTALL_DATADIR}/${name} COMPONENT ${name})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${name}.svg COMPONENT ${name})
  foreach(size ${PT_ICON_SIZES})
    install(FILES ${icons}/${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
      RENAME ${name}.png COMPONENT ${name})
  endforeach()
  set(entry ${app}/${name}.desktop)
  if(NOT EXISTS ${entry})
    set(PROGRAM ${name})
    set(entry ${CMAKE_BINARY_DIR}/desktop/${name}.desktop)
    configure_file(${CMAKE_SOURCE_DIR}/desktop/program.desktop.in ${entry} @ONLY)
  endif()
  install(FILES ${entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications RENAME ${name}.desktop COMPONENT ${name})
  if(EXISTS ${app}/${name}-mime.xml)
    install(FILES ${app}/${name}-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
      RENAME ${name}.xml COMPONENT ${name})
  endif()

  # The man page and the package's documents, filled in from the program's
  # pt_program line.
  get_property(PROGRAM_VERSION GLOBAL PROPERTY PT_VERSION_${name})
  get_property(SUMMARY GLOBAL PROPERTY PT_SUMMARY_${name})
  get_property(DESCRIPTION GLOBAL PROPERTY PT_DESCRIPTION_${name})
  set(PROGRAM ${name})
  set(VERSION ${PROGRAM_VERSION})
  string(TOUPPER ${name} PROGRAM_UPPER)
  # A man page's NAME line continues in lower case.
  string(SUBSTRING "${SUMMARY}" 0 1 first)
  string(SUBSTRING "${SUMMARY}" 1 -1 rest)
  string(TOLOWER "${first}" first)
  set(SUMMARY_LOWER "${first}${rest}")
  set(docs ${CMAKE_BINARY_DIR}/doc/${name})
  configure_file(${CMAKE_SOURCE_DIR}/desktop/program.1.in ${docs}/${name}.1 @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/desktop/copyright.in ${docs}/copyright @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/desktop/changelog.in ${docs}/changelog @ONLY)
  # Compressed without a time stamp, so that a build makes the same bytes.
  add_custom_command(OUTPUT ${docs}/${name}.1.gz ${docs}/changelog.gz
    COMMAND ${PT_GZIP} -9nkf ${docs}/${name}.1 ${docs}/changelog
    DEPENDS ${docs}/${name}.1 ${docs}/changelog
    COMMENT "Compressing the man page and changelog of ${name}")
  add_custom_target(${name}_docs ALL DEPENDS ${docs}/${name}.1.gz ${docs}/changelog.gz)
  add_dependencies(${name} ${name}_docs)
  install(FILES ${docs}/${name}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${name})
  install(FILES ${docs}/copyright ${docs}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${name}
    COMPONENT ${name})
  # A prefix install (cmake --install build --prefix ~/.local) tells the
  # desktop of the new entry and file type at once, where it may write the
  # prefix's databases; a package leaves that to the system's triggers.
  install(CODE "pt_update_desktop_databases()" COMPONENT ${name})
  set_property(GLOBAL APPEND PROPERTY PT_PROGRAMS ${name})
endfunction()

# The install scripts' helper: update-mime-database and
# update-desktop-database on the installed prefix, when they are present and
# the folders writable, and not for a staged install (DESTDIR, as cpack's),
# whose databases the target system builds itself.
string(CONFIGURE [==[
function(pt_update_desktop_databases)
  if(DEFINED ENV{DESTDIR} AND NOT "$ENV{DESTDIR}" STREQUAL "")
    return()
  endif()
  set(share "${CMAKE_INSTALL_PREFIX}/@CMAKE_INSTALL_DATADIR@")
  foreach(pair "mime;update-mime-database" "applications;update-desktop-database")
    list(GET pair 0 folder)
    list(GET pair 1 tool)
    find_program(tool_path ${tool} NO_CACHE)
    if(tool_path AND IS_DIRECTORY "${share}/${folder}")
      execute_process(COMMAND test -w "${share}/${folder}" RESULT_VARIABLE unwritable)
      if(NOT unwritable)
        message(STATUS "Updating: ${share}/${folder}")
        execute_process(COMMAND ${tool_path} "${share}/${folder}" RESULT_VARIABLE failed)
        if(failed)
          message(WARNING "${tool} ${share}/${folder} failed")
        endif()
      endif()
    endif()
    unset(tool_path)
  endforeach()
endfunction()
]==] pt_update_code @ONLY)
install(CODE "${pt_update_code}" ALL_COMPONENTS)
