# A cross build (Windows, the web page) runs the build machine's own tools:
# DROPHAVEN_HOST_BUILD names a native build of the same source, whose font
# converter and art generator (and, for the Windows tests, its headless
# runner and end-to-end tests) come in as host::... targets.
set(DROPHAVEN_HOST_BUILD "" CACHE PATH "A native build of Drophaven whose tools this build runs")
set(host_tools ${DROPHAVEN_HOST_BUILD}/drophaven-host-tools.cmake)
if(NOT EXISTS ${host_tools})
  message(FATAL_ERROR "A cross build needs DROPHAVEN_HOST_BUILD, a native build of Drophaven "
                      "(no ${host_tools}); scripts/build-windows.sh and scripts/build-web.sh make both")
endif()
include(${host_tools})
