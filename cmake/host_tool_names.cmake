# The build machine's programs that a cross build (Windows, the web page) runs
# while it builds: the font converter, the picture generator and the icon
# generator. Named here alone: the native build makes them all with the target
# host-tools (cmake/host_tools.cmake), and a cross build checks each of them
# when it is configured (cmake/host_tools_import.cmake).
set(DROPHAVEN_HOST_TOOLS drophaven-fontc drophaven-assetgen drophaven-icongen)
