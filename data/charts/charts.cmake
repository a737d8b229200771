# The chart generator's modules and every table it reads: the generated
# sources depend on all of them, so that a change to any one generates them
# again. CHART_DIR is the folder of the charts and the generator.
set(CHART_DIR ${CMAKE_SOURCE_DIR}/data/charts)
file(GLOB CHART_GENERATOR_INPUTS CONFIGURE_DEPENDS ${CHART_DIR}/*.py ${CHART_DIR}/*.tsv)
