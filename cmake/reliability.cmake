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
