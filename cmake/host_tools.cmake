# The build machine's tools that a cross build runs (see cmake/windows.cmake).
set(host_tool_targets drophaven-fontc drophaven-assetgen drophaven-headless)
foreach(tool IN LISTS host_tool_targets)
  if(NOT TARGET ${tool})
    return()
  endif()
endforeach()
export(TARGETS ${host_tool_targets} NAMESPACE host:: FILE ${CMAKE_BINARY_DIR}/drophaven-host-tools.cmake)
