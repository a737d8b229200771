# The licence texts of the wizard's licence page, Er00312.cdf (language 0),
# Er00317.cdf (language 1) and Er00325.cdf (English), made next to Setup.exe
# from the UTF-8 sources by gen_licence.py (target licence_data; included by
# setup/CMakeLists.txt). licence_check_source(OUTPUT) writes, as OUTPUT
# (named licence_check.cpp), the paragraphs the tests read the files back
# against.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(LICENCE_SOURCE_DIR ${CMAKE_SOURCE_DIR}/data/setup-texts)
set(LICENCE_SOURCES 312=0=${LICENCE_SOURCE_DIR}/licence-fa.txt 317=1=${LICENCE_SOURCE_DIR}/licence-ar.txt
                    325=2=${LICENCE_SOURCE_DIR}/licence-en.txt)
set(LICENCE_GENERATOR_INPUTS
    ${LICENCE_SOURCE_DIR}/gen_licence.py ${LICENCE_SOURCE_DIR}/gen_texts.py ${CMAKE_SOURCE_DIR}/data/help/gen_help.py
    ${CMAKE_SOURCE_DIR}/data/charts/chartlib.py ${CMAKE_SOURCE_DIR}/data/charts/maps_screen.py
    ${CMAKE_SOURCE_DIR}/data/charts/L.tsv ${CMAKE_SOURCE_DIR}/data/charts/S.tsv
    ${LICENCE_SOURCE_DIR}/licence-fa.txt ${LICENCE_SOURCE_DIR}/licence-ar.txt ${LICENCE_SOURCE_DIR}/licence-en.txt)

function(licence_files)
  set(outputs ${CMAKE_CURRENT_BINARY_DIR}/Er00312.cdf ${CMAKE_CURRENT_BINARY_DIR}/Er00317.cdf
              ${CMAKE_CURRENT_BINARY_DIR}/Er00325.cdf)
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND Python3::Interpreter ${LICENCE_SOURCE_DIR}/gen_licence.py files ${CMAKE_SOURCE_DIR}/data/charts
            ${CMAKE_CURRENT_BINARY_DIR} ${LICENCE_SOURCES}
    DEPENDS ${LICENCE_GENERATOR_INPUTS}
    COMMENT "Writing the licence texts"
    VERBATIM)
  add_custom_target(licence_data ALL DEPENDS ${outputs})
endfunction()

function(licence_check_source output)
  get_filename_component(dir ${output} DIRECTORY)
  add_custom_command(
    OUTPUT ${output}
    COMMAND Python3::Interpreter ${LICENCE_SOURCE_DIR}/gen_licence.py check ${CMAKE_SOURCE_DIR}/data/charts ${dir}
            ${LICENCE_SOURCES}
    DEPENDS ${LICENCE_GENERATOR_INPUTS}
    VERBATIM)
endfunction()
