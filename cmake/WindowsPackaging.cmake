# The Windows packages, made by `cpack` in the MinGW-w64 build folder:
#   corvane-VERSION-win64.exe  the installer (NSIS, packaging/windows/NSIS.template.in)
#   corvane-VERSION-win64.zip  the portable copy: unpack anywhere and run
# Both hold the two programs, README.txt and LICENSE.txt, side by side in one folder, and the sdk/
# folder for programs that use libcorvane: bin/corvane.dll, lib/libcorvane.dll.a (the import
# library), lib/corvane.def, lib/cmake/Corvane (find_package) and include/corvane/corvane.h.
# Included by cmake/Packaging.cmake, which sets the name, vendor and summary shared with Linux.

# The programs at the top of the folder, where a user looks for them.
foreach(program corvane corvane-render)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION .)
  endif()
endforeach()

# Text files with Windows line ends, so that Notepad of any age shows them properly.
set(windows_texts ${CMAKE_CURRENT_BINARY_DIR}/windows-texts)
configure_file(packaging/windows/README.txt.in ${windows_texts}/README.txt @ONLY NEWLINE_STYLE WIN32)
configure_file(LICENSE ${windows_texts}/LICENSE.txt @ONLY NEWLINE_STYLE WIN32)
install(FILES ${windows_texts}/README.txt ${windows_texts}/LICENSE.txt DESTINATION .)

set(CPACK_GENERATOR NSIS ZIP)
# One package with every install component (the library's included), no component pages.
set(CPACK_MONOLITHIC_INSTALL ON)
set(CPACK_PACKAGE_FILE_NAME corvane-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Corvane)
set(CPACK_RESOURCE_FILE_LICENSE ${windows_texts}/LICENSE.txt)
# The zip unpacks into a folder of its own name.
set(CPACK_ZIP_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_NSIS_INCLUDE_TOPLEVEL_DIRECTORY OFF)

# The installer script is ours (per-user by default, Start menu shortcut, Apps & features entry);
# CPack finds NSIS.template.in on the module path. These values reach it as @CPACK_CORVANE_...@.
list(PREPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows)
set(CPACK_CORVANE_ICON ${PROJECT_SOURCE_DIR}/resources/corvane.ico)
set(CPACK_CORVANE_HOMEPAGE ${CORVANE_HOMEPAGE})
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE CPACK_CORVANE_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
include(CPack)
