# Pictures drawn once as SVG and needed as PNG at fixed sizes (the desktop's icon theme, the web
# page's manifest) are rasterised at build time with librsvg's rsvg-convert, so only the SVG is
# kept in the tree.
# A tool of the building machine, also when the build is for the browser.
find_program(COVE_RSVG_CONVERT rsvg-convert NO_CMAKE_FIND_ROOT_PATH REQUIRED)

# cove_rasterise_svg(SVG file OUTPUT file SIZE pixels): a square PNG of SIZE x SIZE pixels
# at OUTPUT, made again whenever the SVG changes. Whoever needs OUTPUT names it among a target's
# sources or dependencies.
function(cove_rasterise_svg)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "SVG;OUTPUT;SIZE" "")
  if(NOT ARG_SVG OR NOT ARG_OUTPUT OR NOT ARG_SIZE)
    message(FATAL_ERROR "cove_rasterise_svg needs SVG, OUTPUT and SIZE")
  endif()
  get_filename_component(folder ${ARG_OUTPUT} DIRECTORY)
  add_custom_command(
    OUTPUT ${ARG_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${COVE_RSVG_CONVERT} --width ${ARG_SIZE} --height ${ARG_SIZE} --format png
            --output ${ARG_OUTPUT} ${ARG_SVG}
    DEPENDS ${ARG_SVG}
    COMMENT "Rasterising ${ARG_SVG} at ${ARG_SIZE} px"
    VERBATIM)
endfunction()
