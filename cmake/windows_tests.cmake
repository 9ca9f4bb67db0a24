# Tests of the Windows build, run under Wine (CROSSCOMPILING_EMULATOR, see
# cmake/windows.cmake). A test program is one CTest test whose cases each run
# in a Wine process of their own, as the native build runs them; listing the
# cases at build time, as the native build does, would need Wine to build.
function(gtest_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DISCOVERY_TIMEOUT" "PROPERTIES")
  add_test(NAME ${target}
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/win32/gtest_each.sh $<TARGET_FILE:${target}>
                   $<TARGET_PROPERTY:${target},CROSSCOMPILING_EMULATOR>)
  set_tests_properties(${target} PROPERTIES FIXTURES_REQUIRED wine_prefix ${arg_PROPERTIES})
endfunction()
