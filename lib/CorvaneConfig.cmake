# find_package(Corvane): the targets Corvane::corvane (the shared library) and, where built,
# Corvane::corvane_static.
include(${CMAKE_CURRENT_LIST_DIR}/CorvaneTargets.cmake)
