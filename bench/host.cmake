# qshost's publish of a large project: peak memory against the page's size; reported, never asserted.
jukelet_benchmark(bench_host_publish ${CMAKE_CURRENT_LIST_DIR}/host/PublishMemoryBench.cpp)
add_dependencies(bench_host_publish qshost)
target_compile_definitions(bench_host_publish PRIVATE QSHOST_PATH="$<TARGET_FILE:qshost>")
