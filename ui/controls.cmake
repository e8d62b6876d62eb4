# The editor's controls: colour picker and popup, named colours, font-name list, visual styles.
target_sources(jukelet_impl PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ColorPicker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ColorPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontComboBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NamedColors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VisualStyle.cpp
)
# The visual-styles library is loaded at run time, not linked; build it with the module.
add_dependencies(jukelet_impl UxTheme)
