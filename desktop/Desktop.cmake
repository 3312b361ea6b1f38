# A program on the Linux desktop: its window icon, built into it, and what
# cmake --install puts where the freedesktop specifications look: the
# program, its help page, its icons in the hicolor theme, its desktop entry
# and the MIME type of its data files. Each is the module's own when
# apps/<name>/ brings one (<name>.svg, <name>.desktop, <name>-mime.xml),
# else the template's (desktop/program.svg, desktop/program.desktop.in).
include(GNUInstallDirs)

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
  set_property(GLOBAL APPEND PROPERTY PT_PROGRAMS ${name})
endfunction()
