# CopyFiles throughput against cp on the same files, in the same run; reported, never asserted.
jukelet_benchmark(bench_publish ${CMAKE_CURRENT_LIST_DIR}/publish/CopyFilesBench.cpp)
target_compile_definitions(bench_publish PRIVATE JUKELET_DEMO_DIR="${CMAKE_SOURCE_DIR}/res/demo")
