# Compiler, linker and cache settings that every target shares.

set(TIVRO_SANITIZE "" CACHE STRING "The value of -fsanitize=, or empty for none")
option(TIVRO_FUZZ "Link the fuzzers with libFuzzer (needs clang)" OFF)
# A whole build compiles in a third of the time when the sources of a target go to the compiler in batches, which
# share the parsing of their headers and the instantiating of templates; an edit then recompiles its batch of eight.
# The builds that ./check tests use it (the check and sanitizer presets), so continuous integration's clean clone does.
option(TIVRO_UNITY_BUILD "Compile the sources of each target in batches" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_CXX_FLAGS_DEBUG "-O0 -g1")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -g1 -DNDEBUG")

# Options structs are filled with designated initialisers that leave most members at their defaults.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -fPIC -pipe)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ 12 reports these two inside the standard library's own strings and optionals when it optimises.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -fno-semantic-interposition)
elseif(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Only the fuzzers are built with clang. Its -Wall counts a const getter that stands beside an inherited
    # non-const one as hiding it, which g++, the compiler of every other build, does not: shown, but not fatal.
    add_compile_options(-Wno-error=overloaded-virtual)
endif()
add_link_options(-fuse-ld=mold)
if(TIVRO_UNITY_BUILD)
    set(CMAKE_UNITY_BUILD ON)
    # In a batch every source is an included file, and g++ takes a member of a named class whose type lies in the
    # source's anonymous namespace for a header's mistake.
    add_compile_options(-Wno-subobject-linkage)
endif()

if(TIVRO_SANITIZE)
    add_compile_options(-fsanitize=${TIVRO_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${TIVRO_SANITIZE})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        # rapidjson adds an offset to a null pointer whenever it first grows one of its stacks.
        add_compile_options(-fno-sanitize=pointer-overflow)
    endif()
else()
    set(NO_UNDEFINED_SYMBOLS LINKER:--no-undefined)
endif()

# With these settings several checkouts share one cache. The inode cache spares hashing the precompiled header each time.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_INODECACHE=1
        "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime" "${CCACHE}")
endif()

set(STANDARD_HEADERS
    <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <deque> <filesystem> <functional> <list> <map> <memory>
    <mutex> <optional> <set> <shared_mutex> <span> <string> <string_view> <unordered_map> <unordered_set> <variant>
    <vector> <fmt/format.h> <glm/glm.hpp>)
