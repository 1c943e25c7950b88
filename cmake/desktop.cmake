# The Linux program on the desktop: its icons in the hicolor theme's sizes (the build tree keeps
# them in share/icons beside the program, where an uninstalled build looks), the desktop file, the
# AppStream metainfo, the manual pages, and the install rules for any prefix. Installed, the program
# finds its icons through the icon theme, in PREFIX/share/icons when PREFIX/share is one of the
# desktop's data folders (XDG_DATA_DIRS; /usr and /usr/local are by default).
set(desktop_id org.orlendis.Orlendis)
set(theme_icons)
foreach(size 16 24 32 48 64 128 256)
  set(folder "${CMAKE_BINARY_DIR}/share/icons/hicolor/${size}x${size}/apps")
  foreach(design app tray)
    if(design STREQUAL "app")
      set(icon_name "${desktop_id}")
    else()
      set(icon_name "${desktop_id}-tray")
    endif()
    add_custom_command(OUTPUT "${folder}/${icon_name}.png"
      COMMAND ${CMAKE_COMMAND} -E copy "${icons_dir}/${design}-${size}.png" "${folder}/${icon_name}.png"
      DEPENDS "${icons_dir}/${design}-${size}.png" VERBATIM)
    list(APPEND theme_icons "${folder}/${icon_name}.png")
  endforeach()
  install(DIRECTORY "${folder}/" DESTINATION "share/icons/hicolor/${size}x${size}/apps")
endforeach()
add_custom_target(orlendis-theme-icons ALL DEPENDS ${theme_icons})

# The companion is the program under another name: the catalogue is installed once.
install(TARGETS orlendis RUNTIME DESTINATION bin)
install(CODE "file(CREATE_LINK orlendis \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/orlendis-cli\" SYMBOLIC)")
install(FILES "${CMAKE_SOURCE_DIR}/app/gtk/${desktop_id}.desktop" DESTINATION share/applications)
install(FILES "${CMAKE_SOURCE_DIR}/app/gtk/${desktop_id}.metainfo.xml" DESTINATION share/metainfo)
install(FILES "${CMAKE_SOURCE_DIR}/app/gtk/orlendis.1" "${CMAKE_SOURCE_DIR}/app/cli/orlendis-cli.1" DESTINATION share/man/man1)
install(FILES "${CMAKE_SOURCE_DIR}/data/attribution.txt" DESTINATION share/doc/orlendis)
