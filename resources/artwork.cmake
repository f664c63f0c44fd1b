# Our pictures are drawn as SVG (resources/art) and shown as PNG: the build renders
# each at its own size and at twice it (tools/render_art.cpp), so that the program
# parses no SVG while it starts. A picture's resource name is ":/art/NAME.png";
# the tree's image list is ":/ImageList1/INDEX.png".

set(COURSEWARE_ARTWORK
    app-icon
    logo
    titlebar/stripes-left titlebar/stripes-client titlebar/stripes-right
    titlebar/orb-controlbox-normal titlebar/orb-controlbox-hover titlebar/orb-controlbox-pressed
    titlebar/orb-close-normal titlebar/orb-close-hover titlebar/orb-close-pressed
    titlebar/orb-maximize-normal titlebar/orb-maximize-hover titlebar/orb-maximize-pressed
    titlebar/orb-minimize-normal titlebar/orb-minimize-hover titlebar/orb-minimize-pressed
    glyphs/bar-chart glyphs/pentagon glyphs/video-camera glyphs/open-book
    glyphs/magnifier-window glyphs/smiley glyphs/person-computer glyphs/question-mark)

# The application icon at further sizes, ":/app-icon/SIZE.png" with its @2x, for
# the window manager and the taskbar to pick from; 32 comes with app-icon.
set(COURSEWARE_ICON_SIZES 16 24 48 128)

# In the order of their indices.
set(COURSEWARE_IMAGE_LIST
    tree/00-books tree/01-books-colored tree/02-book-stack tree/03-document-e tree/04-framed-sheet
    tree/05-pages tree/06-bars tree/07-abc tree/08-arrows tree/09-smiley tree/10-film
    tree/11-return-arrow tree/12-penguin)

# Renders one drawing to RESOURCE.png and RESOURCE@2x.png and lists both for the
# resource (in the caller's art_folder and pictures).
macro(render_picture drawing resource)
    set(source ${PROJECT_SOURCE_DIR}/resources/art/${drawing}.svg)
    set(output ${art_folder}/${resource}.png)
    get_filename_component(output_folder ${output} DIRECTORY)
    add_custom_command(OUTPUT ${output} ${art_folder}/${resource}@2x.png
        COMMAND ${CMAKE_COMMAND} -E make_directory ${output_folder}
        COMMAND render_art ${source} ${output}
        DEPENDS render_art ${source}
        VERBATIM)
    list(APPEND pictures ${output} ${art_folder}/${resource}@2x.png)
endmacro()

# Renders the pictures and compiles them into TARGET's resources, which Qt links
# into every executable that uses TARGET.
function(add_rendered_artwork target)
    set(art_folder ${CMAKE_CURRENT_BINARY_DIR}/artwork)
    set(pictures)
    foreach(name IN LISTS COURSEWARE_ARTWORK)
        render_picture(${name} art/${name})
    endforeach()
    set(index 0)
    foreach(name IN LISTS COURSEWARE_IMAGE_LIST)
        render_picture(${name} ImageList1/${index})
        math(EXPR index "${index} + 1")
    endforeach()
    set(icon_source ${PROJECT_SOURCE_DIR}/resources/art/app-icon.svg)
    foreach(size IN LISTS COURSEWARE_ICON_SIZES)
        set(output ${art_folder}/app-icon/${size}.png)
        set(output2x ${art_folder}/app-icon/${size}@2x.png)
        math(EXPR size2x "${size} * 2")
        add_custom_command(OUTPUT ${output} ${output2x}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${art_folder}/app-icon
            COMMAND render_art ${icon_source} ${output} ${size}
            COMMAND render_art ${icon_source} ${output2x} ${size2x}
            DEPENDS render_art ${icon_source}
            VERBATIM)
        list(APPEND pictures ${output} ${output2x})
    endforeach()
    qt_add_resources(${target} artwork PREFIX / BASE ${art_folder} FILES ${pictures})
endfunction()
