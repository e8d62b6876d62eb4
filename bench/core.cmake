jukelet_benchmark(bench_persistence ${CMAKE_CURRENT_LIST_DIR}/core/PersistenceBench.cpp)
