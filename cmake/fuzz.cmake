# libFuzzer targets, one for each outside input of the program and of its build (tests/fuzz/).
# Only in a tree of their own, configured with clang, -DORLENDIS_FUZZ=ON and compile flags that
# carry the sanitizers and -fsanitize=fuzzer-no-link: scripts/fuzz.sh configures it, builds the
# targets (orlendis-fuzz-targets) and runs each on its committed corpus.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "the fuzz targets need clang and its libFuzzer runtime (scripts/fuzz.sh)")
endif()

add_custom_target(orlendis-fuzz-targets)

# orlendis_fuzz_target(NAME SOURCE... LIBRARIES lib...): the target orlendis-fuzz-NAME.
function(orlendis_fuzz_target name)
  cmake_parse_arguments(arg "" "" "LIBRARIES" ${ARGN})
  add_executable(orlendis-fuzz-${name} ${arg_UNPARSED_ARGUMENTS})
  target_link_options(orlendis-fuzz-${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(orlendis-fuzz-${name} PRIVATE ${arg_LIBRARIES} orlendis-warnings)
  add_dependencies(orlendis-fuzz-targets orlendis-fuzz-${name})
endfunction()

orlendis_fuzz_target(coordinate tests/fuzz/coordinate_fuzz.cpp LIBRARIES orlendis-app-logic)
orlendis_fuzz_target(site-value tests/fuzz/site_value_fuzz.cpp LIBRARIES orlendis-app-logic)
orlendis_fuzz_target(catalog-validation tests/fuzz/catalog_validation_fuzz.cpp LIBRARIES orlendis-core)
orlendis_fuzz_target(tycho2 tests/fuzz/tycho2_fuzz.cpp LIBRARIES orlendis-catalog-building)
orlendis_fuzz_target(table-data tests/fuzz/table_data_fuzz.cpp LIBRARIES orlendis-table-compiling)

# The companion's commands without its main and without the embedded catalogue: the target brings
# a resource of its own.
file(GLOB fuzz_cli_sources CONFIGURE_DEPENDS app/cli/*.cpp)
list(FILTER fuzz_cli_sources EXCLUDE REGEX "(_win32\\.cpp|/cli_main\\.cpp)$")
orlendis_fuzz_target(cli-arguments tests/fuzz/cli_arguments_fuzz.cpp ${fuzz_cli_sources}
  LIBRARIES orlendis-app-logic)
