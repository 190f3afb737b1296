include(CMakePackageConfigHelpers)

set(tandro_install_targets tandro_platform tandro)
foreach(optional tandro_platform_main tandro_controls)
    if(TARGET ${optional})
        list(APPEND tandro_install_targets ${optional})
    endif()
endforeach()

install(TARGETS ${tandro_install_targets}
        EXPORT tandroTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY platform/include/ tandro/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/controls/include)
    install(DIRECTORY controls/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
endif()
install(EXPORT tandroTargets NAMESPACE tandro:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/tandro)

configure_package_config_file(cmake/tandroConfig.cmake.in
                              ${CMAKE_CURRENT_BINARY_DIR}/tandroConfig.cmake
                              INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/tandro)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/tandroConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tandroConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/tandroConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/tandro)
