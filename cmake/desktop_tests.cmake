# The Linux program as a user meets it: on a virtual display inside a session bus of its own, with
# a stand-in for the desktop's notification-area host. Test builds of the same sources supply what a
# user cannot: a fixed present instant (so that the window can be compared with the companion's
# render of the same instant) and damaged catalogues.
orlendis_desktop_program(orlendis-fixed-clock SOURCES tests/e2e/fixed_present.cpp)
target_compile_definitions(orlendis-fixed-clock PRIVATE ORLENDIS_FIXED_PRESENT=${fixed_present})
orlendis_desktop_program(orlendis-moon-clock SOURCES tests/e2e/fixed_present.cpp)
target_compile_definitions(orlendis-moon-clock PRIVATE ORLENDIS_FIXED_PRESENT=${moon_present})

# orlendis_damaged_desktop_program(NAME OFFSET HEXBYTES): the program over a catalogue with the bytes
# at OFFSET replaced.
function(orlendis_damaged_desktop_program name offset bytes)
  orlendis_damaged_catalog(${name} ${offset} ${bytes})
  add_custom_target(${name}-catalog-file DEPENDS "${damaged_catalog}")
  orlendis_catalog_library(${name}-catalog "${damaged_catalog}")
  add_dependencies(${name}-catalog ${name}-catalog-file)
  orlendis_desktop_program(${name} CATALOG ${name}-catalog)
endfunction()
# The last cell count one short of 2,539,913 (index entry 2592 at byte 10368).
orlendis_damaged_desktop_program(orlendis-short-count 10368 88c12600)
# Entry 1 above entry 2: the counts decrease once.
orlendis_damaged_desktop_program(orlendis-decreasing-counts 4 00001000)

pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
add_executable(close-window tests/desktop/close_window.c)
target_link_libraries(close-window PRIVATE PkgConfig::X11)
target_compile_options(close-window PRIVATE -Wall -Wextra -Werror)

add_test(NAME desktop-program
  COMMAND dbus-run-session -- bash "${CMAKE_SOURCE_DIR}/tests/desktop/desktop_test.sh" "${CMAKE_BINARY_DIR}" ${fixed_present})
set_tests_properties(desktop-program PROPERTIES TIMEOUT 600)

# Without a display the program ends with a code of its own.
add_test(NAME desktop-no-display COMMAND bash "${CMAKE_SOURCE_DIR}/tests/desktop/no_display_test.sh" "$<TARGET_FILE:orlendis>")

# The site file's reading and writing on a real file system, links included.
add_executable(orlendis-site-file-tests tests/desktop/site_file_test.cpp app/gtk/site_file.cpp)
target_link_libraries(orlendis-site-file-tests PRIVATE orlendis-app-logic orlendis-warnings GTest::gtest_main)
add_test(NAME desktop-site-file COMMAND orlendis-site-file-tests)

# A notification-area host that goes away and comes back.
add_test(NAME desktop-tray-host
  COMMAND dbus-run-session -- bash "${CMAKE_SOURCE_DIR}/tests/desktop/tray_host_test.sh" "${CMAKE_BINARY_DIR}" ${fixed_present})
set_tests_properties(desktop-tray-host PROPERTIES TIMEOUT 300)

# The themes: night vision from its key and the menu, in the window, its dialogs and the print
# dialog; its store; GTK's high-contrast themes, also changed while it runs; printing to a file.
add_test(NAME desktop-themes
  COMMAND dbus-run-session -- bash "${CMAKE_SOURCE_DIR}/tests/desktop/themes_test.sh" "${CMAKE_BINARY_DIR}" ${fixed_present})
set_tests_properties(desktop-themes PROPERTIES TIMEOUT 400)

# The main paths on Wayland, in a headless Weston.
add_test(NAME desktop-wayland
  COMMAND dbus-run-session -- bash "${CMAKE_SOURCE_DIR}/tests/desktop/wayland_test.sh" "${CMAKE_BINARY_DIR}" ${fixed_present})
set_tests_properties(desktop-wayland PROPERTIES TIMEOUT 300)

# A scaled desktop: a font resolution of 144 dpi, a change of it while the program runs, GDK_SCALE=2.
add_test(NAME desktop-scaling
  COMMAND dbus-run-session -- bash "${CMAKE_SOURCE_DIR}/tests/desktop/scaling_test.sh" "${CMAKE_BINARY_DIR}" ${fixed_present})
set_tests_properties(desktop-scaling PROPERTIES TIMEOUT 300)

# Installed, the companion is the program under its own name: the companion's command tests run
# against such a link too.
foreach(script ${cli_tests})
  get_filename_component(name "${script}" NAME_WE)
  add_test(NAME program-as-${name}
    COMMAND bash "${CMAKE_SOURCE_DIR}/tests/desktop/companion_link.sh" "$<TARGET_FILE:orlendis>" "${script}")
endforeach()

# The program as a screen reader reads and drives it (AT-SPI), and a session with the keyboard alone.
add_test(NAME desktop-accessibility
  COMMAND dbus-run-session -- bash "${CMAKE_SOURCE_DIR}/tests/desktop/accessibility_test.sh" "${CMAKE_BINARY_DIR}" ${fixed_present}
          ${moon_present})
set_tests_properties(desktop-accessibility PROPERTIES TIMEOUT 400)
