target_sources(jukelet_impl PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Pending.cpp)
