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
# The layout again on screens of 120 and 144 dpi.
foreach(_dpi 120 144)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/editor-screen-${_dpi}.json
    "{\"screens\":[{\"name\":\"s${_dpi}\",\"x\":0,\"y\":0,\"width\":1600,\"height\":1200,"
    "\"logicalDpi\":${_dpi},\"logicalBaseDpi\":${_dpi},\"dpr\":1}]}\n")
  add_test(NAME editor_layout_tests_${_dpi}dpi COMMAND editor_layout_tests)
  set_tests_properties(editor_layout_tests_${_dpi}dpi PROPERTIES TIMEOUT 120 ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_BINARY_DIR}/editor-screen-${_dpi}.json")
endforeach()
jukelet_editor_qtest(editor_manual_tests ${CMAKE_CURRENT_LIST_DIR}/editor/ManualTests.cpp)

# The whole sheet again on a real X server (Xvfb), as a user's display runs it: the window system
# integration loads system libraries (D-Bus among them) that the offscreen platform does not.
find_program(JK_XVFB_RUN xvfb-run)
if(JK_XVFB_RUN)
  add_test(NAME editor_sheet_tests_x11
    COMMAND ${JK_XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:editor_sheet_tests>)
  set_tests_properties(editor_sheet_tests_x11 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb" TIMEOUT 120)
endif()

# Properties where the host has no QApplication (one process per test, as CTest runs them).
jukelet_gtest(editor_application_tests ${CMAKE_CURRENT_LIST_DIR}/editor/ApplicationTests.cpp)
target_link_libraries(editor_application_tests PRIVATE Qt6::Widgets)
