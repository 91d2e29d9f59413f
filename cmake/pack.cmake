set(staging ${BUILD}/staging)
file(REMOVE_RECURSE ${staging} ${BUILD}/boot)
file(COPY ${CONTENT}/ ${GENERATED}/ DESTINATION ${staging})
file(COPY ${CONTENT}/project.yaml DESTINATION ${BUILD}/boot)
file(COPY ${CONTENT}/scenes/Boot.yaml DESTINATION ${BUILD}/boot/scenes)

get_filename_component(folder ${PACK} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
file(GLOB entries RELATIVE ${staging} ${staging}/*)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${PACK} --format=zip ${entries}
                WORKING_DIRECTORY ${staging} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${staging})
