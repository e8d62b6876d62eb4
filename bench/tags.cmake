# Tag reading per file, and qshost's add-folder over 1 to 1,000 tagged files: time per file and how
# often the project is read and replaced per run. Reported, never asserted.
jukelet_benchmark(bench_add_folder ${CMAKE_CURRENT_LIST_DIR}/tags/AddFolderBench.cpp
  ${CMAKE_SOURCE_DIR}/tests/host/QshostRun.cpp)
target_link_libraries(bench_add_folder PRIVATE jk_tags)
add_dependencies(bench_add_folder qshost Jukelet)
target_compile_definitions(bench_add_folder PRIVATE
  QSHOST_PATH="$<TARGET_FILE:qshost>"
  FIXTURE_SCRIPT="${CMAKE_SOURCE_DIR}/tests/tags/make-fixtures.sh")
