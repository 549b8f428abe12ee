# `cpack` in build/win64 or build/win32 makes a zip of the program, its data files, a sample map and the manual. It
# builds the program first, so that a build folder that has only been configured serves as well.
install(TARGETS korvane DESTINATION .)
install(DIRECTORY data/ DESTINATION . FILES_MATCHING PATTERN *.dat)
install(FILES docs/manual.md DESTINATION .)
install(FILES tests/data/map/town.mp DESTINATION samples)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME Kelvardin-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_STRIP_FILES ON)
file(CONFIGURE OUTPUT build_before_packing.cmake @ONLY CONTENT [[
execute_process(COMMAND "@CMAKE_COMMAND@" --build "@CMAKE_BINARY_DIR@" --target korvane COMMAND_ERROR_IS_FATAL ANY)
]])
set(CPACK_INSTALL_SCRIPTS ${CMAKE_CURRENT_BINARY_DIR}/build_before_packing.cmake)
include(CPack)
