# Writes the assembled view program as a C++ array: cmake -DINPUT=bin -DOUTPUT=inc -P embed.cmake
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
file(WRITE "${OUTPUT}" "// Generated from core/atari/view.s; do not edit.\n{${bytes}}\n")
