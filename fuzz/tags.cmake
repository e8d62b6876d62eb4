# The tags reader on arbitrary bytes. It needs only the tags library, not the module.
add_executable(fuzz_tag_reader ${CMAKE_CURRENT_LIST_DIR}/TagReaderFuzzer.cpp)
add_dependencies(fuzzers fuzz_tag_reader)
target_link_libraries(fuzz_tag_reader PRIVATE jk_tags)
target_link_options(fuzz_tag_reader PRIVATE -fsanitize=fuzzer)
