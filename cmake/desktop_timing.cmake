# The Linux program's timing harness (tools/measure/desktop_timing.sh), native only and never installed:
# the floor it is measured against, the smallest GTK 3 program (built with the same flags and
# linked to GTK the same way as orlendis, but to nothing else), and the X helper that watches both
# windows from outside.
pkg_check_modules(FLOOR_GTK REQUIRED IMPORTED_TARGET gtk+-3.0)
add_executable(start-floor tools/measure/start_floor_gtk.cpp)
target_link_libraries(start-floor PRIVATE PkgConfig::FLOOR_GTK orlendis-warnings)

pkg_check_modules(PROBE_X11 REQUIRED IMPORTED_TARGET x11)
add_executable(first-paint-probe tools/measure/first_paint_probe.cpp)
target_link_libraries(first-paint-probe PRIVATE PkgConfig::PROBE_X11 orlendis-warnings)
