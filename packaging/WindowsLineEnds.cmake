# cmake -DINPUT=FILE -DOUTPUT=FILE -P WindowsLineEnds.cmake
# Copies a text file with every line ended by CR LF, as Notepad on older
# Windows needs to show its lines apart.
file(READ "${INPUT}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUTPUT}.part" "${text}")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
