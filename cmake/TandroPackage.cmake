# The Debian package: `cpack -G DEB` in a build directory makes one package of the library, its
# headers, its CMake package files and the resource compiler, and, when the demo program is part
# of the build, of the program with its desktop entry and its icon in the hicolor theme.
# Included at the end of the top-level list, once every directory is read.

if(TARGET tandro_demo)
    install(TARGETS tandro_demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

    install(FILES ${CMAKE_CURRENT_LIST_DIR}/tandro_demo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

    # One PNG for each size the program's icon resource holds, made when the icon changes.
    set(tandro_demo_ico ${PROJECT_SOURCE_DIR}/demo/res/tandro_demo.ico)
    set(tandro_demo_theme ${CMAKE_CURRENT_BINARY_DIR}/icons/hicolor)
    add_custom_command(
        OUTPUT ${tandro_demo_theme}.stamp
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${tandro_demo_theme}
        COMMAND tandro_ico_png ${tandro_demo_ico} ${tandro_demo_theme} tandro_demo
        COMMAND ${CMAKE_COMMAND} -E touch ${tandro_demo_theme}.stamp
        DEPENDS ${tandro_demo_ico} tandro_ico_png
        COMMENT "Converting the program's icon to the hicolor theme's PNG sizes"
        VERBATIM)
    add_custom_target(tandro_demo_icons ALL DEPENDS ${tandro_demo_theme}.stamp)
    install(DIRECTORY ${tandro_demo_theme}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tandro)
set(CPACK_PACKAGE_VENDOR tandro)
set(CPACK_PACKAGE_CONTACT "tandro developers <tandro@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "A library that runs a function on a worker thread of its own and reports its result to a\n"
    "completion routine, with the Win32- and MFC-style platform layer it runs on, its headers\n"
    "and CMake package files, and the tandro_demo program when it was built.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debug information stays in the build; the package carries the code.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
# Debian's names: what the program loads, and what the CMake package files find for a program
# that links the static libraries.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libsdl2-2.0-0, libx11-6, libfreetype6, libfontconfig1, libpng16-16, "
    "fonts-liberation2 | fonts-dejavu-core, "
    "libboost-dev, libsdl2-dev, libx11-dev, libfreetype-dev, libfontconfig-dev, libpng-dev")
string(JOIN "" CPACK_DEBIAN_PACKAGE_DEPENDS ${CPACK_DEBIAN_PACKAGE_DEPENDS})
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
