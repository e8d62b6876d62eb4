# The properties editor: the sheet, its pages, the Track dialog, the manual, and the dialog
# layer that builds them from the module's templates.
target_sources(jukelet_impl PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DialogLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogLayoutControls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogLayoutDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogLayoutExchange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogLayoutFileDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogLayoutUpDown.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JukeletDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Manual.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PropertySheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PropertySheetElement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsPage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrackFromTags.cpp
)
