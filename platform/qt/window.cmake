# Windows, messages, system metrics, tooltips, the colour dialog, frame controls and font
# enumeration on Qt; and the visual-styles library the editor binds at run time.
target_sources(jk_platform_qt PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ColorDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontEnumeration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PainterDC.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemMetrics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToolTip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowDC.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowHandle.cpp
)
add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/uxtheme ${CMAKE_CURRENT_BINARY_DIR}/uxtheme)
