# The program's two icon groups: icon-painter draws every size as a PNG and icotool packs each set
# into an .ico for the resource script. A cross build runs the painter of the native tree.
#   ORLENDIS_ICONS   the application icon and the notification-area icon, in that order
#   orlendis-icons   the target that brings both up to date
find_program(ICOTOOL icotool REQUIRED)

if(CMAKE_CROSSCOMPILING)
  set(ICON_PAINTER "${ORLENDIS_HOST_TOOLS}/icon-painter")
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(ICON_CAIRO REQUIRED IMPORTED_TARGET cairo)
  add_executable(icon-painter "${CMAKE_CURRENT_LIST_DIR}/../tools/host/icon_painter.cpp")
  target_link_libraries(icon-painter PRIVATE PkgConfig::ICON_CAIRO orlendis-warnings)
  set(ICON_PAINTER icon-painter)
endif()

set(icons_dir "${CMAKE_BINARY_DIR}/generated/icons")
set(icons_app_pngs)
set(icons_tray_pngs)
foreach(size 16 20 24 32 40 48 64 128 256)
  list(APPEND icons_app_pngs "${icons_dir}/app-${size}.png")
  list(APPEND icons_tray_pngs "${icons_dir}/tray-${size}.png")
endforeach()
set(icons_app "${CMAKE_BINARY_DIR}/generated/orlendis-app.ico")
set(icons_tray "${CMAKE_BINARY_DIR}/generated/orlendis-tray.ico")
set(ORLENDIS_ICONS "${icons_app}" "${icons_tray}")

# -b 32: left to itself icotool picks the smallest depth that holds an image's colours, and the
# shell wants 32-bit images with alpha at every size.
add_custom_command(OUTPUT ${ORLENDIS_ICONS} ${icons_app_pngs} ${icons_tray_pngs}
  COMMAND ${ICON_PAINTER} "${icons_dir}"
  COMMAND ${ICOTOOL} -c -b 32 -o "${icons_app}" ${icons_app_pngs}
  COMMAND ${ICOTOOL} -c -b 32 -o "${icons_tray}" ${icons_tray_pngs}
  DEPENDS ${ICON_PAINTER}
  COMMENT "Drawing the application and notification-area icons" VERBATIM)
add_custom_target(orlendis-icons ALL DEPENDS ${ORLENDIS_ICONS})
