# Tests of the editor's controls and the window layer beneath them (QtTest, offscreen). Some
# programs run more than once: with stand-in visual-styles libraries, without any, and on
# screens of other resolutions.
set(_controls ${CMAKE_CURRENT_LIST_DIR}/controls)
set(_controls_bin ${CMAKE_CURRENT_BINARY_DIR}/controls)
set(JK_CONTROLS_SCREENSHOTS "${CMAKE_BINARY_DIR}/screenshots")

# Screens for the offscreen platform: 96 dpi (its default, 800 by 800), 105 and 120 dpi.
foreach(_dpi 105 120)
  file(WRITE ${_controls_bin}/screen-${_dpi}.json
    "{\"screens\":[{\"name\":\"s${_dpi}\",\"x\":0,\"y\":0,\"width\":1024,\"height\":768,"
    "\"logicalDpi\":${_dpi},\"logicalBaseDpi\":${_dpi},\"dpr\":1}]}\n")
endforeach()

# Stand-in visual-styles libraries, each named as the real one, in folders of their own: one
# that counts every call, one with only two of the four entry points.
foreach(_kind counting partial)
  add_library(uxtheme_standin_${_kind} SHARED ${_controls}/StandInUxTheme.cpp)
  set_target_properties(uxtheme_standin_${_kind} PROPERTIES
    OUTPUT_NAME "UxTheme"
    LIBRARY_OUTPUT_DIRECTORY "${_controls_bin}/uxtheme-${_kind}")
  target_include_directories(uxtheme_standin_${_kind} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(uxtheme_standin_${_kind} PRIVATE ${CMAKE_DL_LIBS})
endforeach()
target_compile_definitions(uxtheme_standin_partial PRIVATE JK_STANDIN_PARTIAL)

function(jukelet_controls_qtest name)
  add_executable(${name} ${ARGN} ${_controls}/ControlsTestSupport.cpp)
  target_link_libraries(${name} PRIVATE jukelet_impl Qt6::Test Qt6::Widgets ${CMAKE_DL_LIBS})
  target_include_directories(${name} PRIVATE ${_controls})
  target_compile_definitions(${name} PRIVATE JK_CONTROLS_SCREENSHOTS="${JK_CONTROLS_SCREENSHOTS}")
  # The stand-in libraries find their call log in the test program.
  set_target_properties(${name} PROPERTIES AUTOMOC ON ENABLE_EXPORTS ON
    RUNTIME_OUTPUT_DIRECTORY ${_controls_bin})
  add_dependencies(${name} uxtheme_standin_counting uxtheme_standin_partial UxTheme)
endfunction()

# run(<test name> <program> <environment...>)
function(jukelet_controls_run test program)
  add_test(NAME ${test} COMMAND ${program})
  set_tests_properties(${test} PROPERTIES ENVIRONMENT "${ARGN}" TIMEOUT 120)
endfunction()

set(_offscreen "QT_QPA_PLATFORM=offscreen")
set(_counting "LD_LIBRARY_PATH=${_controls_bin}/uxtheme-counting;JK_UXTHEME=counting")
set(_partial "LD_LIBRARY_PATH=${_controls_bin}/uxtheme-partial;JK_UXTHEME=partial")
set(_real "LD_LIBRARY_PATH=${CMAKE_BINARY_DIR};JK_UXTHEME=real")
set(_none "JK_UXTHEME=none")

jukelet_controls_qtest(controls_window_tests ${_controls}/WindowLayerTests.cpp)
jukelet_controls_run(controls_window_tests controls_window_tests ${_offscreen} ${_counting})
jukelet_controls_run(controls_window_tests_120dpi controls_window_tests
  "QT_QPA_PLATFORM=offscreen:configfile=${_controls_bin}/screen-120.json" ${_none})

jukelet_controls_qtest(controls_visualstyle_tests ${_controls}/VisualStyleTests.cpp)
jukelet_controls_run(controls_visualstyle_tests controls_visualstyle_tests ${_offscreen} ${_counting})
jukelet_controls_run(controls_visualstyle_partial controls_visualstyle_tests ${_offscreen} ${_partial})
jukelet_controls_run(controls_visualstyle_none controls_visualstyle_tests ${_offscreen} ${_none})
jukelet_controls_run(controls_visualstyle_real controls_visualstyle_tests ${_offscreen} ${_real})

jukelet_controls_qtest(controls_picker_tests ${_controls}/ColorPickerTests.cpp)
jukelet_controls_run(controls_picker_classic controls_picker_tests ${_offscreen} ${_none})
jukelet_controls_run(controls_picker_themed controls_picker_tests ${_offscreen} ${_counting})
jukelet_controls_run(controls_picker_120dpi controls_picker_tests
  "QT_QPA_PLATFORM=offscreen:configfile=${_controls_bin}/screen-120.json" ${_none})

jukelet_controls_qtest(controls_popup_tests ${_controls}/ColorPopupTests.cpp)
jukelet_controls_run(controls_popup_96dpi controls_popup_tests ${_offscreen} ${_real})
jukelet_controls_run(controls_popup_105dpi controls_popup_tests
  "QT_QPA_PLATFORM=offscreen:configfile=${_controls_bin}/screen-105.json" ${_none})
jukelet_controls_run(controls_popup_120dpi controls_popup_tests
  "QT_QPA_PLATFORM=offscreen:configfile=${_controls_bin}/screen-120.json" ${_real})

jukelet_controls_qtest(controls_font_tests ${_controls}/FontComboBoxTests.cpp)
target_compile_definitions(controls_font_tests PRIVATE JK_FONT_FIXTURES="${_controls}/fonts")
jukelet_controls_run(controls_font_tests controls_font_tests ${_offscreen})
