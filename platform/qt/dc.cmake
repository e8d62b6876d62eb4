# The device context that paints with Qt.
target_sources(jk_platform_qt PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QtGdi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RasterDC.cpp
)
