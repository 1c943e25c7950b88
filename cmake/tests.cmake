# Unit tests (GoogleTest), benchmarks (Google Benchmark) and the command-line contract tests.
enable_testing()

if(WIN32)
  # GoogleTest from Debian's sources, built with the cross compiler.
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
  set(gtest_main_target gtest_main)
else()
  find_package(GTest REQUIRED)
  set(gtest_main_target GTest::gtest_main)
endif()

# Portable tests: the same sources run natively and under Wine.
# Like every executable of the product they carry the embedded catalogue (and, on Windows, the
# attribution text).
file(GLOB portable_tests CONFIGURE_DEPENDS tests/*_test.cpp)
add_executable(orlendis-tests ${portable_tests} ${data_resources})
target_link_libraries(orlendis-tests PRIVATE orlendis-core ${gtest_main_target})
if(NOT WIN32)
  target_link_libraries(orlendis-tests PRIVATE orlendis-catalog)
endif()
target_compile_definitions(orlendis-tests PRIVATE ORLENDIS_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_test(NAME portable-tests COMMAND orlendis-tests)

if(WIN32)
  # The Windows companion must print what the native one prints.
  add_test(NAME cli-native-agreement
    COMMAND bash "${CMAKE_SOURCE_DIR}/tests/cli/compare_with_native.sh"
            "${ORLENDIS_HOST_TOOLS}/orlendis-cli" "$<TARGET_FILE:orlendis-cli>")
  return()
endif()

# Native-only tests: the real embedded catalogue, the catalogue builder, independent references.
pkg_check_modules(ERFA REQUIRED IMPORTED_TARGET erfa)
file(GLOB native_tests CONFIGURE_DEPENDS tests/native/*_test.cpp)
add_executable(orlendis-native-tests ${native_tests})
target_link_libraries(orlendis-native-tests PRIVATE orlendis-core orlendis-catalog PkgConfig::ERFA
  GTest::gtest_main)
target_compile_definitions(orlendis-native-tests PRIVATE
  ORLENDIS_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  ORLENDIS_CATALOG_BUILDER="$<TARGET_FILE:catalog-builder>"
  ORLENDIS_CLI="$<TARGET_FILE:orlendis-cli>")
add_dependencies(orlendis-native-tests catalog-builder orlendis-cli)
add_test(NAME native-tests COMMAND orlendis-native-tests)

file(GLOB cli_tests CONFIGURE_DEPENDS tests/cli/*_test.sh)
foreach(script ${cli_tests})
  get_filename_component(name "${script}" NAME_WE)
  add_test(NAME ${name} COMMAND bash "${script}" "$<TARGET_FILE:orlendis-cli>")
endforeach()

add_test(NAME tables-regenerate COMMAND node "${CMAKE_SOURCE_DIR}/scripts/convert_tables.js" --check)

find_package(benchmark REQUIRED)
file(GLOB benchmark_sources CONFIGURE_DEPENDS tools/benchmarks/*.cpp)
add_executable(orlendis-benchmarks ${benchmark_sources})
target_link_libraries(orlendis-benchmarks PRIVATE orlendis-core orlendis-catalog benchmark::benchmark_main)
