jukelet_benchmark(bench_preview ${CMAKE_CURRENT_LIST_DIR}/preview/DrawBench.cpp)
target_link_libraries(bench_preview PRIVATE jk_platform_qt)
