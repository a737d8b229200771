# The setup's language texts: languages 0 and 1 are written in UTF-8 here and
# converted to the library's code through the code charts at build time into
# SETUP_TEXT_SOURCE, which setup/CMakeLists.txt compiles into setup_lib.
set(SETUP_TEXT_DIR ${CMAKE_SOURCE_DIR}/data/setup-texts)
set(SETUP_TEXT_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/setup_texts.cpp)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(
  OUTPUT ${SETUP_TEXT_SOURCE}
  COMMAND Python3::Interpreter ${SETUP_TEXT_DIR}/gen_texts.py ${CMAKE_SOURCE_DIR}/data/charts
          ${SETUP_TEXT_SOURCE} g_apszSetupTexts0=${SETUP_TEXT_DIR}/fa.txt
          g_apszSetupTexts1=${SETUP_TEXT_DIR}/ar.txt
  DEPENDS ${SETUP_TEXT_DIR}/gen_texts.py ${SETUP_TEXT_DIR}/fa.txt ${SETUP_TEXT_DIR}/ar.txt
          ${CMAKE_SOURCE_DIR}/data/charts/chartlib.py ${CMAKE_SOURCE_DIR}/data/charts/L.tsv
          ${CMAKE_SOURCE_DIR}/data/charts/S.tsv
  COMMENT "Converting the setup's Persian-script texts"
  VERBATIM)
