# Warnings every target of ours builds with; warnings are errors in our own builds only, so a
# newer compiler at a consumer never breaks their build.
add_library(tandro_warnings INTERFACE)
target_compile_options(tandro_warnings INTERFACE -Wall -Wextra -Wpedantic
                       $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local> $<$<BOOL:${tandro_top_level}>:-Werror>)
# GCC 12 reports std::string copies as overlapping at -O3 (a known false positive).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(tandro_warnings INTERFACE -Wno-restrict)
endif()
