# The sample help files in the three languages and the viewer's Persian-script
# button captions, made at build time from the UTF-8 sources in data/help by
# gen_help.py. help_files() writes the files and the captions' C++ source
# (HELP_CAPTIONS_SOURCE) into HELP_DATA_DIR, with the target help_data;
# help_check_source(OUTPUT) writes, as OUTPUT (named help_check.cpp), the
# source the tests compare the Persian paragraphs with.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(HELP_SOURCE_DIR ${CMAKE_SOURCE_DIR}/data/help)
set(HELP_TEXTS ${HELP_SOURCE_DIR}/en.txt ${HELP_SOURCE_DIR}/fa.txt ${HELP_SOURCE_DIR}/ar.txt)
set(HELP_GENERATOR_INPUTS
    ${HELP_SOURCE_DIR}/gen_help.py ${CMAKE_SOURCE_DIR}/data/setup-texts/gen_texts.py
    ${CMAKE_SOURCE_DIR}/data/charts/chartlib.py ${CMAKE_SOURCE_DIR}/data/charts/maps_screen.py
    ${CMAKE_SOURCE_DIR}/data/charts/L.tsv ${CMAKE_SOURCE_DIR}/data/charts/S.tsv ${HELP_TEXTS})
set(HELP_DATA_DIR ${CMAKE_BINARY_DIR}/help)
set(HELP_CAPTIONS_SOURCE ${HELP_DATA_DIR}/help_captions.cpp)

function(help_files)
  add_custom_command(
    OUTPUT ${HELP_DATA_DIR}/en.hlp ${HELP_DATA_DIR}/fa.hlp ${HELP_DATA_DIR}/ar.hlp ${HELP_CAPTIONS_SOURCE}
    COMMAND Python3::Interpreter ${HELP_SOURCE_DIR}/gen_help.py files ${CMAKE_SOURCE_DIR}/data/charts
            ${HELP_DATA_DIR} ${HELP_TEXTS}
    DEPENDS ${HELP_GENERATOR_INPUTS}
    COMMENT "Building the sample help files"
    VERBATIM)
  add_custom_target(help_data DEPENDS ${HELP_DATA_DIR}/en.hlp ${HELP_DATA_DIR}/fa.hlp ${HELP_DATA_DIR}/ar.hlp)
endfunction()

function(help_check_source output)
  get_filename_component(dir ${output} DIRECTORY)
  add_custom_command(
    OUTPUT ${output}
    COMMAND Python3::Interpreter ${HELP_SOURCE_DIR}/gen_help.py check ${CMAKE_SOURCE_DIR}/data/charts ${dir}
            ${HELP_TEXTS}
    DEPENDS ${HELP_GENERATOR_INPUTS}
    VERBATIM)
endfunction()
