# Runs at install time. Only when CPack builds the Debian package (which sets
# DROPHAVEN_DEBIAN_LAYOUT) it turns the plain install into Debian's layout.
if(NOT DROPHAVEN_DEBIAN_LAYOUT)
  return()
endif()
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

function(compress file)
  execute_process(COMMAND gzip -9nf ${file} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot compress ${file}")
  endif()
endfunction()

compress(${root}/${DROPHAVEN_MAN_DIR}/drophaven.6)
foreach(tool drophaven-headless drophaven-analyze)
  file(REMOVE ${root}/${DROPHAVEN_MAN_DIR}/${tool}.6)
  file(CREATE_LINK drophaven.6.gz ${root}/${DROPHAVEN_MAN_DIR}/${tool}.6.gz SYMBOLIC)
endforeach()

# file(INSTALL) adds DESTDIR itself.
file(INSTALL ${DROPHAVEN_GENERATED_DIR}/copyright ${DROPHAVEN_GENERATED_DIR}/changelog
     DESTINATION ${CMAKE_INSTALL_PREFIX}/${DROPHAVEN_DOC_DIR}
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
compress(${root}/${DROPHAVEN_DOC_DIR}/changelog)
file(INSTALL ${DROPHAVEN_SOURCE_DIR}/packaging/lintian-overrides
     DESTINATION ${CMAKE_INSTALL_PREFIX}/share/lintian/overrides
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ RENAME drophaven)

set(programs)
foreach(dir ${DROPHAVEN_PROGRAM_DIRS})
  file(GLOB found ${root}/${dir}/drophaven*)
  list(APPEND programs ${found})
endforeach()
list(REMOVE_DUPLICATES programs)
foreach(program ${programs})
  execute_process(COMMAND ${DROPHAVEN_STRIP} --remove-section=.comment --remove-section=.note
                          ${program} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot strip ${program}")
  endif()
endforeach()
