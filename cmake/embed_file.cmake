# Writes a C++ source that holds a file's bytes, so that a program carries the file with it.
# cmake -DINPUT=FILE -DOUTPUT=FILE.cpp -DHEADER=app/x.h -DFUNCTION=ns::name -P embed_file.cmake
# defines `std::string_view FUNCTION()`, declared in HEADER, returning the file's contents.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
# Sixteen bytes a line keeps the generated file readable and quick to compile.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REPEAT "0x[0-9a-f][0-9a-f]," 16 sixteen)  # CMake's expressions have no {16}
string(REGEX REPLACE "(${sixteen})" "\\1\n    " bytes "${bytes}")
string(REGEX MATCH "^(.*)::([^:]+)$" matched "${FUNCTION}")
set(namespace "${CMAKE_MATCH_1}")
set(name "${CMAKE_MATCH_2}")
get_filename_component(input_name "${INPUT}" NAME)
set(text "// Made from ${input_name} by embed_file.cmake at build time.\n#include \"${HEADER}\"\n
namespace ${namespace} {
namespace {
// One byte more than the file, so that an empty file still makes an array.
constexpr unsigned char kBytes[${size} + 1] = {
    ${bytes}0x00};
}  // namespace

std::string_view ${name}() { return {reinterpret_cast<const char*>(kBytes), ${size}}; }

}  // namespace ${namespace}
")
file(WRITE "${OUTPUT}" "${text}")
