# Editor tests (QtTest, offscreen): the property sheet, the Tracks and Settings pages, the Track
# dialog, the layout from the templates with screenshots, the manual and the shell open.
set(JK_EDITOR_SCREENSHOTS "${CMAKE_BINARY_DIR}/screenshots")

function(jukelet_editor_qtest name)
  add_executable(${name} ${ARGN} ${CMAKE_CURRENT_LIST_DIR}/editor/EditorTestSupport.cpp)
  target_link_libraries(${name} PRIVATE jk_test_support Qt6::Test Qt6::Widgets)
  target_compile_definitions(${name} PRIVATE JK_EDITOR_SCREENSHOTS="${JK_EDITOR_SCREENSHOTS}")
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
endfunction()

jukelet_editor_qtest(editor_sheet_tests ${CMAKE_CURRENT_LIST_DIR}/editor/PropertySheetTests.cpp)
jukelet_editor_qtest(editor_tracks_tests ${CMAKE_CURRENT_LIST_DIR}/editor/TracksPageTests.cpp)
jukelet_editor_qtest(editor_track_dialog_tests ${CMAKE_CURRENT_LIST_DIR}/editor/TrackDlgTests.cpp)
# Browse and Add read the tagged files that tests/tags makes.
foreach(_test editor_tracks_tests editor_track_dialog_tests)
  target_compile_definitions(${_test} PRIVATE TAG_FIXTURES_DIR="${JK_TAG_FIXTURES}")
  set_tests_properties(${_test} PROPERTIES FIXTURES_REQUIRED tag_files)
endforeach()
jukelet_editor_qtest(editor_settings_tests ${CMAKE_CURRENT_LIST_DIR}/editor/SettingsPageTests.cpp)
jukelet_editor_qtest(editor_layout_tests ${CMAKE_CURRENT_LIST_DIR}/editor/DialogLayoutTests.cpp)
jukelet_editor_qtest(editor_manual_tests ${CMAKE_CURRENT_LIST_DIR}/editor/ManualTests.cpp)

# Properties where the host has no QApplication (one process per test, as CTest runs them).
jukelet_gtest(editor_application_tests ${CMAKE_CURRENT_LIST_DIR}/editor/ApplicationTests.cpp)
target_link_libraries(editor_application_tests PRIVATE Qt6::Widgets)
