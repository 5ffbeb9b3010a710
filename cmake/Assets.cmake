# Turns assets/ into the ordinary files that the game loads from resources/, beside its programs.
set(asset_folder ${PROJECT_SOURCE_DIR}/assets)
set(resource_folder ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/resources)
set(resources)

function(galeborne_resource source relative_output)
    set(output ${resource_folder}/${relative_output})
    if(source MATCHES "\\.svg$")
        set(command ${RSVG_CONVERT} --output ${output} ${source})
    else()
        set(command cp ${source} ${output})
    endif()
    add_custom_command(OUTPUT ${output} COMMAND ${command} DEPENDS ${source} COMMENT "Resource ${relative_output}" VERBATIM)
    set(resources ${resources} ${output} PARENT_SCOPE)
endfunction()

# An SVG becomes a PNG of its own size, a table is input for a generator, and anything else is copied.
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS RELATIVE ${asset_folder} ${asset_folder}/*)
foreach(asset IN LISTS asset_files)
    if(NOT asset MATCHES "\\.(tsv|md)$")
        string(REGEX REPLACE "\\.svg$" ".png" output ${asset})
        galeborne_resource(${asset_folder}/${asset} ${output})
    endif()
endforeach()

# The system's fonts, under the paths that the game asks for.
function(galeborne_font font path)
    find_file(FONT_${font} ${font} REQUIRED PATHS /usr/share/fonts
        PATH_SUFFIXES opentype/inter truetype/vollkorn truetype/dejavu)
    cmake_path(GET font EXTENSION extension)
    galeborne_resource(${FONT_${font}} UI/Fonts/${path}${extension})
    set(resources ${resources} PARENT_SCOPE)
endfunction()
galeborne_font(Inter-Regular.otf Default)
galeborne_font(Inter-SemiBold.otf Default-Bold)
galeborne_font(Inter-Regular.otf "GaleborneHud SDF")
galeborne_font(Inter-SemiBold.otf "GaleborneHud SDF-Bold")
galeborne_font(DejaVuSans.ttf Symbols)
galeborne_font(Vollkorn-Bold.ttf Login/CinzelDecorative-Bold)
galeborne_font(Vollkorn-Medium.ttf Login/Cinzel-Regular)
galeborne_font(Inter-Regular.otf Login/Inter-Regular)
galeborne_font(Inter-SemiBold.otf Login/Inter-SemiBold)

# Each folder of tools/asset_builder with a Main.cpp is a generator, run as: <generator> <assets> <resources>.
# It runs again when its own code changes, or one of its <name>_inputs.
file(GLOB generator_mains CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/asset_builder/*/Main.cpp)
file(GLOB catalog_inputs CONFIGURE_DEPENDS ${asset_folder}/Localization/*.tsv)
set(branding_inputs ${resource_folder}/Branding/GameLogo.png)
foreach(main IN LISTS generator_mains)
    cmake_path(GET main PARENT_PATH folder)
    cmake_path(GET folder FILENAME name)
    galeborne_sources(sources tools/asset_builder/${name})
    list(REMOVE_ITEM sources ${main})
    galeborne_library(asset_${name} HOT ${sources})
    target_include_directories(asset_${name} PUBLIC ${PROJECT_SOURCE_DIR}/tools)
    target_link_libraries(asset_${name} PUBLIC galeborne_rules PkgConfig::FILE_FORMATS)
    list(APPEND generator_libraries asset_${name})

    add_executable(build-${name} ${main})
    target_link_libraries(build-${name} PRIVATE asset_${name})
    set_target_properties(build-${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tools)
    set(stamp ${PROJECT_BINARY_DIR}/tools/${name}.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND build-${name} ${asset_folder} ${resource_folder}
        COMMAND touch ${stamp}
        DEPENDS build-${name} ${${name}_inputs} COMMENT "Generating ${name}" VERBATIM)
    list(APPEND resources ${stamp})
endforeach()

add_custom_target(resources ALL DEPENDS ${resources})
