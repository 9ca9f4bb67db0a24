# Tests of the window backend.
find_package(SDL2 REQUIRED)

# The cases every backend must pass alike, run against the headless runner,
# the window on SDL's offscreen driver and the page with the tests standing
# in for the browser: the backends in one program, so their objects are
# linked here by hand rather than through their libraries.
add_executable(backend_tests backend_test.cpp png_decode.cpp page_stand_in.cpp
  $<TARGET_OBJECTS:drophaven_machine_objects>
  $<TARGET_OBJECTS:drophaven_headless_objects>
  $<TARGET_OBJECTS:drophaven_sdl_objects>
  $<TARGET_OBJECTS:drophaven_web_objects>)
target_link_libraries(backend_tests PRIVATE drophaven_includes drophaven_files drophaven_font drophaven_png
                      drophaven_desktop SDL2::SDL2 X11::X11 GTest::gtest_main)
gtest_discover_tests(backend_tests DISCOVERY_TIMEOUT 60)

# The real window under a virtual X server.
add_executable(sdl_window_probe sdl_window_probe.cpp)
target_link_libraries(sdl_window_probe PRIVATE drophaven_platform_sdl)
find_package(X11 REQUIRED)
add_executable(sdl_x11_tool sdl_x11_tool.cpp ${PROJECT_SOURCE_DIR}/tests/x11_shot.cpp)
target_link_libraries(sdl_x11_tool PRIVATE drophaven_test_shared X11::X11)
drophaven_shell_test(sdl_window ${CMAKE_CURRENT_LIST_DIR}/sdl_window_test.sh
                     $<TARGET_FILE:sdl_window_probe> $<TARGET_FILE:sdl_x11_tool>
                     ${CMAKE_CURRENT_BINARY_DIR}/sdl_window_shots)
# A real display and pointer: run alone, so a busy machine cannot starve it.
set_tests_properties(sdl_window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 RUN_SERIAL TRUE)
