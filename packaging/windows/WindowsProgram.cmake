# What Windows shows of the program beside its window, built into it from the templates here, and
# the installer that puts it on a Windows machine. Included where the program is defined, on Windows
# only.

# The icon, packed at build time from the same artwork the Linux desktop shows, with the largest
# size kept as PNG, as Windows stores it. Besides the usual sizes it holds those Windows picks at
# 125 and 150 % for the caption and the taskbar (20, 24 and 40), which it would otherwise scale
# from another, blurred.
find_program(ICOTOOL icotool REQUIRED)
set(icon_images "")
foreach(size 16 20 24 32 40 48 64 128 256)
    list(APPEND icon_images
         ${PROJECT_SOURCE_DIR}/packaging/icons/channel-histograms-${size}.png)
endforeach()
list(POP_BACK icon_images largest_icon_image)
set(icon ${CMAKE_CURRENT_BINARY_DIR}/channel-histograms.ico)
add_custom_command(OUTPUT ${icon}
    COMMAND ${ICOTOOL} --create --output=${icon} ${icon_images} --raw=${largest_icon_image}
    DEPENDS ${icon_images} ${largest_icon_image}
    COMMENT "Packing the program's icon channel-histograms.ico"
    VERBATIM)

# The manifest names the program as an assembly, whose version has four parts, built for the
# processor Windows names x86 or amd64.
set(manifest_version ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(manifest_architecture amd64)
else()
    set(manifest_architecture x86)
endif()
set(manifest ${CMAKE_CURRENT_BINARY_DIR}/channel-histograms.manifest)
configure_file(${CMAKE_CURRENT_LIST_DIR}/channel-histograms.manifest.in ${manifest} @ONLY)

set(program channel-histograms)
set(program_file channel-histograms${CMAKE_EXECUTABLE_SUFFIX})
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE copyright REGEX "^Copyright" LIMIT_COUNT 1)
string(APPEND copyright ". Licensed under ${PROJECT_LICENSE}.")
set(script ${CMAKE_CURRENT_BINARY_DIR}/channel-histograms.rc)
configure_file(${CMAKE_CURRENT_LIST_DIR}/channel-histograms.rc.in ${script} @ONLY)
target_sources(channel-histograms PRIVATE ${script})
set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS "${icon};${manifest}")

# The program may use all the memory its architecture addresses, and needs no settings of its own
# from Windows' terminal server. The linker lays it out for random addresses and marks its data
# not executable by default, and a 64-bit program is large-address aware by default too.
target_link_options(channel-histograms PRIVATE -Wl,--tsaware
                    $<$<EQUAL:${CMAKE_SIZEOF_VOID_P},4>:-Wl,--large-address-aware>)

# The 32-bit build makes the installer, which carries the 64-bit program too when given one.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    include(${CMAKE_CURRENT_LIST_DIR}/WindowsInstaller.cmake)
endif()
