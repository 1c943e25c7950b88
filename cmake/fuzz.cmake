# libFuzzer targets, one for each outside input of the program and of its build (tests/fuzz/).
# Only in a tree of their own, configured with clang, -DORLENDIS_FUZZ=ON and compile flags that
# carry the sanitizers and -fsanitize=fuzzer-no-link: scripts/fuzz.sh configures it, builds the
# targets (orlendis-fuzz-targets) and runs each on its committed corpus.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "the fuzz targets need clang and its libFuzzer runtime (scripts/fuzz.sh)")
endif()

add_custom_target(orlendis-fuzz-targets)

# The list of targets the scripts run, one line each: NAME MAX_LEN FILE... (the longest input the
# target takes, and the source files its input reaches, for the coverage report).
set(fuzz_target_list "${CMAKE_BINARY_DIR}/fuzz-targets.txt")
file(WRITE "${fuzz_target_list}" "")

# orlendis_fuzz_target(NAME SOURCE... LIBRARIES lib... MAX_LEN bytes READS file...): the target
# orlendis-fuzz-NAME, run on tests/fuzz/corpus/NAME.
function(orlendis_fuzz_target name)
  cmake_parse_arguments(arg "" "MAX_LEN" "LIBRARIES;READS" ${ARGN})
  add_executable(orlendis-fuzz-${name} ${arg_UNPARSED_ARGUMENTS})
  target_link_options(orlendis-fuzz-${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(orlendis-fuzz-${name} PRIVATE ${arg_LIBRARIES} orlendis-warnings)
  add_dependencies(orlendis-fuzz-targets orlendis-fuzz-${name})
  set(reads "")
  foreach(file ${arg_READS})
    if(NOT IS_ABSOLUTE "${file}")
      set(file "${CMAKE_SOURCE_DIR}/${file}")
    endif()
    file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${file}")
    string(APPEND reads " ${relative}")
  endforeach()
  file(APPEND "${fuzz_target_list}" "${name} ${arg_MAX_LEN}${reads}\n")
endfunction()

orlendis_fuzz_target(coordinate tests/fuzz/coordinate_fuzz.cpp LIBRARIES orlendis-app-logic
  MAX_LEN 256 READS app/coordinate_parser.cpp)
orlendis_fuzz_target(site-value tests/fuzz/site_value_fuzz.cpp LIBRARIES orlendis-app-logic
  MAX_LEN 256 READS app/site_value.cpp)
# A catalogue cell index alone is 10,372 bytes.
orlendis_fuzz_target(catalog-validation tests/fuzz/catalog_validation_fuzz.cpp LIBRARIES orlendis-core
  MAX_LEN 12000 READS data/star_catalog.cpp data/catalog_state.cpp)
orlendis_fuzz_target(tycho2 tests/fuzz/tycho2_fuzz.cpp LIBRARIES orlendis-catalog-building
  MAX_LEN 2048 READS tools/host/tycho2_line.cpp tools/host/catalog_build.cpp)
orlendis_fuzz_target(table-data tests/fuzz/table_data_fuzz.cpp LIBRARIES orlendis-table-compiling
  MAX_LEN 2048 READS tools/host/table_data.cpp tools/host/table_source.cpp)
# The find box keeps 64 characters; the companion takes a text of any length.
orlendis_fuzz_target(name-search tests/fuzz/name_search_fuzz.cpp LIBRARIES orlendis-core
  MAX_LEN 1024 READS data/name_search.cpp)

# The companion's commands without its main and without the embedded catalogue: the target brings
# a resource of its own.
file(GLOB fuzz_cli_sources CONFIGURE_DEPENDS app/cli/*.cpp)
list(FILTER fuzz_cli_sources EXCLUDE REGEX "(_win32\\.cpp|/cli_main\\.cpp)$")
orlendis_fuzz_target(cli-arguments tests/fuzz/cli_arguments_fuzz.cpp ${fuzz_cli_sources}
  LIBRARIES orlendis-app-logic MAX_LEN 256 READS ${fuzz_cli_sources})
target_compile_definitions(orlendis-fuzz-cli-arguments PRIVATE ORLENDIS_VERSION="${PROJECT_VERSION}")
