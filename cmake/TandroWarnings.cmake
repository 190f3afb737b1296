# Warnings every target of ours builds with; warnings are errors in our own builds only, so a
# newer compiler at a consumer never breaks their build.
add_library(tandro_warnings INTERFACE)
target_compile_options(tandro_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow=local
                       $<$<BOOL:${tandro_top_level}>:-Werror>)
