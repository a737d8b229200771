# The skin bitmaps, Er00314.cdf ... Er00328.cdf, drawn next to Setup.exe:
# each language's main skin and message-box skin, and the two bitmaps of the
# bands round the wizard. Included by setup/CMakeLists.txt. The generator
# sets its words with Pango through Debian's python3-gi, which belongs to the
# system's Python, so it runs with /usr/bin/python3 when that is present;
# librsvg's rsvg-convert draws the pictures and ImageMagick stores them.
set(SKIN_DIR ${CMAKE_SOURCE_DIR}/data/skin)
find_program(SKIN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT SKIN_PYTHON)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(SKIN_PYTHON ${Python3_EXECUTABLE})
endif()
find_program(SKIN_RSVG rsvg-convert REQUIRED)
# The distribution's own convert before any other of that name on the path.
find_program(SKIN_CONVERT convert PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT SKIN_CONVERT)
  find_program(SKIN_CONVERT convert REQUIRED)
endif()
set(SKIN_DATA_OUTPUTS)
foreach(n 314 316 320 321 323 324 327 328)
  list(APPEND SKIN_DATA_OUTPUTS ${CMAKE_CURRENT_BINARY_DIR}/Er00${n}.cdf)
endforeach()
add_custom_command(
  OUTPUT ${SKIN_DATA_OUTPUTS}
  COMMAND ${SKIN_PYTHON} ${SKIN_DIR}/gen_skin.py ${CMAKE_CURRENT_BINARY_DIR} ${SKIN_RSVG}
          ${SKIN_CONVERT}
  DEPENDS ${SKIN_DIR}/gen_skin.py ${SKIN_DIR}/skinsvg.py ${SKIN_DIR}/skinart.py
          ${SKIN_DIR}/skinpages.py ${SKIN_DIR}/texts.txt ${SKIN_DIR}/pictures.tsv
  COMMENT "Drawing the skin bitmaps"
  VERBATIM)
add_custom_target(skin_data ALL DEPENDS ${SKIN_DATA_OUTPUTS})

# The program's icon and its buttons' pointer, which setup.rc takes from this
# folder (SETUP_ICON_DIR).
set(SETUP_ICON_DIR ${CMAKE_CURRENT_BINARY_DIR} CACHE INTERNAL "Where the build draws the program's icon and pointer")
set(SETUP_ICON_OUTPUTS ${SETUP_ICON_DIR}/setup.ico ${SETUP_ICON_DIR}/button.cur)
add_custom_command(
  OUTPUT ${SETUP_ICON_OUTPUTS}
  COMMAND ${SKIN_PYTHON} ${SKIN_DIR}/gen_icons.py ${SETUP_ICON_DIR} ${SKIN_RSVG} ${SKIN_CONVERT}
  DEPENDS ${SKIN_DIR}/gen_icons.py ${SKIN_DIR}/skinsvg.py ${SKIN_DIR}/skinart.py
  COMMENT "Drawing the program's icon and pointer"
  VERBATIM)
add_custom_target(setup_icons DEPENDS ${SETUP_ICON_OUTPUTS})
