# The catalogue of relayed messages: relay.txt converted at build time into
# RELAY_TEXT_SOURCE, the table behind setup/relaycat.h.
set(RELAY_TEXT_DIR ${CMAKE_SOURCE_DIR}/data/setup-texts)
set(RELAY_TEXT_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/relay_texts.cpp)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(
  OUTPUT ${RELAY_TEXT_SOURCE}
  COMMAND Python3::Interpreter ${RELAY_TEXT_DIR}/gen_relay.py ${CMAKE_SOURCE_DIR}/data/charts
          ${RELAY_TEXT_DIR}/relay.txt ${RELAY_TEXT_SOURCE}
  DEPENDS ${RELAY_TEXT_DIR}/gen_relay.py ${RELAY_TEXT_DIR}/gen_texts.py ${RELAY_TEXT_DIR}/relay.txt
          ${CMAKE_SOURCE_DIR}/data/charts/chartlib.py ${CMAKE_SOURCE_DIR}/data/charts/L.tsv
          ${CMAKE_SOURCE_DIR}/data/charts/S.tsv
  COMMENT "Converting the catalogue of relayed messages"
  VERBATIM)
