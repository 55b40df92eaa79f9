# Test programs, fuzzers and benchmarks, all found by their file names.

include(GoogleTest)

glob_sources(support_sources Tests/Support)
add_library(test_support STATIC ${support_sources})
target_link_libraries(test_support PUBLIC desktop GTest::gmock)
target_precompile_headers(test_support PRIVATE ${STANDARD_HEADERS} <gmock/gmock.h>)
# Only this file knows the two folders, so that no other object differs between checkouts. They come from a header
# of the build, not from the command line: the compiler cache sees through a checkout's folder on the command line,
# and would hand one checkout the object, and so the folders, of another. A header's content it does not.
file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/generated/test/TestFolders.h"
    CONTENT "#define SOURCE_FOLDER \"${PROJECT_SOURCE_DIR}\"\n#define BUILD_FOLDER \"${PROJECT_BINARY_DIR}\"\n")
set_source_files_properties(Tests/Support/Folders.cpp PROPERTIES
    INCLUDE_DIRECTORIES "${PROJECT_BINARY_DIR}/generated/test"
    SKIP_PRECOMPILE_HEADERS ON
    SKIP_UNITY_BUILD_INCLUSION ON)

function(add_test_program name)
    add_executable(${name} ${ARGN})
    set_target_properties(${name} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/tests"
        POSITION_INDEPENDENT_CODE OFF) # Keeps -fPIC as the only such flag, as the shared header needs.
    target_link_libraries(${name} PRIVATE test_support)
    target_precompile_headers(${name} REUSE_FROM test_support)
    add_dependencies(${name} resources)
endfunction()

# One program for each folder of tests, labelled with the folder. The game is full of process-wide singletons, so
# every test runs in a process of its own.
file(GLOB_RECURSE test_folders CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}/Tests"
    "${PROJECT_SOURCE_DIR}/Tests/*Test.cpp" "${PROJECT_SOURCE_DIR}/Tests/*Journey.cpp")
list(TRANSFORM test_folders REPLACE "/[^/]*$" "")
list(REMOVE_DUPLICATES test_folders)
add_custom_target(thread_tests)
foreach(folder IN LISTS test_folders)
    string(REPLACE "/" "_" name "test_${folder}")
    file(GLOB sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Tests/${folder}/*.cpp")
    add_test_program(${name} ${sources})
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
        PROPERTIES LABELS "${folder}")

    # The thread sanitizer's build needs only the programs that hold a suite named "...Threads".
    foreach(source IN LISTS sources)
        file(STRINGS "${source}" threaded REGEX "^TEST[_FP]*\\([A-Za-z]*Threads," LIMIT_COUNT 1)
        if(threaded)
            add_dependencies(thread_tests ${name})
        endif()
    endforeach()
endforeach()

file(GLOB_RECURSE python_tests CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/Tests/test_*.py")
foreach(script IN LISTS python_tests)
    string(REGEX REPLACE "^Tests/(.*)/[^/]*$" "\\1" folder "${script}")
    add_test(NAME "${script}" COMMAND ${PYTHON} -m unittest "${script}" WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}")
    set_tests_properties("${script}" PROPERTIES
        LABELS "${folder};python" ENVIRONMENT "TIVRO_BUILD_FOLDER=${PROJECT_BINARY_DIR}")
    if(NOT TARGET test_${folder})
        add_custom_target(test_${folder} DEPENDS resources)
    endif()
endforeach()

# Without libFuzzer a fuzzer is still built, and replays the inputs kept in Tests/Fuzz/Cases/<name> as a test.
file(GLOB fuzzers CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Tests/Fuzz/*Fuzzer.cpp")
add_custom_target(fuzzers)
add_library(fuzz_replay OBJECT Tests/Fuzz/Replay.cpp)
foreach(source IN LISTS fuzzers)
    cmake_path(GET source STEM name)
    add_test_program(${name} "${source}")
    add_dependencies(fuzzers ${name})
    if(TIVRO_FUZZ)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    else()
        target_link_libraries(${name} PRIVATE fuzz_replay)
        add_test(NAME "Fuzz.${name}" COMMAND ${name} "${PROJECT_SOURCE_DIR}/Tests/Fuzz/Cases/${name}")
        set_tests_properties("Fuzz.${name}" PROPERTIES LABELS Fuzz)
    endif()
endforeach()

file(GLOB benchmark_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Tests/Benchmarks/*.cpp")
add_test_program(benchmarks ${benchmark_sources})
target_link_libraries(benchmarks PRIVATE benchmark::benchmark)
if(TIVRO_SANITIZE)
    set_target_properties(benchmarks PROPERTIES EXCLUDE_FROM_ALL ON)
endif()
