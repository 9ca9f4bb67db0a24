# The build machine's programs that a cross build runs (see cmake/windows.cmake):
# the font converter and the picture and icon generators while building, and for its
# tests the runner and the end-to-end tests the Windows programs go through.
set(host_tool_targets drophaven-fontc drophaven-assetgen drophaven-icongen drophaven-headless)
foreach(tool IN LISTS host_tool_targets)
  if(NOT TARGET ${tool})
    return()
  endif()
endforeach()
foreach(tests e2e_tests e2e_window_tests sdl_x11_tool)
  if(TARGET ${tests})
    list(APPEND host_tool_targets ${tests})
  endif()
endforeach()
export(TARGETS ${host_tool_targets} NAMESPACE host:: FILE ${CMAKE_BINARY_DIR}/drophaven-host-tools.cmake)
