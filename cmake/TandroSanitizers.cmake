if(TANDRO_SANITIZE)
    string(REPLACE ";" "," _tandro_sanitizers "${TANDRO_SANITIZE}")
    add_compile_options(-fsanitize=${_tandro_sanitizers} -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=${_tandro_sanitizers})
endif()
