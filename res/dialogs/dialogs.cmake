# The dialog templates, as data in the module's resources.
target_sources(jk_res PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SettingsTemplate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackTemplate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TracksTemplate.cpp
)
