# Headers are included by their folder ("reading/Transcriber.h"). One include
# directory at the root would let any file reach any folder, and a table/ file
# that asked for reading/Transcriber.h would build without complaint. Instead
# each folder's library publishes its own folder and nothing else: a directory
# in the build tree that holds a single link, named like the folder, to it. A
# file then sees the folders of the libraries its target links, and the links
# run one way (base <- text <- file <- table <- reading <- sheet, file <-
# document <- commands, all of them <- ui <- app, and cli over sheet and
# document beside ui), so an include from a layer above is a missing header and the
# compiler stops at it. Tests, benchmarks and fuzzers sit above every layer and
# may use the root. scripts/check-layers.sh (the layering test) reads the
# includes themselves, so that a relative path cannot get round the links.
function(tasquelo_publish_headers target)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(published ${PROJECT_BINARY_DIR}/published/${target})
  file(MAKE_DIRECTORY ${published})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${published}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${published})
endfunction()

# A header is compiled only inside the files that include it: one that no file
# of its own folder includes would be compiled only above its layer, where an
# upward include of its own goes unnoticed. So every header of the folder is
# also compiled once, in a file of its own target, seeing what that target sees.
# EXCEPT names headers that need more than the target links (a Qt header in a
# folder whose library is Qt-free); the files that include them check them.
function(tasquelo_check_headers target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "EXCEPT")
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(arg_EXCEPT)
    list(REMOVE_ITEM headers ${arg_EXCEPT})
  endif()
  list(SORT headers)
  set(includes "")
  foreach(header IN LISTS headers)
    string(APPEND includes "#include \"${folder}/${header}\"\n")
  endforeach()
  set(checker ${CMAKE_CURRENT_BINARY_DIR}/${target}_headers.cpp)
  file(CONFIGURE OUTPUT ${checker} CONTENT "${includes}")
  add_library(${target}_headers OBJECT ${checker})
  set_target_properties(${target}_headers PROPERTIES AUTOMOC OFF)
  target_link_libraries(${target}_headers PRIVATE ${target})
endfunction()
