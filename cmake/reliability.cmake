# Reliability checks beyond the unit tests (docs/reliability.md): the fuzz targets in a tree of
# their own, the soak of many page paints natively, and under Wine the start-up guards under
# faults and the soak of the running program.
if(ORLENDIS_FUZZ)
  include(cmake/fuzz.cmake)
  return()
endif()

if(NOT WIN32)
  # The page painted many times as the window paints it over days, natively; the heap must not grow.
  add_executable(orlendis-page-soak tests/soak/page_soak.cpp tests/support/window_recorder.cpp)
  target_link_libraries(orlendis-page-soak PRIVATE orlendis-core orlendis-catalog orlendis-warnings)
  add_test(NAME page-soak COMMAND orlendis-page-soak)
  set_tests_properties(page-soak PROPERTIES TIMEOUT 600)
  return()
endif()

# ---- Under Wine: the start-up guards under faults and the soak of the running program. The
# helpers are small programs of their own; the damaged catalogues complete those of tests.cmake.
# orlendis_test_helper(NAME SOURCE): a small console program the tests run beside the program.
function(orlendis_test_helper name source)
  add_executable(${name} ${source})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_link_options(${name} PRIVATE -municode)
  target_link_libraries(${name} PRIVATE orlendis-warnings)
endfunction()
orlendis_test_helper(orlendis-mutex-holder tests/e2e/mutex_holder_win32.cpp)
orlendis_test_helper(orlendis-registry-lock tests/e2e/registry_lock_win32.cpp)
orlendis_test_helper(orlendis-gui-counts tests/soak/gui_counts_win32.cpp)
orlendis_test_helper(orlendis-foreground-window tests/e2e/foreground_window_win32.cpp)
target_link_libraries(orlendis-gui-counts PRIVATE ntdll)

# orlendis_cut_catalog_program(NAME BYTES): the program over the first BYTES bytes of the catalogue.
function(orlendis_cut_catalog_program name bytes)
  set(cut "${CMAKE_BINARY_DIR}/generated/${name}.bin")
  add_custom_command(OUTPUT "${cut}"
    COMMAND sh -c "head -c ${bytes} \"$0\" > \"$1.tmp\" && mv \"$1.tmp\" \"$1\"" "${ORLENDIS_CATALOG}" "${cut}"
    DEPENDS "${ORLENDIS_CATALOG}" VERBATIM)
  set(rc "${CMAKE_BINARY_DIR}/generated/${name}.rc")
  file(WRITE "${rc}" "201 RCDATA \"${cut}\"\n202 RCDATA \"${CMAKE_SOURCE_DIR}/data/attribution.txt\"\n")
  set_source_files_properties("${rc}" PROPERTIES OBJECT_DEPENDS "${cut}")
  orlendis_program(${name} DATA "${rc}")
endfunction()
# One byte short of 121,926,196, and the cell index alone (10,372 bytes): wrong sizes.
orlendis_cut_catalog_program(Orlendis-one-byte-short 121926195)
orlendis_cut_catalog_program(Orlendis-index-only 10372)
# The first cell count 1 instead of 0.
orlendis_damaged_program(Orlendis-first-count-not-zero 0 01000000)
# No resource 201 at all.
set(no_catalog_rc "${CMAKE_BINARY_DIR}/generated/Orlendis-no-catalog.rc")
file(WRITE "${no_catalog_rc}" "202 RCDATA \"${CMAKE_SOURCE_DIR}/data/attribution.txt\"\n")
orlendis_program(Orlendis-no-catalog DATA "${no_catalog_rc}")

# A test build that keeps one GDI object more each time the guide opens: the soak must fail on it.
orlendis_program(Orlendis-leaking-guide SOURCES tests/soak/leaking_guide_win32.cpp)

# Both take turns on a Wine prefix and display of their own, beside the other tests.
add_test(NAME startup-faults-under-wine
  COMMAND bash "${CMAKE_SOURCE_DIR}/tests/e2e/startup_faults_test.sh" "${CMAKE_BINARY_DIR}" ${fixed_present}
          "${ORLENDIS_HOST_TOOLS}/orlendis-cli")
add_test(NAME program-soak-under-wine
  COMMAND bash "${CMAKE_SOURCE_DIR}/tests/soak/program_soak.sh" "${CMAKE_BINARY_DIR}")
set_tests_properties(startup-faults-under-wine program-soak-under-wine PROPERTIES
  RESOURCE_LOCK orlendis-reliability-prefix TIMEOUT 900)
# The soak of the leaking build, in the prefix of the window tests (taking its turn with them), so
# that it can run beside those two.
add_test(NAME program-soak-sees-a-leak
  COMMAND bash "${CMAKE_SOURCE_DIR}/tests/soak/soak_sees_leak_test.sh" "${CMAKE_BINARY_DIR}")
set_tests_properties(program-soak-sees-a-leak PROPERTIES RESOURCE_LOCK gui-wineprefix TIMEOUT 900)
