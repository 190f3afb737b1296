# tandro_add_resources(<target> <script.rc> [DEPENDS files...])
#
# Compiles a resource script with tandro_rc when the script, a header it includes or a file it
# names changes (the compiler lists them in a depfile), and adds the generated source to
# <target>, which links tandro::platform. One script per program: combine several with
# #include.

if(NOT TARGET tandro::rc)
    if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/../tools/CMakeLists.txt)
        add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/../tools ${CMAKE_CURRENT_BINARY_DIR}/tools)
    else()
        message(FATAL_ERROR "tandro_add_resources needs tandro::rc: find_package(tandro) first")
    endif()
endif()

function(tandro_add_resources target script)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "DEPENDS")
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "tandro_add_resources: unexpected arguments ${arg_UNPARSED_ARGUMENTS}")
    endif()
    get_filename_component(script_path ${script} ABSOLUTE)
    get_filename_component(script_name ${script} NAME_WE)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources/${script_name}.cpp)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources
        COMMAND tandro::rc -o ${output} --depfile ${output}.d ${script_path}
        DEPENDS ${script_path} ${arg_DEPENDS} tandro::rc
        DEPFILE ${output}.d
        COMMENT "Compiling resource script ${script}"
        VERBATIM)
    get_target_property(target_dir ${target} SOURCE_DIR)
    if(target_dir STREQUAL CMAKE_CURRENT_SOURCE_DIR)
        target_sources(${target} PRIVATE ${output})
    else()
        # A custom command only builds for targets of its own directory; reach others
        # through a target of this one.
        add_custom_target(${target}_resources DEPENDS ${output})
        add_dependencies(${target} ${target}_resources)
        set_source_files_properties(${output} TARGET_DIRECTORY ${target} PROPERTIES GENERATED TRUE)
        target_sources(${target} PRIVATE ${output})
    endif()
endfunction()

if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/../tools/CMakeLists.txt)
    install(FILES ${CMAKE_CURRENT_LIST_FILE} DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/tandro)

    # The resource tests run the compiler on scripts of their own and link one compiled
    # script, so the generated table is tested as a program sees it.
    function(_tandro_resources_attach_tests)
        if(NOT TARGET resources_tests)
            return()
        endif()
        add_dependencies(resources_tests tandro_rc)
        target_compile_definitions(resources_tests PRIVATE TANDRO_RC_PATH="$<TARGET_FILE:tandro_rc>")
        tandro_add_resources(resources_tests ${PROJECT_SOURCE_DIR}/tests/resources/data/linked.rc)
    endfunction()
    cmake_language(DEFER CALL _tandro_resources_attach_tests)
endif()
