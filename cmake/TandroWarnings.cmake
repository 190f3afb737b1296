# Warnings every target of ours builds with. They are errors only with TANDRO_WERROR (CI and
# scripts/test.sh), so a newer compiler never breaks the build of someone who just builds.
add_library(tandro_warnings INTERFACE)
target_compile_options(tandro_warnings INTERFACE -Wall -Wextra -Wpedantic
                       $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local> $<$<BOOL:${TANDRO_WERROR}>:-Werror>)
# GCC 12 reports std::string copies as overlapping at -O3 (a known false positive).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(tandro_warnings INTERFACE -Wno-restrict)
endif()
