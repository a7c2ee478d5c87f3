# Run by CPack on the staged tree before it is packed: what Debian asks of a package
# beyond `make install`, namely compressed man pages, a changelog and a copyright file.
set(usr "${CPACK_TEMPORARY_DIRECTORY}${CPACK_INSTALL_PREFIX}")
set(doc "${usr}/share/doc/${CPACK_PACKAGE_NAME}")

file(GLOB man_pages "${usr}/share/man/man*/*.[1-9]")
foreach(page ${man_pages})
  execute_process(COMMAND gzip -9n "${page}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# SOURCE_DATE_EPOCH, when set, makes the date and so the package reproducible.
string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE "${doc}/changelog" "\
${CPACK_PACKAGE_NAME} (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium

  * Release ${CPACK_PACKAGE_VERSION}; README.md describes the programs.

 -- ${CPACK_PACKAGE_CONTACT}  ${date}
")
execute_process(COMMAND gzip -9n "${doc}/changelog" COMMAND_ERROR_IS_FATAL ANY)
file(COPY_FILE "${CPACK_GLYPHOR_DATA_DIR}/copyright" "${doc}/copyright")

# gzip and the copy keep the modes they find, which come from the umask and the checkout:
# the files are given theirs, as the install rules give theirs.
file(GLOB man_pages "${usr}/share/man/man*/*.[1-9].gz")
file(CHMOD ${man_pages} "${doc}/changelog.gz" "${doc}/copyright"
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
