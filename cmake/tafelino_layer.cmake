# The program is built in layers, one static library per folder of src/,
# each linked only to the layers below it (src/CMakeLists.txt has their
# order). A layer's headers are included by their path from src/
# ("store/tables.h"), but not from src/ itself: each layer shows the
# headers it lists in a view of its own in the build tree
# (layers/NAME/FOLDER/, a link to each), and a target sees only the views of
# the layers it links. So an include that runs up a layer, or sideways to a
# layer not linked, fails the build. Every header of a layer is compiled
# once on its own layer's terms (layers/NAME.headers.cpp), so that a header
# no source of its layer includes is held to the rule as well.
#
# tafelino_layer(NAME [FOLDER folder] SOURCES files... [LAYERS layers...]
#                [LIBRARIES libraries...])
#   NAME       the target is tafelino_NAME
#   FOLDER     the folder below src/ that the layer shows (default NAME)
#   SOURCES    the layer's sources and headers, relative to the current folder
#   LAYERS     the names of the layers below it that it uses
#   LIBRARIES  the libraries outside the program it uses
#
# With TAFELINO_FUZZ each layer is built a second time, as tafelino_NAME_fuzz,
# with libFuzzer's coverage instrumentation, linked to the others' copies.
function(tafelino_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "FOLDER" "SOURCES;LAYERS;LIBRARIES")
  if(NOT LAYER_FOLDER)
    set(LAYER_FOLDER ${name})
  endif()
  set(view ${CMAKE_BINARY_DIR}/layers/${name})
  file(REMOVE_RECURSE ${view})
  set(header_check ${CMAKE_BINARY_DIR}/layers/${name}.headers.cpp)
  set(includes "")
  foreach(source IN LISTS LAYER_SOURCES)
    if(source MATCHES "\\.h$")
      set(shown ${view}/${LAYER_FOLDER}/${source})
      cmake_path(GET shown PARENT_PATH shown_folder)
      file(MAKE_DIRECTORY ${shown_folder})
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${source} ${shown} SYMBOLIC)
      string(APPEND includes "#include \"${LAYER_FOLDER}/${source}\"\n")
    endif()
  endforeach()
  file(CONFIGURE OUTPUT ${header_check} CONTENT "${includes}")

  set(target tafelino_${name})
  add_library(${target} STATIC ${LAYER_SOURCES} ${header_check})
  set(layer_targets)
  foreach(layer IN LISTS LAYER_LAYERS)
    list(APPEND layer_targets tafelino_${layer})
  endforeach()
  tafelino_layer_target(${target} "${view}" "${layer_targets}" "${LAYER_LIBRARIES}")
  # The program takes only the functions it calls (--gc-sections).
  if(NOT TAFELINO_SANITIZE)
    target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections)
  endif()

  if(TAFELINO_FUZZ)
    add_library(${target}_fuzz STATIC ${LAYER_SOURCES})
    list(TRANSFORM layer_targets APPEND _fuzz)
    tafelino_layer_target(${target}_fuzz "${view}" "${layer_targets}" "${LAYER_LIBRARIES}")
    target_compile_options(${target}_fuzz PRIVATE -O1 -fsanitize=fuzzer-no-link)
  endif()
endfunction()

function(tafelino_layer_target target view layers libraries)
  target_include_directories(${target} PUBLIC ${view})
  target_link_libraries(${target} PUBLIC ${layers} ${libraries})
  # The printer module, a shared library, is linked from layers too.
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()
