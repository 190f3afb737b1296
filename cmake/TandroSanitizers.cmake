if(TANDRO_SANITIZE)
    string(REPLACE ";" "," _tandro_sanitizers "${TANDRO_SANITIZE}")
    # -O1 -g1 after the build type's flags: reports keep their file:line, and instrumented test
    # code compiles in less than half the time it takes at -O2 -g.
    add_compile_options(-O1 -g1 -fsanitize=${_tandro_sanitizers} -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=${_tandro_sanitizers})
endif()
