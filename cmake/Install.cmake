# The installed tree can be moved as a whole: the programs find share/galeborne/resources from their own place.
install(TARGETS galeborne galeborne-server galeborne-backend DESTINATION bin)
install(DIRECTORY ${resource_folder} DESTINATION share/galeborne)
install(FILES README.md ARCHITECTURE.md DESTINATION share/doc/galeborne)
install(DIRECTORY docs DESTINATION share/doc/galeborne)

foreach(package fonts-inter fonts-vollkorn fonts-dejavu-core)
    install(FILES /usr/share/doc/${package}/copyright DESTINATION share/doc/galeborne/licences RENAME ${package}.txt)
endforeach()
