# What a native build offers a cross build (see cmake/host_tool_names.cmake):
# `cmake --build BUILD --target host-tools` makes the tools, and
# BUILD/drophaven-host-tools.cmake names them as host::... targets, with the
# runner, the end-to-end tests and the window reader that the Windows tests go
# through when this build has them.
include(${CMAKE_CURRENT_LIST_DIR}/host_tool_names.cmake)
foreach(tool IN LISTS DROPHAVEN_HOST_TOOLS)
  if(NOT TARGET ${tool})
    return()
  endif()
endforeach()
add_custom_target(host-tools DEPENDS ${DROPHAVEN_HOST_TOOLS})
set(exported ${DROPHAVEN_HOST_TOOLS})
foreach(extra drophaven-headless e2e_tests e2e_window_tests sdl_x11_tool desktop_look)
  if(TARGET ${extra})
    list(APPEND exported ${extra})
  endif()
endforeach()
export(TARGETS ${exported} NAMESPACE host:: FILE ${CMAKE_BINARY_DIR}/drophaven-host-tools.cmake)
