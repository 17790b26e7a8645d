# Writes OUTPUT, a C++ source that holds each of FILES as an array of its bytes and lists them
# under their bare names for builtInFiles(), which HEADER declares.
#
#   cmake -DOUTPUT=FILE -DHEADER=FILE -DFILES=FILE;FILE... -P EmbedFiles.cmake
set(arrays "")
set(table "")
set(index 0)
foreach(file IN LISTS FILES)
    get_filename_component(name ${file} NAME)
    file(READ ${file} hex HEX)
    string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
    string(APPEND arrays "const std::uint8_t file${index}[] = {${bytes}};\n")
    string(APPEND table "        {\"${name}\", file${index}},\n")
    math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT} "#include \"${HEADER}\"

namespace {

${arrays}
}  // namespace

std::span<const BuiltInFile> builtInFiles() {
    static const BuiltInFile files[] = {
${table}    };
    return files;
}
")
