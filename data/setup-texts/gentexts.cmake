# persian_texts(OUTPUT <file.cpp> TEXTS <array>=<utf8 file> ...): converts
# UTF-8 texts into the library's code at build time as C++ string arrays, as
# the setup's own texts are (gen_texts.py).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
function(persian_texts)
  cmake_parse_arguments(P "" "OUTPUT" "TEXTS" ${ARGN})
  set(inputs)
  foreach(text ${P_TEXTS})
    string(REGEX REPLACE "^[^=]*=" "" path "${text}")
    list(APPEND inputs ${path})
  endforeach()
  add_custom_command(
    OUTPUT ${P_OUTPUT}
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/data/setup-texts/gen_texts.py
            ${CMAKE_SOURCE_DIR}/data/charts ${P_OUTPUT} ${P_TEXTS}
    DEPENDS ${CMAKE_SOURCE_DIR}/data/setup-texts/gen_texts.py ${inputs}
            ${CMAKE_SOURCE_DIR}/data/charts/chartlib.py ${CMAKE_SOURCE_DIR}/data/charts/L.tsv
            ${CMAKE_SOURCE_DIR}/data/charts/S.tsv
    VERBATIM)
endfunction()
