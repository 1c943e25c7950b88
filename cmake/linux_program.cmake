# The Linux program (app/gtk/): the same core and rules in a GTK 3 shell, with its notification-
# area item through libayatana-appindicator and its site in the configuration folder; then its
# desktop files and install rules (desktop.cmake) and its timing harness. Native builds only.
pkg_check_modules(DESKTOP REQUIRED IMPORTED_TARGET gtk+-3.0 ayatana-appindicator3-0.1)
set(desktop_sources
  app/gtk/chart_focus.cpp
  app/gtk/clock_watch.cpp
  app/gtk/edit_filter.cpp
  app/gtk/find_box.cpp
  app/gtk/guide_dialog.cpp
  app/gtk/icons.cpp
  app/gtk/language.cpp
  app/gtk/main.cpp
  app/gtk/main_window.cpp
  app/gtk/message_dialog.cpp
  app/gtk/mode_buttons.cpp
  app/gtk/page_accessible.cpp
  app/gtk/page_text_label.cpp
  app/gtk/print.cpp
  app/gtk/shortcut_keys.cpp
  app/gtk/site_dialog.cpp
  app/gtk/site_file.cpp
  app/gtk/text_layer.cpp
  app/gtk/themes.cpp
  app/gtk/tray.cpp
  app/gtk/user_commands.cpp
  app/gtk/window_services.cpp)
add_library(orlendis-desktop OBJECT ${desktop_sources})
target_link_libraries(orlendis-desktop PUBLIC orlendis-companion PkgConfig::DESKTOP PRIVATE orlendis-warnings)

# orlendis_desktop_program(NAME [CATALOG library] [SOURCES source...]): the program, or a test
# build of it over another catalogue or with extra objects.
function(orlendis_desktop_program name)
  cmake_parse_arguments(arg "" "CATALOG" "SOURCES" ${ARGN})
  if(NOT arg_CATALOG)
    set(arg_CATALOG orlendis-catalog)
  endif()
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE orlendis-desktop ${arg_CATALOG} orlendis-warnings)
  add_dependencies(${name} orlendis-theme-icons)
endfunction()
orlendis_desktop_program(orlendis)
include(cmake/desktop.cmake)
include(cmake/desktop_timing.cmake)
