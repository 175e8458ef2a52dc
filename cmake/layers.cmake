# The core is built as one static library per layer. A layer's sources see only the folders of
# the layers it is declared to build on, so an include against the order (or of Qt, which no
# layer links) fails the build. Each layer publishes its folder through a directory of its own
# in the build tree that holds a link to the folder and nothing else; the includes stay written
# from the top of the tree ("puzzle/board.h").
function(spandle_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "" "DEPENDS")
  set(view ${PROJECT_BINARY_DIR}/layers/${name})
  file(MAKE_DIRECTORY ${view})
  if(NOT EXISTS ${view}/${name})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${name} ${view}/${name} SYMBOLIC)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${name}/*.cpp)
  add_library(spandle_${name} STATIC ${sources})
  target_include_directories(spandle_${name} PUBLIC ${view})
  foreach(below IN LISTS LAYER_DEPENDS)
    target_link_libraries(spandle_${name} PUBLIC spandle_${below})
  endforeach()
endfunction()
