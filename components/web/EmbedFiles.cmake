# Writes OUTPUT, a C++ source that holds each of FILES as an array of its bytes and lists them
# under their bare names for builtInFiles(), which HEADER declares. Pictures (.bmp) are stored
# gzipped: uncompressed, they are most of the page's bytes, and the plots' white most of those.
#
#   cmake -DOUTPUT=FILE -DHEADER=FILE -DFILES=FILE;FILE... -P EmbedFiles.cmake
set(arrays "")
set(table "")
set(index 0)
foreach(file IN LISTS FILES)
    get_filename_component(name ${file} NAME)
    set(gzipped false)
    if(name MATCHES "\\.bmp$")
        set(gzipped true)
        set(packed ${OUTPUT}.${name}.gz)
        file(ARCHIVE_CREATE OUTPUT ${packed} PATHS ${file} FORMAT raw COMPRESSION GZip
            COMPRESSION_LEVEL 9)
        set(file ${packed})
    endif()
    file(READ ${file} hex HEX)
    if(gzipped)
        # The gzip header's bytes 4 to 7 hold when it was made; 0 says no time, so that every
        # build of the same files makes the same program.
        string(SUBSTRING "${hex}" 16 -1 rest)
        string(SUBSTRING "${hex}" 0 8 magic)
        set(hex "${magic}00000000${rest}")
    endif()
    string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
    string(APPEND arrays "const std::uint8_t file${index}[] = {${bytes}};\n")
    string(APPEND table "        {\"${name}\", file${index}, ${gzipped}},\n")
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
