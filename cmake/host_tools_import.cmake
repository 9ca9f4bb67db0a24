# A cross build (Windows, the web page) runs the build machine's own tools:
# DROPHAVEN_HOST_BUILD names a native build of the same source, whose tools
# (cmake/host_tool_names.cmake; for the Windows tests also its headless runner
# and end-to-end tests) come in as host::... targets. Each tool must be built
# there already: the ones that are not are named now, not halfway through.
set(DROPHAVEN_HOST_BUILD "" CACHE PATH "A native build of Drophaven whose tools this build runs")
set(host_tools ${DROPHAVEN_HOST_BUILD}/drophaven-host-tools.cmake)
if(NOT EXISTS ${host_tools})
  message(FATAL_ERROR "A cross build needs DROPHAVEN_HOST_BUILD, a native build of Drophaven "
                      "(no ${host_tools}); scripts/build-windows.sh and scripts/build-web.sh make both")
endif()
include(${host_tools})
include(${CMAKE_CURRENT_LIST_DIR}/host_tool_names.cmake)
set(missing)
foreach(tool IN LISTS DROPHAVEN_HOST_TOOLS)
  set(file "")
  if(TARGET host::${tool})
    get_target_property(file host::${tool} LOCATION)
  endif()
  if(NOT file OR NOT EXISTS "${file}")
    list(APPEND missing ${tool})
  endif()
endforeach()
if(missing)
  list(JOIN missing ", " missing)
  message(FATAL_ERROR "The native build ${DROPHAVEN_HOST_BUILD} lacks ${missing}: "
                      "cmake --build ${DROPHAVEN_HOST_BUILD} --target host-tools")
endif()
