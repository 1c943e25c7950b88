# The Windows program (app/win32/): start-up, main window, tray, dialogs and the registry store,
# with its resource script, manifest and dialog templates. Included by a cross build only.
set(window_sources
  app/win32/accessible_objects.cpp
  app/win32/chart_focus.cpp
  app/win32/dialog_theme.cpp
  app/win32/edit_filter.cpp
  app/win32/find_box.cpp
  app/win32/guide_dialog.cpp
  app/win32/language.cpp
  app/win32/main_window.cpp
  app/win32/message_dialog.cpp
  app/win32/page_announcements.cpp
  app/win32/print.cpp
  app/win32/site_dialog.cpp
  app/win32/site_registry_read.cpp
  app/win32/theme_registry.cpp
  app/win32/tray.cpp
  app/win32/window_services.cpp)
# Start-up and the registry write are linked per program, so that a test build can replace the store.
set(program_start_source app/win32/main.cpp)
set(site_store_source app/win32/site_registry_write.cpp)

# An object library: the core calls back into its window services, so its objects are linked whole.
add_library(orlendis-window OBJECT ${window_sources})
target_link_libraries(orlendis-window PUBLIC orlendis-app-logic comctl32 comdlg32 shell32 oleacc oleaut32 PRIVATE
  orlendis-warnings)

list(GET ORLENDIS_ICONS 0 ORLENDIS_APP_ICON)
list(GET ORLENDIS_ICONS 1 ORLENDIS_TRAY_ICON)
set(program_resources "${CMAKE_BINARY_DIR}/generated/orlendis.rc")
configure_file(app/win32/orlendis.rc.in "${program_resources}" @ONLY)
# windres reports no included files: the script's inputs are listed, so that a change to any of
# them rebuilds the resources.
set_source_files_properties("${program_resources}" PROPERTIES OBJECT_DEPENDS
  "${ORLENDIS_APP_ICON};${ORLENDIS_TRAY_ICON};${CMAKE_SOURCE_DIR}/app/win32/orlendis.manifest;${CMAKE_SOURCE_DIR}/app/win32/site_and_guide_dialogs.rc;${CMAKE_SOURCE_DIR}/app/win32/resource_ids.h")

# orlendis_program(NAME [DATA resource-script] [STORE source] [SOURCES source...]): the program, or
# a test build of it with other data resources, another site store, or extra objects.
function(orlendis_program name)
  cmake_parse_arguments(arg "" "DATA;STORE" "SOURCES" ${ARGN})
  if(NOT arg_DATA)
    set(arg_DATA ${data_resources})
  endif()
  if(NOT arg_STORE)
    set(arg_STORE ${site_store_source})
  endif()
  add_executable(${name} WIN32 ${program_start_source} ${arg_STORE} ${arg_SOURCES} ${arg_DATA} ${program_resources})
  target_link_libraries(${name} PRIVATE orlendis-window orlendis-warnings)
  target_link_options(${name} PRIVATE -municode)
  add_dependencies(${name} orlendis-icons)
endfunction()
orlendis_program(Orlendis)
