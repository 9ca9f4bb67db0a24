# cmake -DIN=FILE -DOUT=FILE -P text_file.cmake: the file with Windows' line
# ends, as every text editor there shows it.
file(READ ${IN} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT} "${text}")
