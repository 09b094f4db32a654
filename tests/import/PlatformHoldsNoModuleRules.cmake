# Fails when the platform stand-in (FOLDER) declares or defines anything of
# the module's own rules: the rep limit and rep counting, following inlines,
# the inline root. The host's real interface has none of them, so a module
# that relied on them would lose its limits when linked against the host.
file(GLOB sources "${FOLDER}/*.h" "${FOLDER}/*.cpp")
set(found "")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" lines REGEX "RepLimit|RepCount|FollowInlines|InlineRoot|InlinedFile|QvInline|WWWInline|[Rr]ep limit|[Ii]nline root")
  foreach(line IN LISTS lines)
    string(APPEND found "${source}: ${line}\n")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "platform/ holds the module's rules:\n${found}")
endif()
message(STATUS "platform/ holds none of the module's rules (${FOLDER})")
