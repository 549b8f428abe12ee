# The compiler settings of every target.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers)
# All builds must round alike: saved coordinates may not depend on which one wrote them.
add_compile_options(-msse2 -mfpmath=sse -ffp-contract=off)
# The sources are UTF-8; the running program speaks the Russian ANSI code page.
add_compile_options($<$<CXX_COMPILER_ID:GNU>:-fexec-charset=CP1251>)

if(WIN32)
    add_compile_options(-O2)
    add_compile_definitions(NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0601)
    add_link_options(-static)
else()
    set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
    add_compile_options(-Og -g1 -fno-omit-frame-pointer ${sanitizers})
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(${sanitizers} -fuse-ld=gold)
endif()

# Clang serves only ./check fuzz and ./check tidy, which a warning should not stop. It has no CP1251, and takes a format
# that comes from the string table for a mistake.
add_compile_options("$<$<CXX_COMPILER_ID:Clang>:-fsanitize=fuzzer-no-link;-Wno-format-security;-Wno-error>")

find_program(CCACHE ccache)
if(CCACHE)
    # Relative paths let all checkouts of the project share one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_INODECACHE=1
        CCACHE_DEPEND=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

set(standard_headers <algorithm> <array> <atomic> <cmath> <cstdint> <cstring> <functional> <list> <map> <memory>
    <mutex> <optional> <set> <span> <string> <string_view> <unordered_map> <unordered_set> <vector>)
