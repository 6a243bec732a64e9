# Run by CPack on its staging tree just before it packs the .deb: what `cmake --install` lays out
# for any prefix, moved to Debian's places and forms. Games go to /usr/games, stripped; manual
# pages and the changelog are compressed without names or times, so two builds give the same bytes.
set(usr ${CPACK_TEMPORARY_DIRECTORY}/usr)
set(doc ${usr}/share/doc/${CPACK_PACKAGE_NAME})

file(GLOB programs ${usr}/bin/*)
file(MAKE_DIRECTORY ${usr}/games)
foreach(program IN LISTS programs)
  get_filename_component(name ${program} NAME)
  file(RENAME ${program} ${usr}/games/${name})
  execute_process(COMMAND ${CPACK_KLK_STRIP} --remove-section=.comment --remove-section=.note
                          ${usr}/games/${name} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(REMOVE_RECURSE ${usr}/bin)

file(MAKE_DIRECTORY ${doc})
file(COPY_FILE ${CPACK_KLK_DEB_DIR}/changelog ${doc}/changelog)

# The copyright file in Debian's machine-readable form. The program carries glyphs prerendered
# from Liberation Sans (tools/artgen), whose licence travels with them; the licences' texts come
# from LICENSE and from OFL-1.1, as Debian's fonts-liberation2 states it.
# license_body(<out> <text>): the text as a License paragraph's body.
function(license_body out text)
  string(STRIP "${text}" text)
  string(REPLACE "\n\n" "\n.\n" text "${text}")
  string(REPLACE "\n" "\n " text " ${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
file(READ ${CPACK_KLK_LICENSE} mit)
string(REGEX REPLACE "^.*\nCopyright [^\n]*\n\n" "" mit "${mit}")
license_body(mit "${mit}")
file(READ ${CPACK_KLK_DEB_DIR}/OFL-1.1 ofl)
license_body(ofl "${ofl}")
file(WRITE ${doc}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Klockownia
Upstream-Contact: ${CPACK_PACKAGE_CONTACT}

Files: *
Copyright: 2026 Klockownia developers
License: MIT

Files: usr/games/klockownia
Copyright: 2026 Klockownia developers
 Digitized data copyright (c) 2010 Google Corporation with Reserved Font Arimo, Tinos and Cousine.
 Copyright (c) 2012 Red Hat, Inc. with Reserved Font Name Liberation.
License: MIT and OFL-1.1
Comment: The labels' text is drawn from bitmaps of the font Liberation Sans (regular
 and bold), prerendered at build time from the files of Debian's fonts-liberation2;
 those glyphs are under the SIL Open Font License, the rest of the program under MIT.

License: MIT
${mit}

License: OFL-1.1
${ofl}
")

file(GLOB_RECURSE manuals ${usr}/share/man/*)
foreach(file IN LISTS manuals ITEMS ${doc}/changelog)
  execute_process(COMMAND gzip -9n ${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# Whatever the umask and the checkout's modes, folders and programs are 755, the rest 644.
file(GLOB_RECURSE entries LIST_DIRECTORIES true ${CPACK_TEMPORARY_DIRECTORY}/*)
foreach(entry IN LISTS entries)
  set(mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  if(IS_DIRECTORY ${entry} OR entry MATCHES "/usr/games/")
    list(APPEND mode OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
  endif()
  file(CHMOD ${entry} PERMISSIONS ${mode})
endforeach()
