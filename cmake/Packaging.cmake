# Installation layout and the packages: on Linux four Debian packages, one per install component
# (corvane: the programs; libcorvane0: the shared library; libcorvane-dev: the header, the link
# library, corvane.pc, the CMake package and corvane(3); python3-corvane: the Python module); on
# Windows (the MinGW-w64 build) the installer and the portable zip (cmake/WindowsPackaging.cmake).
set(CPACK_PACKAGE_NAME corvane)
set(CPACK_PACKAGE_VENDOR "The Corvane developers")
set(CPACK_PACKAGE_CONTACT "The Corvane developers <developers@corvane.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "random one-shot percussive and tonal sound generator")
set(CORVANE_HOMEPAGE https://corvane.org/)

if(WIN32)
  include(cmake/WindowsPackaging.cmake)
  return()
endif()

include(GNUInstallDirs)

set(CORVANE_APP_ID org.corvane.Corvane)

foreach(program corvane corvane-render)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
  endif()
endforeach()

install(FILES packaging/${CORVANE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
  COMPONENT programs)
install(FILES packaging/${CORVANE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
  COMPONENT programs)
foreach(size 32 48 128 256)
  set(icon ${PROJECT_SOURCE_DIR}/resources/icons/corvane-${size}.png)
  if(EXISTS ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${CORVANE_APP_ID}.png COMPONENT programs)
  endif()
endforeach()

# The Python module: pure Python, for Debian's python3.
install(DIRECTORY python/corvane DESTINATION lib/python3/dist-packages COMPONENT python
  FILES_MATCHING PATTERN "*.py" PATTERN "__pycache__" EXCLUDE)

# Manual pages and the changelog are installed compressed, as Debian expects.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(compressed)
foreach(entry corvane.1:programs corvane-render.1:programs corvane.3:development)
  string(REPLACE ":" ";" entry ${entry})
  list(GET entry 0 page)
  list(GET entry 1 component)
  string(REGEX REPLACE ".*\\." "man" section ${page})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
    COMMAND ${GZIP_PROGRAM} -9nc ${PROJECT_SOURCE_DIR}/docs/man/${page} > ${out}
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/${page} VERBATIM)
  install(FILES ${out} DESTINATION ${CMAKE_INSTALL_MANDIR}/${section} COMPONENT ${component})
  list(APPEND compressed ${out})
endforeach()
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${GZIP_PROGRAM} -9nc ${PROJECT_SOURCE_DIR}/packaging/changelog > ${changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog VERBATIM)
list(APPEND compressed ${changelog})
add_custom_target(corvane_compressed_docs ALL DEPENDS ${compressed})

# component:package, in the order the packages depend on each other.
set(CORVANE_DEB_PACKAGES programs:corvane library:libcorvane0 development:libcorvane-dev python:python3-corvane)
foreach(entry IN LISTS CORVANE_DEB_PACKAGES)
  string(REPLACE ":" ";" entry ${entry})
  list(GET entry 0 component)
  list(GET entry 1 package)
  # Every package carries the copyright and the changelog in its own documentation folder.
  install(FILES ${changelog} packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package}
    COMPONENT ${component})
  string(TOUPPER ${component} upper)
  set(CPACK_DEBIAN_${upper}_PACKAGE_NAME ${package})
  set(CPACK_DEBIAN_${upper}_FILE_NAME DEB-DEFAULT)
  list(APPEND CPACK_COMPONENTS_ALL ${component})
endforeach()

set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${CORVANE_HOMEPAGE})
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
# The shared library's package says which package provides libcorvane.so.0 (shlibs), and lets dpkg
# run ldconfig once after all packages are unpacked (triggers), as Debian asks of library packages.
set(library_control ${CMAKE_CURRENT_BINARY_DIR}/libcorvane0-control)
file(WRITE ${library_control}/shlibs "libcorvane ${PROJECT_VERSION_MAJOR} libcorvane0 (>= ${PROJECT_VERSION})\n")
file(WRITE ${library_control}/triggers "activate-noawait ldconfig\n")
# The symbols file lists every function of the header under the version node CORVANE_0, with the
# version that brought it, so that programs built against it depend on a new enough libcorvane0.
file(STRINGS lib/corvane/corvane.h declarations REGEX "^CORVANE_API ")
set(symbols "libcorvane.so.${PROJECT_VERSION_MAJOR} libcorvane0 #MINVER#\n* Build-Depends-Package: libcorvane-dev\n CORVANE_0@CORVANE_0 0.2.0\n")
foreach(declaration IN LISTS declarations)
  string(REGEX MATCH "corvane_[a-z0-9_]+\\(" function "${declaration}")
  string(REPLACE "(" "" function "${function}")
  string(APPEND symbols " ${function}@CORVANE_0 0.2.0\n")
endforeach()
file(WRITE ${library_control}/symbols "${symbols}")
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA
  ${library_control}/shlibs ${library_control}/symbols ${library_control}/triggers)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "libcorvane0 (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_PYTHON_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS "python3:any, python3-numpy, libcorvane0 (>= ${PROJECT_VERSION})")
# Each package's summary is the first line of its description; CPack indents the rest beneath it, an
# empty line becoming the paragraph separator " .". CPack would put CPACK_PACKAGE_DESCRIPTION_SUMMARY
# in front of every description unless it is CPack's own default, so here it is set to that.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
set(corvane_about
"Every sound is named by a 32-bit state and comes out the same, bit for bit,
on every system.")
set(CPACK_DEBIAN_PROGRAMS_DESCRIPTION
"random one-shot percussive and tonal sound generator
Corvane invents one-second sounds at random. Each press of its Next! panel
synthesises a new sound from one of twelve randomised voices (FM operators,
noise-excited feedback loops, nonlinear springs, swept oscillators and stacks
of them), shows it as a shimmering trace, plays it and saves it as a 16-bit
WAV file on request.

Every sound is named by a 32-bit state; corvane-render turns a state back
into the same samples, bit for bit, one at a time or in batches.")
set(CPACK_DEBIAN_LIBRARY_DESCRIPTION
"random one-shot sound generator - shared library
libcorvane makes Corvane's one-second percussive and tonal sounds from a C
interface that any number of threads may call at once: the samples of a
sound, its WAV file, and its voice.
${corvane_about}

This package contains the shared library.")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
"random one-shot sound generator - development files
libcorvane makes Corvane's one-second percussive and tonal sounds from a C
interface that any number of threads may call at once.
${corvane_about}

This package contains the header corvane/corvane.h, the static library, the
pkg-config file, the CMake package (find_package(Corvane)) and the manual
page corvane(3).")
set(CPACK_DEBIAN_PYTHON_DESCRIPTION
"random one-shot sound generator - Python 3 module
The module corvane makes Corvane's one-second percussive and tonal sounds in
Python: each sound as a NumPy array of 44,100 samples, or as the bytes of a
WAV file, without touching the disk.
${corvane_about}")
include(CPack)
