# `cpack` in build/win64 or build/win32 makes a zip of the program, its data files and the manual.
install(TARGETS korvane DESTINATION .)
install(DIRECTORY data/ DESTINATION . FILES_MATCHING PATTERN *.dat)
install(FILES docs/manual.md DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME Kelvardin-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_STRIP_FILES ON)
include(CPack)
