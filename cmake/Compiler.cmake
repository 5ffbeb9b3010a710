if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
    message(FATAL_ERROR "Galeborne needs clang 19 or later (g++ 12 miscompiles its coroutines). "
                        "Configure with: cmake --preset release")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

include_directories(${PROJECT_SOURCE_DIR}/src)
add_compile_definitions(GLM_FORCE_CTOR_INIT)
# Client, server and backend must agree on every bit of a float: no fused multiply-add.
add_compile_options(-ffp-contract=off -pthread -ffunction-sections -fdata-sections -gline-tables-only
    -Wall -Wextra -Werror -Wno-missing-field-initializers "SHELL:-Xclang -fno-pch-timestamp")
# libstdc++ 12 trips this warning itself, inside std::stable_sort.
add_compile_options(-Wno-deprecated-declarations)
add_link_options(-fuse-ld=mold -Wl,--gc-sections -Wl,--as-needed)

if(GALEBORNE_SANITIZE)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# An unoptimised build still optimises the HOT targets: the engine, the rules and the asset builder.
function(galeborne_tune target hot)
    if(hot)
        target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:-O1>)
    endif()
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/Precompiled.h)
endfunction()

function(galeborne_library name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "HOT" "" "")
    add_library(${name} STATIC ${ARG_UNPARSED_ARGUMENTS})
    galeborne_tune(${name} ${ARG_HOT})
endfunction()
