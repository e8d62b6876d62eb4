# The readers of what tracks are brought in from, on arbitrary bytes: tags and playlists. They need
# neither the module nor Qt.
add_executable(fuzz_tag_reader ${CMAKE_CURRENT_LIST_DIR}/TagReaderFuzzer.cpp)
add_dependencies(fuzzers fuzz_tag_reader)
target_link_libraries(fuzz_tag_reader PRIVATE jk_tags)
target_link_options(fuzz_tag_reader PRIVATE -fsanitize=fuzzer)

# qshost's playlist reader (M3U, M3U8, PLS) on arbitrary bytes.
add_executable(fuzz_playlist ${CMAKE_CURRENT_LIST_DIR}/PlaylistFuzzer.cpp ${CMAKE_SOURCE_DIR}/host/Playlist.cpp)
add_dependencies(fuzzers fuzz_playlist)
target_link_libraries(fuzz_playlist PRIVATE jk_platform)
target_link_options(fuzz_playlist PRIVATE -fsanitize=fuzzer)
