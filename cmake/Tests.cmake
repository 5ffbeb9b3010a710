# What tests, fuzzers and benchmarks share: fixtures and scripted players.
find_package(GTest REQUIRED)
galeborne_sources(support_sources tests/support)
galeborne_library(galeborne_test_support ${support_sources})
set_target_properties(galeborne_test_support PROPERTIES EXCLUDE_FROM_ALL ON)
target_include_directories(galeborne_test_support PUBLIC ${PROJECT_SOURCE_DIR}/tests)
target_precompile_headers(galeborne_test_support PRIVATE <gtest/gtest.h>)
target_link_libraries(galeborne_test_support PUBLIC
    galeborne_app galeborne_desktop galeborne_local_backend GTest::gtest)

if(GALEBORNE_TESTS)
    galeborne_sources(test_sources tests)
    list(FILTER test_sources EXCLUDE REGEX "/tests/(support|fuzz|e2e)/")
    add_executable(galeborne-tests ${test_sources})
    galeborne_tune(galeborne-tests OFF)
    target_precompile_headers(galeborne-tests PRIVATE <gtest/gtest.h>)
    target_link_libraries(galeborne-tests PRIVATE galeborne_test_support ${generator_libraries})

    add_dependencies(galeborne-tests resources)

    enable_testing()
    add_test(NAME galeborne-tests COMMAND galeborne-tests)
endif()

# tests/fuzz/DatagramFuzz.cpp becomes bin/DatagramFuzz, and bench/PoseBenchmark.cpp bin/PoseBenchmark.
if(GALEBORNE_SANITIZE)
    foreach(target galeborne_engine galeborne_rules galeborne_game galeborne_local_backend)
        target_compile_options(${target} PRIVATE -fsanitize-coverage=inline-8bit-counters,pc-table)
    endforeach()
    file(GLOB fuzzers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/fuzz/*Fuzz.cpp)
    foreach(source IN LISTS fuzzers)
        cmake_path(GET source STEM name)
        add_executable(${name} ${source})
        target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
        target_link_libraries(${name} PRIVATE galeborne_test_support)
        add_dependencies(${name} resources)
    endforeach()
    # A fuzzer's own source also holds copies of the string and container templates that the whole program then
    # shares, and tracing the comparisons in them cost the command fuzzer a tenth of its time. The choices of these
    # are plain draws from the input, and the game code that they run is built without comparison tracing anyway.
    set_source_files_properties(tests/fuzz/CommandFuzz.cpp tests/fuzz/ServerStartFuzz.cpp tests/fuzz/ClientStartFuzz.cpp
        PROPERTIES COMPILE_OPTIONS -fno-sanitize-coverage=trace-cmp)
endif()

if(GALEBORNE_BENCHMARKS)
    find_package(benchmark REQUIRED)
    file(GLOB benchmarks CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/*Benchmark.cpp)
    foreach(source IN LISTS benchmarks)
        cmake_path(GET source STEM name)
        add_executable(${name} ${source})
        target_link_libraries(${name} PRIVATE galeborne_test_support benchmark::benchmark)
    endforeach()

    add_executable(galeborne-server-timed src/app/ServerMain.cpp bench/full_server/FrameProbe.cpp)
    target_link_libraries(galeborne-server-timed PRIVATE galeborne_app)
    galeborne_sources(full_server_sources bench/full_server)
    list(FILTER full_server_sources EXCLUDE REGEX "FrameProbe")
    add_executable(FullServerBenchmark ${full_server_sources})
    galeborne_tune(FullServerBenchmark ON)
    target_link_libraries(FullServerBenchmark PRIVATE galeborne_test_support)
    add_dependencies(FullServerBenchmark galeborne galeborne-server galeborne-server-timed galeborne-backend resources)

    galeborne_sources(fault_run_sources bench/faults)
    add_executable(FaultRun ${fault_run_sources} bench/full_server/Program.cpp bench/full_server/Testbed.cpp)
    galeborne_tune(FaultRun OFF)
    target_link_libraries(FaultRun PRIVATE galeborne_test_support)
    add_dependencies(FaultRun galeborne galeborne-server galeborne-backend resources)
endif()
