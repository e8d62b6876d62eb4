jukelet_benchmark(bench_web ${CMAKE_CURRENT_LIST_DIR}/web/MarkupBench.cpp)
