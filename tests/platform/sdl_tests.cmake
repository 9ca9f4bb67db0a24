# Tests of the SDL window backend.
if(TARGET drophaven_platform_sdl)
  add_executable(sdl_backend_tests
    sdl_console_cells_test.cpp
    sdl_input_test.cpp
    sdl_platform_test.cpp
    sdl_picture_convert_test.cpp)
  target_link_libraries(sdl_backend_tests PRIVATE drophaven_platform_sdl GTest::gtest_main)
  if(TARGET drophaven_font)
    target_compile_definitions(sdl_backend_tests PRIVATE DROPHAVEN_HAVE_FONT=1)
  endif()
  gtest_discover_tests(sdl_backend_tests DISCOVERY_TIMEOUT 60)

  # The real window under a virtual X server.
  add_executable(sdl_window_probe sdl_window_probe.cpp)
  target_link_libraries(sdl_window_probe PRIVATE drophaven_platform_sdl)
  find_package(X11)
  if(X11_FOUND)
    add_executable(sdl_x11_tool sdl_x11_tool.cpp)
    target_include_directories(sdl_x11_tool PRIVATE ${X11_INCLUDE_DIR})
    target_link_libraries(sdl_x11_tool PRIVATE ${X11_LIBRARIES})
    add_test(NAME sdl_window
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/sdl_window_test.sh
                     $<TARGET_FILE:sdl_window_probe> $<TARGET_FILE:sdl_x11_tool>
                     ${CMAKE_CURRENT_BINARY_DIR}/sdl_window_shots)
    # A real display and pointer: run alone, so a busy machine cannot starve it.
    set_tests_properties(sdl_window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 RUN_SERIAL TRUE)
  endif()
endif()
