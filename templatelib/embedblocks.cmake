# Writes a C++ source holding the given files as byte arrays, in the order given.
#   cmake -DOUTPUT=<file.cpp> -DBLOCKS=<file1;file2;...> -P embedblocks.cmake
if(NOT OUTPUT OR NOT BLOCKS)
  message(FATAL_ERROR "embedblocks.cmake needs OUTPUT and BLOCKS")
endif()

set(arrays "")
set(entries "")
set(number 0)
foreach(block IN LISTS BLOCKS)
  math(EXPR number "${number} + 1")
  file(READ "${block}" hex HEX)
  string(LENGTH "${hex}" digits)
  if(digits EQUAL 0)
    message(FATAL_ERROR "embedblocks.cmake: ${block} is empty")
  endif()
  math(EXPR length "${digits} / 2")
  # 0x.. per byte, 24 bytes a line.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){24})" "\\1\n" bytes "${bytes}")
  get_filename_component(name "${block}" NAME)
  string(APPEND arrays "// ${name}, ${length} bytes\nconst unsigned char block${number}[${length}] = {\n${bytes}\n};\n\n")
  string(APPEND entries "    {block${number}, ${length}},\n")
endforeach()

set(content "// Generated from templatelib/blocks by embedblocks.cmake; do not edit.\n#include \"templatelib/morvexblocks.h\"\n\nnamespace morvex {\nnamespace {\n\n${arrays}}  // namespace\n\nconst StoredBlock storedBlocks[kBlockCount] = {\n${entries}};\n\n}  // namespace morvex\n")
# Rewrite only on change, so an unchanged block does not recompile the library.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" previous)
  if(previous STREQUAL content)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${content}")
