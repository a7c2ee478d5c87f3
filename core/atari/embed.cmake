# Writes an assembled binary as a C++ array:
# cmake -DINPUT=bin -DOUTPUT=inc -DSOURCE=name -P embed.cmake
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
file(WRITE "${OUTPUT}" "// Generated from ${SOURCE}; do not edit.\n{${bytes}}\n")
