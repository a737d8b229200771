# The product's font collections and diacritic files, Er00296.cdf ... Er00311.cdf,
# generated next to Setup.exe. Included by setup/CMakeLists.txt. The generator
# needs Debian's python3-fonttools, which belongs to the system's Python, so it
# runs with /usr/bin/python3 when that is present.
set(FONT_DATA_DIR ${CMAKE_SOURCE_DIR}/data/fonts)
find_program(FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT FONT_PYTHON)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(FONT_PYTHON ${Python3_EXECUTABLE})
endif()
# The faces' advances in font units, for the tests (not shipped).
set(FONT_METRICS_FILE ${CMAKE_BINARY_DIR}/data/font-metrics.tsv)
set(FONT_DATA_OUTPUTS)
foreach(n RANGE 296 311)
  list(APPEND FONT_DATA_OUTPUTS ${CMAKE_CURRENT_BINARY_DIR}/Er00${n}.cdf)
endforeach()
add_custom_command(
  OUTPUT ${FONT_DATA_OUTPUTS} ${FONT_METRICS_FILE}
  COMMAND ${FONT_PYTHON} ${FONT_DATA_DIR}/gen_fonts.py ${CMAKE_SOURCE_DIR}/data/charts
          ${FONT_DATA_DIR}/faces.tsv ${CMAKE_CURRENT_BINARY_DIR} ${FONT_METRICS_FILE}
  DEPENDS ${FONT_DATA_DIR}/gen_fonts.py ${FONT_DATA_DIR}/faces.tsv
          ${CMAKE_SOURCE_DIR}/data/charts/S.tsv ${CMAKE_SOURCE_DIR}/data/charts/chartlib.py
  COMMENT "Generating the font and diacritic data files"
  VERBATIM)
add_custom_target(font_data ALL DEPENDS ${FONT_DATA_OUTPUTS})

# The printer fonts, Er00400.cdf ... Er00406.cdf, added while a document
# prints: the faces of printer-faces.tsv in the TrueType glyph code.
set(PRINTER_FONT_OUTPUTS)
foreach(n RANGE 400 406)
  list(APPEND PRINTER_FONT_OUTPUTS ${CMAKE_CURRENT_BINARY_DIR}/Er00${n}.cdf)
endforeach()
add_custom_command(
  OUTPUT ${PRINTER_FONT_OUTPUTS}
  COMMAND ${FONT_PYTHON} ${FONT_DATA_DIR}/gen_fonts.py --printer ${CMAKE_SOURCE_DIR}/data/charts
          ${FONT_DATA_DIR}/printer-faces.tsv ${CMAKE_CURRENT_BINARY_DIR}
  DEPENDS ${FONT_DATA_DIR}/gen_fonts.py ${FONT_DATA_DIR}/printer-faces.tsv
          ${CMAKE_SOURCE_DIR}/data/charts/T.tsv ${CMAKE_SOURCE_DIR}/data/charts/chartlib.py
  COMMENT "Generating the printer font files"
  VERBATIM)
add_custom_target(printer_font_data ALL DEPENDS ${PRINTER_FONT_OUTPUTS})
